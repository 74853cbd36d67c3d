// Caption layout as the classic desktop did it: lines break only at blanks, a long word is clipped.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextLayout>

namespace surface::qt {

// The lines a caption shows in a box of the given width. Explicit line breaks stay; a run of
// blanks where a line breaks is not shown; a word wider than the box stays whole on its line.
QStringList wrap_at_blanks(const QFont& font, const QString& text, int width);

// The font a caption is drawn in: its own, or, when wrapping would push the caption out of its
// box, the largest size down to three quarters that fits it on fewer lines. This keeps a caption
// designed for a slightly narrower face readable.
QFont fitting_font(const QFont& font, const QString& text, int width, int height);

// A caption laid out once and painted as often as asked, with the very pixels that
// QPainter::drawText(rect, flags, lines) gives it. Shaping the glyphs is most of what drawing a
// caption costs, drawText does it on every call, and a control is painted far more often than
// its caption changes; so the block keeps its layout until the caption, font or box change.
class TextBlock {
public:
    // As a label shows a caption: in the painter's font, wrapped at blanks to the width.
    void wrap(const QPainter& painter, const QString& caption, int width);
    // As a button shows it: in the font that fits the box (see fitting_font), which the
    // painter is given, wrapped at blanks to the box's width.
    void fit(QPainter& painter, const QFont& font, const QString& caption, QSize box);

    // flags: one horizontal and at most one vertical alignment, and Qt::TextShowMnemonic.
    void draw(QPainter& painter, const QRect& rect, int flags) const;
    // The pixels draw can touch for the same rect and flags, and those of a copy one pixel down
    // and to the right; for text it leaves to drawText, anywhere.
    QRect ink(const QRect& rect, int flags) const;
    // The lines as drawn, one after another at \n.
    const QString& lines() const { return m_lines; }

private:
    enum class Shape { Wrapped, Fitted };
    // What the layout was made from; the same again means the same layout.
    struct Source {
        Shape shape = Shape::Wrapped;
        QString caption;
        QFont font;
        int dpi = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QSize box;
        bool operator==(const Source&) const = default;
    };
    struct Line {
        qreal bottom;   // how far down the block reaches with this line
        qreal width;    // its natural width
        qreal advance;  // what it is aligned by
        QRectF ink;     // its glyphs' bounds, from the block's top-left corner
        bool trailing_blank;
    };
    struct Placement {
        std::size_t lines;  // those drawText lays out before it passes the bottom of the box
        QRectF bounds;      // their box, as drawText places it
    };
    static Source source_of(const QPainter& painter, Shape shape, const QString& caption, QSize box);
    void lay_out(const QFont& font, Qt::LayoutDirection direction, const QString& lines);
    bool fits(int width) const;
    Placement placement(const QRectF& rect, int flags) const;
    qreal line_x(const Line& line, const QRectF& rect, int flags) const;

    std::optional<Source> m_source;
    QFont m_font;  // what a fitted caption is drawn in
    QString m_lines;
    // Text whose layout drawText changes (mnemonics, length variants, right to left) is left to it.
    bool m_by_hand = true;
    std::unique_ptr<QTextLayout> m_layout;
    std::vector<Line> m_layout_lines;
};

}  // namespace surface::qt
