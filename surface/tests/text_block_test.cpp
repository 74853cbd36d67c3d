// Tests of the laid-out caption: the lines wrap_at_blanks gives, and the pixels the painter's own text drawing gives.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "surface/forms/font.h"
#include "surface/qt/fonts.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/text_layout.h"
#include "surface/qt/testing/inked_area.h"

namespace {

using surface::qt::TextBlock;

// Holds TextBlock to two references: the painter's own drawText for the pixels and wrap_at_blanks
// for the line breaks. The first two tests run the same fonts and captions through every
// combination they set up. The third keeps one block through a series of changing requests and
// compares it with a new block each time. Images are compared whole, so one differing pixel fails
// a test. Each test calls ensure_offscreen_application before it makes a font or a painter.
std::vector<QFont> fonts() {
    return {
        surface::qt::to_qfont(surface::make_font("MS Sans Serif", 8.25)),
        surface::qt::to_qfont(surface::make_font("Arial", 12, true)),
        surface::qt::to_qfont(surface::make_font("Times New Roman", 13.5, false, true)),
        surface::qt::to_qfont(surface::make_font("Comic Sans MS", 9.75)),
    };
}

// Static, so the strings are built once and the returned reference stays valid. Among them are a
// line break, an empty line, a tab and a carriage return, blanks at both ends, a mnemonic mark, a
// single character and a null string.
const std::vector<QString>& captions() {
    static const std::vector<QString> all = {
        QString::fromUtf8("Έχετε ακόμη 6 προσπάθειες!"),
        QString::fromUtf8("Α**Ω"),
        QString::fromUtf8("Νέο\nΠαιχνίδι"),
        QString::fromUtf8("  leading and trailing  "),
        QString::fromUtf8("a\ttab and a\rreturn"),
        QString::fromUtf8("one\n\nthree lines"),
        QString::fromUtf8("&Mnemonic"),
        QString::fromUtf8("far too long a caption for any of these boxes"),
        QString::fromUtf8("x"),
        QString(),
    };
    return all;
}

// Both members are in image coordinates, so that they can be compared directly.
struct Drawn {
    QImage image;
    QRect ink;  // what the block says it may touch; empty for drawText
};

// A caption drawn into a white image, by the painter itself or through a block.
Drawn draw(const QFont& font, const QString& text, const QRect& box, int flags, bool by_block, QPoint shift) {
    // Both ways start from the same white image, font, pen and translation, which leaves the text
    // drawing as the one source of a difference.
    Drawn drawn{QImage(160, 90, QImage::Format_RGB32), QRect()};
    drawn.image.fill(Qt::white);
    QPainter painter(&drawn.image);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    painter.translate(shift);
    if (by_block) {
        TextBlock block;
        // Wide enough for every caption, so that the block holds the text as it stands.
        block.wrap(painter, text, 100000);
        // A caption broken into other lines would make the pixel comparison meaningless, so that
        // is reported here. It has to be an EXPECT, because the ASSERT macros return without a
        // value and this function must give a Drawn.
        EXPECT_EQ(block.lines(), text);
        block.draw(painter, box, flags);
        // The block answers in the coordinates of the box, before the painter's translation;
        // adding the shift turns that into image pixels.
        drawn.ink = block.ink(box, flags).translated(shift);
    } else {
        painter.drawText(box, flags, text);
    }
    return drawn;
}

using surface::testing::inked_area;

TEST(TextBlockTest, DrawsTheSamePixelsAsThePainter) {
    surface::qt::ensure_offscreen_application();
    // Boxes roomy, narrow, short, and the size of a letter button.
    const std::vector<QRect> boxes = {QRect(4, 3, 150, 80), QRect(10, 10, 47, 13), QRect(0, 0, 33, 25), QRect(5, 7, 120, 40)};
    const std::vector<int> alignments = {
        Qt::AlignTop | Qt::AlignLeft, Qt::AlignTop | Qt::AlignRight, Qt::AlignTop | Qt::AlignHCenter, Qt::AlignCenter,
        Qt::AlignBottom | Qt::AlignLeft,
    };
    // 4 fonts, 10 captions, 4 boxes, 5 alignments and 2 shifts make 1600 pairs of images.
    for (const QFont& font : fonts())
        for (const QString& text : captions())
            for (const QRect& box : boxes)
                for (int alignment : alignments)
                    // A shift of a whole pixel, as a disabled caption's light copy has.
                    for (QPoint shift : {QPoint(), QPoint(1, 1)}) {
                        // With this flag Qt takes the & of "&Mnemonic" as a mark and underlines
                        // the M, so the block has to do the same.
                        const int flags = alignment | Qt::TextShowMnemonic;
                        const Drawn by_painter = draw(font, text, box, flags, false, shift);
                        const Drawn by_block = draw(font, text, box, flags, true, shift);
                        const std::string what = (text + " in " + font.families().first() + " at " +
                                                  QString::number(box.width()) + "x" + QString::number(box.height()) +
                                                  " aligned " + QString::number(alignment, 16))
                                                     .toStdString();
                        // An ASSERT, so that the first differing pair ends the test instead of
                        // being followed by hundreds like it.
                        ASSERT_TRUE(by_block.image == by_painter.image) << what;
                        const QRect ink = inked_area(by_painter.image);
                        // The block's rectangle may be larger than the marks but must cover them
                        // all; a caption that leaves no marks has nothing to cover.
                        EXPECT_TRUE(ink.isEmpty() || by_block.ink.contains(ink)) << what;
                    }
}

TEST(TextBlockTest, WrapsAsWrapAtBlanksDoes) {
    surface::qt::ensure_offscreen_application();
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    for (const QFont& font : fonts()) {
        painter.setFont(font);
        // Taken from the painter's font, the same one the expected wrapping is asked with below.
        const QFontMetrics metrics(painter.font());
        for (const QString& text : captions()) {
            // Widths about where the whole caption, or its first word, stops fitting.
            const int whole = metrics.horizontalAdvance(text.section(u'\n', 0, 0));
            // Trimmed first, since the text before the first blank of "  leading and trailing  "
            // would otherwise be empty.
            const int word = metrics.horizontalAdvance(text.trimmed().section(u' ', 0, 0));
            // One pixel either side of an exact fit shows a comparison that is off by one. 0 and
            // -3 stand for boxes with no room at all.
            for (int width : {whole - 1, whole, whole + 1, word - 1, word, word + 1, 0, -3}) {
                TextBlock block;
                block.wrap(painter, text, width);
                // lines() gives one string with line feeds between the lines, so the list is
                // joined the same way.
                EXPECT_EQ(block.lines(), surface::qt::wrap_at_blanks(painter.font(), text, width).join(u'\n'))
                    << text.toStdString() << " at " << width;
            }
        }
    }
}

// One block asked again and again, as a control's is from paint to paint, against a fresh one.
TEST(TextBlockTest, LaysOutAgainWhenTheCaptionFontOrBoxChange) {
    surface::qt::ensure_offscreen_application();
    const QFont small = fonts()[0];
    const QFont large = fonts()[1];
    // With fit set the block is given the font and the whole box; without it, only the width of
    // the box, and the font comes from the painter.
    struct Ask {
        bool fit;
        QFont font;
        QString caption;
        QSize box;
    };
    const QString sentence = QString::fromUtf8("Έχετε ακόμη 6 προσπάθειες!");
    // The second ask repeats the first; the next three change only the caption, the width and the
    // font. The sixth goes over to fit with a new caption and box, and the last three change the
    // width, the font and the way of asking, one at a time. A failing index therefore points at
    // the change the kept block missed.
    const std::vector<Ask> asks = {
        {false, small, sentence, QSize(150, 40)},
        {false, small, sentence, QSize(150, 40)},
        {false, small, QString::fromUtf8("Έχετε ακόμη 5 προσπάθειες!"), QSize(150, 40)},
        {false, small, QString::fromUtf8("Έχετε ακόμη 5 προσπάθειες!"), QSize(60, 40)},
        {false, large, QString::fromUtf8("Έχετε ακόμη 5 προσπάθειες!"), QSize(60, 40)},
        {true, large, QString::fromUtf8("Νέο Παιχνίδι"), QSize(70, 30)},
        {true, large, QString::fromUtf8("Νέο Παιχνίδι"), QSize(150, 30)},
        {true, small, QString::fromUtf8("Νέο Παιχνίδι"), QSize(150, 30)},
        {false, small, QString::fromUtf8("Νέο Παιχνίδι"), QSize(150, 30)},
    };
    // Lives outside the loop, so each ask meets whatever layout the ask before left in it.
    TextBlock kept;
    for (std::size_t i = 0; i < asks.size(); ++i) {
        const Ask& ask = asks[i];
        const QRect box(QPoint(3, 3), ask.box);
        QImage by_kept(160, 50, QImage::Format_RGB32);
        QImage by_fresh(160, 50, QImage::Format_RGB32);
        for (QImage* image : {&by_kept, &by_fresh}) {
            image->fill(Qt::white);
            QPainter painter(image);
            painter.setFont(ask.font);
            TextBlock fresh;
            // The first image is drawn by the kept block and the second by one that has never laid
            // anything out; all other steps are shared.
            TextBlock& block = image == &by_kept ? kept : fresh;
            if (ask.fit) block.fit(painter, ask.font, ask.caption, ask.box);
            else block.wrap(painter, ask.caption, ask.box.width());
            block.draw(painter, box, Qt::AlignCenter);
        }
        EXPECT_TRUE(by_kept == by_fresh) << "ask " << i;
    }
}

}  // namespace
