// Controls as the presenter shows them: faces, captions and labels, stacking, frames, state, names and the fonts of their text.
#include <string>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPushButton>
#include <QTextLayout>

#include "surface/tests/presenter_fixture.h"
#include "surface/qt/fonts.h"
#include "surface/qt/text_layout.h"

namespace {

using namespace presenter_testing;

TEST_F(PresenterTest, ButtonFaceFollowsItsStyle) {
    constexpr Colour green = rgb(128, 255, 128);
    struct Case {
        ButtonStyle style;
        QColor face;
    };
    // The same green back colour is set in both cases. Only the graphical style shows it; the
    // standard style keeps its own face colour.
    for (const Case c : {Case{ButtonStyle::Graphical, to_qcolor(green)}, Case{ButtonStyle::Standard, QColor(236, 233, 216)}}) {
        Form window("Form1", host, random);
        window.set_client_size(3000, 3000);
        auto& button = window.add_button("cmdGo", "", Bounds{150, 150, 1500, 750});
        button.set_back_colour(green);
        button.set_style(c.style);
        auto& other = window.add_button("cmdOther", "", Bounds{150, 1500, 1500, 750});
        Presenter shown(window);
        shown.show();
        // Keep the focus rectangle off the button that is read.
        shown.widget_of(other)->setFocus();
        QApplication::processEvents();
        const QImage image = shown.window().grab().toImage();
        // At 15 twips to the pixel the button starts at 10, 10 and measures 100 by 50. The first
        // point is its middle, left bare by the empty caption, and the second lies near a corner,
        // so a face shaded from one to the other would fail.
        EXPECT_EQ(image.pixelColor(10 + 50, 10 + 25), c.face);
        EXPECT_EQ(image.pixelColor(10 + 10, 10 + 10), c.face);
    }
}

TEST_F(PresenterTest, LongButtonCaptionWrapsOntoAnotherLine) {
    struct Case {
        const char* caption;
        int bands;  // runs of inked rows, one a line of text
    };
    for (const Case c : {Case{"Exit", 1}, Case{"Add a new word", 2}}) {
        Form window("Form1", host, random);
        window.set_client_size(3000, 1500);
        // 1575 by 855 twips is 105 by 57 pixels. The scan below covers columns 4 to 100 and rows 4
        // to 52, which leaves out four pixels on every side.
        auto& button = window.add_button("cmdWord", c.caption, Bounds{0, 0, 1575, 855});
        button.set_style(ButtonStyle::Graphical);
        button.set_back_colour(rgb(255, 255, 192));
        button.set_font(make_font("MS Sans Serif", 12, true));
        Presenter shown(window);
        shown.show();
        const QImage image = shown.window().grab().toImage();
        // Inside the bevel only: its dark edges are not text.
        int bands = 0;
        bool in_band = false;
        for (int y = 4; y < 53; ++y) {
            const bool inked = dark_pixels(image, QRect(4, y, 97, 1)) > 0;
            // A band is counted on the step from a bare row to an inked one, so a line of text
            // counts once however tall it is. The gap under the dot of the i in Exit does not
            // split its band, because the upright of the E inks those rows.
            if (inked && !in_band) ++bands;
            in_band = inked;
        }
        EXPECT_EQ(bands, c.bands) << c.caption;
    }
}

TEST_F(PresenterTest, LabelFillsItsBackColourUnlessTransparent) {
    auto& solid = form.add_label("lblSolid", "", Bounds{150, 150, 1500, 600});
    solid.set_back_colour(rgb(255, 0, 0));
    auto& clear = form.add_label("lblClear", "", Bounds{150, 1500, 1500, 600});
    clear.set_back_colour(rgb(255, 0, 0));
    // Both labels are given the same red, so the form's colour can show through the second only
    // because transparency overrides its back colour.
    clear.set_transparent(true);
    present();
    const QImage image = render();
    EXPECT_EQ(at(image, solid, 50, 20), QColor(255, 0, 0));
    EXPECT_EQ(at(image, clear, 50, 20), to_qcolor(form_colour));
}

TEST_F(PresenterTest, TransparentLabelShowsTheFormsDrawingAndItsText) {
    form.surface().set_draw_width(5);
    // 1800 twips is row 120, and a width of 5 covers rows 118 to 122. The label spans rows 100 to
    // 139, so the line passes behind it.
    form.surface().line(0, 1800, 7980, 1800, rgb(0, 255, 0));
    auto& clear = form.add_label("lblClear", "WWWW", Bounds{150, 1500, 3000, 600});
    clear.set_transparent(true);
    clear.set_fore_colour(colours::black);
    clear.set_font(make_font("MS Sans Serif", 18, true));
    present();
    const QImage image = render();
    // Column 180 is inside the label, which ends at 210, but well to the right of its four
    // letters, so what is read there is the form's line and not text.
    EXPECT_EQ(image.pixelColor(180, 120), QColor(0, 255, 0));
    EXPECT_GT(dark_pixels(image, QRect(10, 100, 200, 40)), 0);
}

TEST_F(PresenterTest, LabelBorderIsSunkenAndTextFollowsAlignment) {
    struct Case {
        Alignment alignment;
        // The label is 200 pixels wide, so the range for centred text, 70 to 130, lies evenly
        // about its middle at 100.
        int ink_from, ink_to;  // where the ink may lie across the 200-px label
    };
    for (const Case c : {Case{Alignment::Left, 0, 60}, Case{Alignment::Right, 140, 200}, Case{Alignment::Centre, 70, 130}}) {
        Form window("Form1", host, random);
        window.set_client_size(4500, 1500);
        window.set_back_colour(colours::white);
        auto& label = window.add_label("lblWord", "ΑΒΓ", Bounds{0, 0, 3000, 600});
        label.set_back_colour(colours::white);
        label.set_fore_colour(colours::black);
        label.set_alignment(c.alignment);
        label.set_border_style(BorderStyle::FixedSingle);
        Presenter shown(window);
        shown.show();
        const QImage image = shown.window().grab().toImage();
        // The left edge and the right edge are read halfway down the 40-pixel label. They must
        // differ in colour, which is what makes the border look sunken.
        EXPECT_EQ(image.pixelColor(0, 20), to_qcolor(colours::system(16)));
        EXPECT_EQ(image.pixelColor(199, 20), to_qcolor(colours::system(20)));
        int first = -1, last = -1;
        // The scan starts and ends one pixel inside the label so that the border is not taken for
        // text. Columns are the outer loop, so first ends as the leftmost inked column and last as
        // the rightmost.
        for (int x = 1; x < 199; ++x)
            for (int y = 1; y < 39; ++y)
                if (is_ink(image.pixelColor(x, y))) {
                    if (first < 0) first = x;
                    last = x;
                }
        // With no ink at all last would stay at -1 and pass the upper limit below, so the test
        // stops here instead.
        ASSERT_GE(first, 0);
        EXPECT_GE(first, c.ink_from) << static_cast<int>(c.alignment);
        EXPECT_LE(last, c.ink_to) << static_cast<int>(c.alignment);
    }
}

TEST_F(PresenterTest, FixedSizeLabelsWrapAtBlanksOnly) {
    struct Case {
        const char* text;
        bool word_wrap;
        bool second_line;
    };
    // The first two rows differ only in word_wrap and expect the same result: a label of fixed
    // size wraps whether or not the property is set.
    const Case cases[] = {
        {"ΚΑΛΗ ΤΥΧΗ ΣΤΟ ΕΠΟΜΕΝΟ", false, true},
        {"ΚΑΛΗ ΤΥΧΗ ΣΤΟ ΕΠΟΜΕΝΟ", true, true},
        {"ΚΑΛΗΤΥΧΗΣΤΟΕΠΟΜΕΝΟ", true, false},  // one word: clipped, never broken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Form window("Form1", host, random);
        window.set_client_size(4500, 3000);
        window.set_back_colour(colours::white);
        // 1200 by 1500 twips is 80 by 100 pixels, too narrow for either text on one line but with
        // height to spare for a second.
        auto& label = window.add_label("lblText", c.text, Bounds{0, 0, 1200, 1500});
        label.set_back_colour(colours::white);
        label.set_fore_colour(colours::black);
        label.set_word_wrap(c.word_wrap);
        Presenter shown(window);
        shown.show();
        const QImage image = shown.window().grab().toImage();
        // Anything past the label's 80 px is clipped.
        EXPECT_EQ(dark_pixels(image, QRect(80, 0, 200, 100)), 0);
        const int line_height = QFontMetrics(surface::qt::to_qfont(label.font())).height();
        // The strip starts one row below the first line, so ink in it can only come from a further
        // line.
        EXPECT_EQ(dark_pixels(image, QRect(0, line_height + 1, 80, 2 * line_height)) > 0, c.second_line);
    }
}

TEST(TextLayout, BreaksAtBlanksAndDropsTheBlanksOfABreak) {
    surface::qt::ensure_offscreen_application();
    const QFont font = surface::qt::to_qfont(make_font("MS Sans Serif", 12));
    // The width leaves room for two blanks after the last word, while the first case has six
    // there. The blanks that do not fit must be dropped, not carried over to the start of the next
    // line.
    const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("Made by Zemvrotas  "));
    struct Case {
        const char* text;
        QStringList lines;
    };
    // Blanks at the start of a text are kept; only those at a break go. The hyphenated case is
    // wider than the box and still comes back whole, since a hyphen is no place to break.
    const Case cases[] = {
        {"Made by Zemvrotas      A.M:418362", {"Made by Zemvrotas", "A.M:418362"}},
        {"    Made by", {"    Made by"}},
        {"one\r\ntwo", {"one", "two"}},
        {"Zemvrotas-Zemvrotas-Zemvrotas", {"Zemvrotas-Zemvrotas-Zemvrotas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(surface::qt::wrap_at_blanks(font, text, width), c.lines);
    }
    // A caption a little too wide for its box is drawn a little smaller, on fewer lines.
    const QFont big = surface::qt::to_qfont(make_font("Comic Sans MS", 18, true));
    const QString caption = QString::fromUtf8("Καινούριο Παιχνίδι");
    // The box is 6 pixels narrower than the caption and only 4 taller than one line. Wrapping at
    // the blank would need a second line that does not fit, so a smaller size is the only way out.
    const int box = QFontMetrics(big).horizontalAdvance(caption) - 6;
    const QFont fitted = surface::qt::fitting_font(big, caption, box, QFontMetrics(big).height() + 4);
    EXPECT_LT(fitted.pixelSize(), big.pixelSize());
    EXPECT_EQ(surface::qt::wrap_at_blanks(fitted, caption, box).size(), 1);
    // With 20 pixels more the box is 14 wider than the caption, and the font must come back at its
    // full size.
    EXPECT_EQ(surface::qt::fitting_font(big, caption, box + 20, 100).pixelSize(), big.pixelSize());
}

// The button is added first and still has to end up above both the label and the line. Among
// themselves the label and the line keep the order in which they were added.
TEST_F(PresenterTest, LabelsLieBeneathButtonsWhateverTheOrderAdded) {
    auto& button = form.add_button("cmdGo", "", Bounds{150, 150, 1500, 750});
    button.set_style(ButtonStyle::Graphical);
    button.set_back_colour(rgb(0, 255, 0));
    auto& label = form.add_label("lblOver", "", Bounds{0, 0, 3000, 1500});
    label.set_back_colour(rgb(255, 0, 0));
    auto& line = form.add_line("linOver", 0, 450, 3000, 450);
    line.set_border_colour(rgb(0, 0, 255));
    line.set_border_width(3);
    present();
    const QImage image = render();
    // The button covers columns 10 to 109 and rows 10 to 59. The blue line runs along rows 29 to
    // 31, so the second point would be blue if the line were drawn over the button.
    EXPECT_EQ(image.pixelColor(40, 20), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(40, 30), QColor(0, 255, 0));
    // Outside the button the label shows, and the later line lies on the label.
    EXPECT_EQ(image.pixelColor(150, 20), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(150, 30), QColor(0, 0, 255));
}

TEST_F(PresenterTest, LaterAddedBoxLiesOnTopOfAnEarlierOne) {
    auto& lower = form.add_picture_box("picLower", Bounds{0, 0, 1500, 1500});
    lower.set_back_colour(rgb(255, 0, 0));
    auto& upper = form.add_picture_box("picUpper", Bounds{750, 750, 1500, 1500});
    upper.set_back_colour(rgb(0, 255, 0));
    present();
    const QImage image = render();
    // The lower box covers 0 to 99 and the upper one 50 to 149 in both directions. 75, 75 is in
    // the overlap, while 25, 25 belongs to the lower box alone.
    EXPECT_EQ(image.pixelColor(75, 75), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(25, 25), QColor(255, 0, 0));
}

TEST_F(PresenterTest, LineShapeIsDrawnInItsColourAndWidthOverTheFormsDrawing) {
    form.surface().set_draw_width(9);
    form.surface().line(0, 1500, 7980, 1500, rgb(255, 0, 0));
    auto& line = form.add_line("linGround", 150, 1500, 3000, 1500);
    line.set_border_colour(rgb(255, 255, 0));
    line.set_border_width(3);
    present();
    const QImage image = render();
    // The form's red line is 9 wide and covers rows 96 to 104; the yellow shape is 3 wide and
    // covers rows 99 to 101. Row 103 is therefore still red, and so is column 300, because the
    // shape ends at column 200.
    for (int y : {99, 100, 101}) EXPECT_EQ(image.pixelColor(50, y), QColor(255, 255, 0)) << y;
    EXPECT_EQ(image.pixelColor(50, 103), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(300, 100), QColor(255, 0, 0));
}

TEST_F(PresenterTest, FrameHoldsItsControlsAndShowsItsColour) {
    auto& frame = form.add_frame("fraLetters", "Γράμματα", Bounds{1500, 1500, 3000, 2250});
    frame.set_back_colour(rgb(192, 192, 255));
    // A control in a frame is placed from the frame's corner, not the form's. The button is at 20,
    // 50 within a frame at 100, 100, and its middle is a further 25, 15 on, which gives the point
    // 145, 165 read below.
    auto& button = form.add_button("cmdA", "", Bounds{300, 750, 750, 450}, -1, &frame);
    button.set_style(ButtonStyle::Graphical);
    button.set_back_colour(rgb(0, 255, 0));
    present();
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(100 + 150, 100 + 120), QColor(192, 192, 255));
    EXPECT_EQ(image.pixelColor(100 + 20 + 25, 100 + 50 + 15), QColor(0, 255, 0));
    EXPECT_GT(dark_pixels(image, QRect(100, 100, 200, 20)), 0) << "caption";

    frame.set_visible(false);
    // Hiding the frame leaves the button's own property alone. Its widget still reports itself
    // hidden, because Qt counts a widget as visible only while its parents are.
    EXPECT_TRUE(button.visible());
    EXPECT_FALSE(widget(button).isVisible());
    EXPECT_EQ(render().pixelColor(100 + 20 + 25, 100 + 50 + 15), to_qcolor(form_colour));
}

TEST_F(PresenterTest, VisibleAndEnabledAreMirrored) {
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
    auto& label = form.add_label("lblWord", "x", Bounds{150, 1500, 1500, 750});
    present();
    EXPECT_TRUE(widget(button).isVisible());
    // No events are processed between a change and its check, so the presenter must bring the
    // widget up to date within the setter call itself.
    button.set_visible(false);
    label.set_visible(false);
    EXPECT_FALSE(widget(button).isVisible());
    EXPECT_FALSE(widget(label).isVisible());
    button.set_visible(true);
    button.set_enabled(false);
    EXPECT_TRUE(widget(button).isVisible());
    EXPECT_FALSE(widget(button).isEnabled());
}

TEST_F(PresenterTest, PropertyChangesResyncTheWidget) {
    auto& button = form.add_button("cmdGo", "Go", Bounds{150, 150, 1500, 750});
    present();
    // The reference is taken before the changes, so they must reach this same widget; one built
    // anew in its place would not pass. The cast throws if the control is not shown as a push
    // button.
    auto& push = dynamic_cast<QPushButton&>(widget(button));
    button.set_caption("Νέα λέξη");
    button.set_bounds(Bounds{300, 450, 2250, 600});
    button.set_font(make_font("Comic Sans MS", 12, true));
    EXPECT_EQ(push.text(), QString::fromUtf8("Νέα λέξη"));
    // Twips divided by 15: 300, 450, 2250 and 600 become 20, 30, 150 and 40.
    EXPECT_EQ(push.geometry(), QRect(20, 30, 150, 40));
    // 12 points at 96 dots to the inch is 12 * 96 / 72 = 16 pixels.
    EXPECT_EQ(push.font().pixelSize(), 16);
    EXPECT_TRUE(push.font().bold());
}

TEST_F(PresenterTest, ButtonsLabelsAndFramesAreNamedByTheirCaptions) {
    auto& button = form.add_button("cmdNewGame", "New Game", Bounds{150, 150, 1500, 450});
    auto& label = form.add_label("lblProgress", " _ A _ ", Bounds{150, 750, 3000, 450});
    auto& frame = form.add_frame("Frame1", "Επιλογή Γράμματος", Bounds{150, 1350, 3000, 1500});
    auto& letter = form.add_button("A", "Α", Bounds{150, 300, 750, 450}, -1, &frame);
    auto& prompt = form.add_label("lblPrompt", "Dose nea leksi:\r\nKseni", Bounds{3300, 150, 3000, 900});
    present();
    // What a screen reader is told, through the toolkit's accessibility interface.
    const auto name_of = [&](const Control& control) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget(control));
        // A widget without an interface gives a text that no caption here has, so the comparison
        // fails with a readable message instead of a crash.
        return accessible ? accessible->text(QAccessible::Name).toStdString() : std::string("(none)");
    };
    EXPECT_EQ(name_of(button), "New Game");
    // The blanks at both ends are part of the name and must not be trimmed.
    EXPECT_EQ(name_of(label), " _ A _ ");
    EXPECT_EQ(name_of(frame), "Επιλογή Γράμματος");
    EXPECT_EQ(name_of(letter), "Α");
    // A carriage return and line feed together become one blank, not two. A line feed alone, tried
    // further down, becomes one as well.
    EXPECT_EQ(name_of(prompt), "Dose nea leksi: Kseni");
    label.set_caption(" _ AN");
    button.set_caption("Νέο Παιχνίδι");
    prompt.set_caption("Line\nand\r\nmore");
    EXPECT_EQ(name_of(label), " _ AN");
    EXPECT_EQ(name_of(button), "Νέο Παιχνίδι");
    EXPECT_EQ(name_of(prompt), "Line and more");
}

