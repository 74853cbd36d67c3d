// Caption layout that breaks at blanks only.
#include "surface/qt/text_layout.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QTextLine>
#include <QTextOption>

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

TextBlock::Source TextBlock::source_of(const QPainter& painter, Shape shape, const QString& caption, QSize box) {
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    return Source{shape, caption, painter.font(), dpi, painter.layoutDirection(), box};
}

void TextBlock::wrap(const QPainter& painter, const QString& caption, int width) {
    Source source = source_of(painter, Shape::Wrapped, caption, QSize(width, 0));
    if (m_source == source) return;
    // A caption that fits whole is told by the layout that draws it, without a measure of its own.
    lay_out(source.font, source.direction, caption);
    if (!fits(width)) lay_out(source.font, source.direction, wrap_at_blanks(source.font, caption, width).join(u'\n'));
    m_source = std::move(source);
}

void TextBlock::fit(QPainter& painter, const QFont& font, const QString& caption, QSize box) {
    Source source = source_of(painter, Shape::Fitted, caption, box);
    source.font = font;
    if (m_source != source) {
        m_font = fitting_font(font, caption, box.width(), box.height());
        painter.setFont(m_font);
        lay_out(painter.font(), source.direction, wrap_at_blanks(painter.font(), caption, box.width()).join(u'\n'));
        m_source = std::move(source);
    }
    painter.setFont(m_font);
}

void TextBlock::lay_out(const QFont& font, Qt::LayoutDirection direction, const QString& lines) {
    m_lines = lines;
    m_layout_lines.clear();
    m_layout.reset();
    // A painter lays text out left to right unless told otherwise or the text itself starts
    // right to left, and only then does drawText align it in ways of its own.
    const bool left_to_right =
        direction == Qt::LeftToRight || (direction == Qt::LayoutDirectionAuto && !lines.isRightToLeft());
    m_by_hand = left_to_right && !lines.contains(u'&') && !lines.contains(QChar(0x9c)) && !font.underline() &&
                !font.overline() && !font.strikeOut();
    if (!m_by_hand || lines.isEmpty()) return;
    // drawText shows a carriage return and a tab as a blank, and breaks lines only at \n.
    QString shown = lines;
    for (QChar& c : shown) {
        if (c == u'\r' || c == u'\t') c = u' ';
        else if (c == u'\n') c = QChar::LineSeparator;
    }
    m_layout = std::make_unique<QTextLayout>(shown, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(0x01000000);
        // Each line starts on a whole pixel, as drawText places them.
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        // A line ends at its break; whether blanks come before it is what matters to the width.
        qsizetype end = line.textStart() + line.textLength();
        if (end > line.textStart() && shown[end - 1] == QChar::LineSeparator) --end;
        const bool trailing_blank = end > line.textStart() && shown[end - 1].isSpace();
        m_layout_lines.push_back({height, line.naturalTextWidth(), line.horizontalAdvance(), QRectF(), trailing_blank});
    }
    m_layout->endLayout();
    for (std::size_t i = 0; i < m_layout_lines.size(); ++i)
        for (const QGlyphRun& run : m_layout->lineAt(static_cast<int>(i)).glyphRuns())
            m_layout_lines[i].ink |= run.boundingRect();
}

bool TextBlock::fits(int width) const {
    // wrap_at_blanks keeps a line whose measure, rounded to a pixel, fits the width. That measure
    // counts trailing blanks, which a line's natural width leaves out, and tabs and returns,
    // which the layout shows as blanks; lines with those are measured the long way.
    if (!m_by_hand || m_lines.contains(u'\t') || m_lines.contains(u'\r')) return false;
    for (const Line& line : m_layout_lines)
        if (line.trailing_blank || qRound(line.width) > width) return false;
    return true;
}

TextBlock::Placement TextBlock::placement(const QRectF& rect, int flags) const {
    Placement result{0, QRectF()};
    qreal height = 0;
    qreal width = 0;
    // drawText stops laying out lines once one reaches the bottom of the box.
    for (const Line& line : m_layout_lines) {
        ++result.lines;
        height = line.bottom;
        width = std::max(width, line.width);
        if (height >= rect.height()) break;
    }
    qreal y = 0;
    if (flags & Qt::AlignBottom) y = rect.height() - height;
    else if (flags & Qt::AlignVCenter) y = (rect.height() - height) / 2;
    qreal x = 0;
    if (flags & Qt::AlignRight) x = rect.width() - width;
    else if (flags & Qt::AlignHCenter) x = (rect.width() - width) / 2;
    result.bounds = QRectF(rect.x() + x, rect.y() + y, width, height);
    return result;
}

qreal TextBlock::line_x(const Line& line, const QRectF& rect, int flags) const {
    if (flags & Qt::AlignRight) return rect.x() + rect.width() - line.advance;
    if (flags & Qt::AlignHCenter) return rect.x() + (rect.width() - line.advance) / 2;
    return rect.x();
}

void TextBlock::draw(QPainter& painter, const QRect& rect, int flags) const {
    if (!m_by_hand) {
        painter.drawText(rect, flags, m_lines);
        return;
    }
    if (m_layout_lines.empty()) return;
    const QRectF box(rect);
    const Placement placed = placement(box, flags);
    // drawText clips to the box only when the text does not fit in it.
    const bool clip = !box.contains(placed.bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (std::size_t i = 0; i < placed.lines; ++i)
        m_layout->lineAt(static_cast<int>(i))
            .draw(&painter, QPointF(line_x(m_layout_lines[i], box, flags), placed.bounds.y()));
    if (clip) painter.restore();
}

QRect TextBlock::ink(const QRect& rect, int flags) const {
    // What drawText does with text it lays out itself is not known here: it may touch anything.
    if (!m_by_hand) return QRect(-(1 << 20), -(1 << 20), 1 << 21, 1 << 21);
    const QRectF box(rect);
    const Placement placed = placement(box, flags);
    QRectF area;
    for (std::size_t i = 0; i < placed.lines; ++i)
        area |= m_layout_lines[i].ink.translated(line_x(m_layout_lines[i], box, flags), placed.bounds.y());
    if (!box.contains(placed.bounds)) area &= box;
    if (area.isEmpty()) return {};
    // Antialiasing reaches into the next pixel; the copy one pixel off reaches one further.
    return area.toAlignedRect().adjusted(-2, -2, 3, 3);
}

}  // namespace surface::qt
