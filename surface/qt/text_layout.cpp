// Caption layout that breaks at blanks only.
#include "surface/qt/text_layout.h"

#include <QFontMetrics>

namespace surface::qt {

namespace {

void wrap_paragraph(const QFontMetrics& metrics, const QString& paragraph, int width, QStringList& lines) {
    // Most captions fit on one line: one measure of the whole instead of one per word.
    if (metrics.horizontalAdvance(paragraph) <= width) {
        lines.push_back(paragraph);
        return;
    }
    QString line;
    qsizetype i = 0;
    const qsizetype n = paragraph.size();
    while (i < n) {
        // Take the blanks before the next word, then the word.
        qsizetype word_start = i;
        while (word_start < n && paragraph[word_start] == u' ') ++word_start;
        qsizetype word_end = word_start;
        while (word_end < n && paragraph[word_end] != u' ') ++word_end;
        const QString blanks = paragraph.mid(i, word_start - i);
        const QString word = paragraph.mid(word_start, word_end - word_start);
        const QString candidate = line + blanks + word;
        if (!line.isEmpty() && !word.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        i = word_end;
    }
    lines.push_back(line);
}

}  // namespace

QStringList wrap_at_blanks(const QFont& font, const QString& text, int width) {
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) wrap_paragraph(metrics, paragraph, width, lines);
    return lines;
}

QFont fitting_font(const QFont& font, const QString& text, int width, int height) {
    const auto fits = [&](const QFont& candidate) {
        return wrap_at_blanks(candidate, text, width).size() * QFontMetrics(candidate).height() <= height;
    };
    if (font.pixelSize() <= 0 || fits(font)) return font;
    const int natural_lines = static_cast<int>(wrap_at_blanks(font, text, width).size());
    QFont smaller = font;
    for (int size = font.pixelSize() - 1; size * 4 >= font.pixelSize() * 3; --size) {
        smaller.setPixelSize(size);
        if (static_cast<int>(wrap_at_blanks(smaller, text, width).size()) < natural_lines || fits(smaller))
            return smaller;
    }
    return font;
}

}  // namespace surface::qt