// Greek must be drawn with real glyphs, never the empty boxes of a font that lacks them.
int missing_glyphs(const QFont& font, const QString& text, QStringList* families) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    // No width is given to the line, so it takes the whole text and no glyph is left out of the
    // count.
    layout.createLine();
    layout.endLayout();
    int missing = 0;
    // Text that needs more than one font is split into a run for each, so the families collected
    // here include those the toolkit fell back to.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (families) families->append(run.rawFont().familyName());
        // Glyph 0 is the one a font draws for a character it does not have.
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) ++missing;
    }
    return missing;
}

TEST_F(PresenterTest, GreekIsInkInEveryFaceTheGamesUse) {
    const QString greek = QString::fromUtf8("Κρεμάλα");
    for (const char* face : {"Comic Sans MS", "MS Sans Serif"}) {
        Form window("Form1", host, random);
        window.set_client_size(4500, 1500);
        window.set_back_colour(colours::white);
        auto& label = window.add_label("lblTitle", "Κρεμάλα", Bounds{0, 0, 4500, 1500});
        label.set_back_colour(colours::white);
        label.set_fore_colour(colours::black);
        label.set_font(make_font(face, 24, true));
        Presenter shown(window);
        shown.show();
        const QImage image = shown.window().grab().toImage();
        // Ink alone is not proof, since empty boxes are dark too. The glyphs themselves are
        // checked below.
        EXPECT_GT(dark_pixels(image, QRect(0, 0, 300, 100)), 50) << face;

        QStringList families;
        const QFont font = surface::qt::to_qfont(label.font());
        EXPECT_EQ(missing_glyphs(font, greek, &families), 0) << face;
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(families.isEmpty());
        for (const QString& family : families) {
            // A run may come from the family asked for or from the chosen fallback, but not from
            // some other font that happens to be installed.
            EXPECT_TRUE(family == font.families().front() || family == surface::qt::fallback_family)
                << face << " fell back to " << family.toStdString();
            QFont used(family);
            // 24 points is 32 pixels, the size at which the label is drawn.
            used.setPixelSize(32);
            const QFontMetrics metrics(used);
            for (char32_t c : greek.toUcs4()) EXPECT_TRUE(metrics.inFontUcs4(c)) << face << " " << family.toStdString();
        }
    }
}

