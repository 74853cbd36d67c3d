// Caption conversions; most captions hold no line break, and those are converted as they stand.
#include "surface/qt/captions.h"

namespace surface::qt {

QString caption_text(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    if (caption.find("\r\n") != std::string::npos) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString accessible_name(const std::string& caption) {
    if (caption.find('\n') == std::string::npos) return QString::fromStdString(caption);
    QString name = caption_text(caption);
    name.replace(u'\n', u' ');
    return name;
}

}  // namespace surface::qt
