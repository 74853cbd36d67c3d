// Face mapping, point-to-pixel sizes and the text measure the model asks for.
#include "surface/qt/fonts.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QStringList>

#include "surface/drawing_surface.h"

namespace surface::qt {

namespace {

const QString comic_family = QStringLiteral("Comic Neue");

bool has_comic_family() {
    static const bool has = QFontDatabase::hasFamily(comic_family);
    return has;
}

// Loading a face's character map is costly and every caption and printed text asks for one,
// so each face is loaded once and kept for the life of the program. The map is the same at
// every size of a scalable face, so the size is left out of the key.
const QRawFont& raw_font_of(const QFont& font) {
    static QHash<QString, QRawFont> loaded;
    const QString key = font.families().join(u',') + (font.bold() ? u'b' : u'-') + (font.italic() ? u'i' : u'-');
    auto found = loaded.constFind(key);
    if (found == loaded.constEnd()) found = loaded.insert(key, QRawFont::fromFont(font));
    return *found;
}

}  // namespace

QString family_for(const std::string& face) {
    if (face == "MS Sans Serif") return fallback_family;
    if (face == "Comic Sans MS") return has_comic_family() ? comic_family : fallback_family;
    // Any other face is asked for by its own name; the font database picks the nearest.
    return QString::fromStdString(face);
}

QFont to_qfont(const Font& font) {
    QFont result;
    const QString family = family_for(font.face);
    // The second family is where the toolkit looks for any glyph the first one lacks.
    result.setFamilies(family == fallback_family ? QStringList{family} : QStringList{family, fallback_family});
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size_points * 96.0 / 72.0))));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

QFont to_qfont(const Font& font, const QString& text) {
    QFont result = to_qfont(font);
    if (family_for(font.face) == fallback_family) return result;
    const QRawFont& raw = raw_font_of(result);
    for (const char32_t c : text.toUcs4()) {
        if (!QChar::isSpace(c) && !raw.supportsCharacter(c)) {
            result.setFamilies({fallback_family});
            break;
        }
    }
    return result;
}

void install_font_fallbacks() {
    // Comic Neue has no Greek; the substitution covers text laid out with the bare family name.
    QFont::insertSubstitution(comic_family, fallback_family);
}

void install_text_measure() {
    set_text_measure([](const Font& font, std::string_view text) {
        const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const QFontMetricsF metrics(to_qfont(font, shown));
        return TextExtent{metrics.horizontalAdvance(shown) * twips_per_pixel, metrics.height() * twips_per_pixel};
    });
}

}  // namespace surface::qt