TEST(PresenterFonts, FacesMapToInstalledFamiliesAtNinetySixDpi) {
    surface::qt::ensure_offscreen_application();
    // Where Comic Neue is not installed the face is expected to map to Liberation Sans, so the
    // test holds on either kind of machine.
    const bool has_comic = QFontDatabase::hasFamily("Comic Neue");
    struct Case {
        const char* face;
        double points;
        QString family;
        int pixels;
    };
    // Pixels are points * 96 / 72: 8.25 gives 11, 24 gives 32 and 12 gives 16. 10 points comes to
    // 13.33 and is expected as 13. A face with no mapping, such as DejaVu Serif, keeps its own
    // name.
    for (const Case& c : {Case{"MS Sans Serif", 8.25, "Liberation Sans", 11},
                          Case{"Comic Sans MS", 24, has_comic ? "Comic Neue" : "Liberation Sans", 32},
                          Case{"MS Sans Serif", 12, "Liberation Sans", 16}, Case{"DejaVu Serif", 10, "DejaVu Serif", 13}}) {
        const QFont font = surface::qt::to_qfont(make_font(c.face, c.points, true, true));
        EXPECT_EQ(font.families().front(), c.family) << c.face;
        // The check above reads the family that was asked for; QFontInfo reports the one really
        // matched, which differs when the font is not installed.
        EXPECT_EQ(QFontInfo(font).family(), c.family) << c.face;
        EXPECT_EQ(font.pixelSize(), c.pixels) << c.face;
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.italic());
    }
}

