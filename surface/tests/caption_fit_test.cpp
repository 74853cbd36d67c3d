// Tests that every caption of the four windows fits its control in the faces that stand in for the designed ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "directors/frm_directors.h"
#include "gallix_board/form1.h"
#include "gallix_frames/form1.h"
#include "gallix_words/form1.h"
#include "surface/forms/random_source.h"
#include "surface/qt/captions.h"
#include "surface/qt/fonts.h"
#include "surface/qt/offscreen.h"
#include "surface/qt/presenter.h"
#include "surface/qt/text_layout.h"
#include "surface/testing/scripted_host.h"
#include "surface/testing/scripted_random.h"

namespace {

using surface::Control;
using surface::ControlKind;

// A caption that reaches the very edge of a button reads as cut off; this much stays clear.
constexpr int button_clearance_px = 2;
// A frame's title starts past the corner of its line and must end before the far corner.
constexpr int frame_title_margin_px = 8;

struct Game {
    const char* name;
    std::function<std::unique_ptr<surface::Form>(surface::Host&, surface::RandomSource&)> make;
};

const Game games[] = {
    {"directors", [](auto& host, auto& random) { return std::make_unique<directors::Frm_Directors>(host, random); }},
    {"gallix_board", [](auto& host, auto& random) { return std::make_unique<gallix_board::Form1>(host, random); }},
    {"gallix_frames", [](auto& host, auto& random) { return std::make_unique<gallix_frames::Form1>(host, random); }},
    {"gallix_words", [](auto& host, auto& random) { return std::make_unique<gallix_words::Form1>(host, random); }},
};

// One game's window as the desktop shows it, its load event not raised, so no file is read.
class GameWindow {
public:
    explicit GameWindow(const Game& game) : m_form(game.make(m_host, m_random)), m_presenter(*m_form) {
        m_presenter.show();
    }
    surface::Form& form() { return *m_form; }
    surface::qt::Presenter& presenter() { return m_presenter; }
    QWidget& widget(const Control& control) {
        QWidget* found = m_presenter.widget_of(control);
        EXPECT_NE(found, nullptr) << control.qualified_name();
        return *found;
    }

private:
    surface::testing::ScriptedHost m_host;
    surface::testing::ScriptedRandom m_random;
    std::unique_ptr<surface::Form> m_form;
    surface::qt::Presenter m_presenter;
};

int widest_line(const QFont& font, const QStringList& lines) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

class CaptionFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { surface::qt::ensure_offscreen_application(); }
};

TEST_F(CaptionFitTest, EveryButtonCaptionFitsItsButtonAtItsOwnSize) {
    for (const Game& game : games) {
        GameWindow window(game);
        int measured = 0;
        for (const Control* control : window.form().controls()) {
            if (control->kind() != ControlKind::CommandButton || control->caption().empty()) continue;
            SCOPED_TRACE(std::string(game.name) + " " + control->qualified_name());
            auto& button = static_cast<QPushButton&>(window.widget(*control));
            // The area the button lays its caption out in, as its paint takes it.
            QStyleOptionButton option;
            option.initFrom(&button);
            option.rect = button.rect();
            const QRect area = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
            const QString caption = surface::qt::caption_text(control->caption());
            const QFont font = surface::qt::to_qfont(control->font(), caption);
            // A caption too big for its button would be drawn smaller than the window asks.
            EXPECT_EQ(surface::qt::fitting_font(font, caption, area.width(), area.height()).pixelSize(),
                      font.pixelSize())
                << font.families().join(u',').toStdString();
            const QStringList lines = surface::qt::wrap_at_blanks(font, caption, area.width());
            EXPECT_LE(widest_line(font, lines), area.width() - 2 * button_clearance_px)
                << lines.join(u'|').toStdString();
            EXPECT_LE(static_cast<int>(lines.size()) * QFontMetrics(font).height(), area.height());
            ++measured;
        }
        EXPECT_GT(measured, 0) << game.name;
    }
}

TEST_F(CaptionFitTest, EveryLabelAndFrameCaptionFitsItsBox) {
    // The word game's only label is empty until a game starts.
    int measured = 0;
    for (const Game& game : games) {
        GameWindow window(game);
        for (const Control* control : window.form().controls()) {
            if (control->caption().empty()) continue;
            SCOPED_TRACE(std::string(game.name) + " " + control->qualified_name());
            const QString caption = surface::qt::caption_text(control->caption());
            const QFont font = surface::qt::to_qfont(control->font(), caption);
            const QWidget& widget = window.widget(*control);
            if (control->kind() == ControlKind::Label) {
                const auto& label = static_cast<const surface::Label&>(*control);
                const int border = label.border_style() == surface::BorderStyle::FixedSingle ? 1 : 0;
                const int width = widget.width() - 2 * border;
                const QStringList lines = surface::qt::wrap_at_blanks(font, caption, width);
                EXPECT_LE(widest_line(font, lines), width) << lines.join(u'|').toStdString();
                // Every line shows whole: none is cut off at the bottom of the label.
                EXPECT_LE(static_cast<int>(lines.size()) * QFontMetrics(font).height(), widget.height() - 2 * border)
                    << lines.join(u'|').toStdString();
                ++measured;
            } else if (control->kind() == ControlKind::Frame) {
                EXPECT_LE(QFontMetrics(font).horizontalAdvance(caption), widget.width() - 2 * frame_title_margin_px);
                ++measured;
            }
        }
    }
    EXPECT_GT(measured, 0);
}

TEST_F(CaptionFitTest, TheBoardsCreditsBreakWhereTheirBlanksPutThem) {
    GameWindow window(games[1]);
    const Control& credits = window.form().control("Label5");
    const QString caption = surface::qt::caption_text(credits.caption());
    const QWidget& widget = window.widget(credits);
    const QFont font = surface::qt::to_qfont(credits.font(), caption);
    const QStringList pieces{QStringLiteral("Made by Zemvrotas"), QStringLiteral("A.M:418362"),
                             QStringLiteral("13/01/2006"), QStringLiteral("Version 1.00")};
    QStringList lines = surface::qt::wrap_at_blanks(font, caption, widget.width());
    for (QString& line : lines) line = line.trimmed();
    EXPECT_EQ(lines.join(u'|').toStdString(), pieces.join(u'|').toStdString());

    // The rendering shows them so: four bands of ink down the label, none cut at the bottom, each
    // no wider than its own piece (the first stands four blanks in).
    const QImage image = surface::qt::render_window(window.presenter());
    const QRect box(widget.mapTo(&window.presenter().window(), QPoint(0, 0)), widget.size());
    std::vector<int> band_right;  // the rightmost ink of each band, from the label's left edge
    bool in_ink = false;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int right = -1;
        for (int x = box.left(); x <= box.right(); ++x)
            if (surface::qt::is_ink(image.pixelColor(x, y))) right = x - box.left();
        const bool ink = right >= 0;
        if (ink && !in_ink) band_right.push_back(right);
        if (ink) band_right.back() = std::max(band_right.back(), right);
        in_ink = ink;
    }
    ASSERT_EQ(band_right.size(), static_cast<std::size_t>(pieces.size()));
    EXPECT_FALSE(in_ink) << "the last line reaches the bottom of the label";
    const QFontMetrics metrics(font);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString shown = (i == 0 ? QStringLiteral("    ") : QString()) + pieces[i];
        // A glyph may reach a pixel or two past its advance.
        EXPECT_LE(band_right[static_cast<std::size_t>(i)], metrics.horizontalAdvance(shown) + 2) << shown.toStdString();
    }
}

}  // namespace