TEST(PresenterFonts, TextMeasureUsesTheShownFont) {
    surface::qt::ensure_offscreen_application();
    const Font font = make_font("Comic Sans MS", 24);
    const TextExtent wide = measure_text(font, "ΜΜΜΜ");
    const TextExtent narrow = measure_text(font, "ιιιι");
    EXPECT_GT(wide.width_twips, narrow.width_twips * 1.5);
    // The height is the shown font's height in pixels times 15 twips. The text is passed to
    // to_qfont because the family chosen depends on the letters to be drawn.
    EXPECT_DOUBLE_EQ(wide.height_twips,
                     QFontMetricsF(surface::qt::to_qfont(font, QString::fromUtf8("ΜΜΜΜ"))).height() * 15);
    EXPECT_DOUBLE_EQ(measure_text(font, "").width_twips, 0);
}

TEST(PresenterFonts, AFaceWithoutTheTextsLettersGivesWayForTheWholeText) {
    surface::qt::ensure_offscreen_application();
    const Font comic = make_font("Comic Sans MS", 14.25, true);
    const QString latin = QStringLiteral("Version 1.00");
    const QString greek = QString::fromUtf8("Κρεμάλα έκδοση 1.00");
    EXPECT_EQ(surface::qt::to_qfont(comic, latin).families().front(), surface::qt::family_for("Comic Sans MS"));
    // The whole list is compared, not just its front: the Greek text gets the fallback as its only
    // family, so the digits in it are drawn in the same face as the letters.
    EXPECT_EQ(surface::qt::to_qfont(comic, greek).families(), QStringList{surface::qt::fallback_family});
    // The fallback already holds every letter, so it never changes.
    EXPECT_EQ(surface::qt::to_qfont(make_font("MS Sans Serif", 12), greek).families(),
              QStringList{surface::qt::fallback_family});
}

}  // namespace
