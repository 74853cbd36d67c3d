// The widgets that show the model's controls; each reads its control and keeps nothing of the game.
#pragma once

#include <functional>
#include <future>
#include <optional>
#include <string>

#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRegion>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include "surface/forms/control.h"
#include "surface/qt/drawing_damage.h"
#include "surface/qt/text_layout.h"

namespace surface::qt {

// The presenter's handle on a control's widget, whatever its kind.
class ControlView {
public:
    explicit ControlView(const Control& control) : m_control(control) {}
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    const Control& control() const { return m_control; }
    virtual QWidget& widget() = 0;
    // Brings the widget in line with every property of its control. Only what changed since the
    // last sync is given to the widget, and the widget is painted again only when what it paints
    // itself changed: the toolkit repaints a widget that moves, shows or changes its enabled
    // state on its own.
    virtual void sync();

    // What a click (or Space/Enter) of the player on the widget does; set by the presenter.
    std::function<void()> on_activate;
    // Set while the presenter holds the view among those to sync once the handler returns.
    bool awaiting_sync = false;

protected:
    void activate() {
        if (on_activate) on_activate();
    }
    // Gives the widget what its kind shows of the control; true when what it paints changed.
    virtual bool sync_look() { return false; }
    // Whether the caption changed since the control was last named by it.
    bool caption_renamed();
    // Whether anything else of how the control is drawn changed since the last call.
    bool look_renewed();
    // Gives the widget its caption as its accessible name.
    void rename_accessible();
    const Control& m_control;

private:
    // Where the widget was placed, and whether it was enabled and shown, at the last sync.
    struct Placement {
        Bounds bounds;
        bool enabled;
        bool visible;
    };
    std::optional<Placement> m_placed;
    std::optional<std::string> m_named_caption;  // the caption the accessible name was made from
    std::optional<unsigned> m_seen_look;         // the control's look revision at the last sync
};

class ButtonWidget final : public QPushButton, public ControlView {
public:
    ButtonWidget(const CommandButton& button, QWidget* parent);
    QWidget& widget() override { return *this; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The style draws the bevel; the caption is laid out here, since a classic caption too long
    // for its button wraps onto further lines where QPushButton would cut it off.
    void paintEvent(QPaintEvent* event) override;
    bool sync_look() override;

private:
    void draw_caption(QPainter& painter, const QStyleOptionButton& option, const QRect& area, int flags);
    TextBlock m_caption;
};

// Painted rather than a QLabel: the text is never rich text and the fill, border and clipping
// follow the model exactly.
class LabelWidget final : public QWidget, public ControlView {
public:
    LabelWidget(const Label& label, QWidget* parent);
    QWidget& widget() override { return *this; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool sync_look() override;

private:
    TextBlock m_caption;
};

class FrameWidget final : public QGroupBox, public ControlView {
public:
    FrameWidget(const Frame& frame, QWidget* parent);
    QWidget& widget() override { return *this; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool sync_look() override;

private:
    // Where the style puts the title and the line, kept while the title, font and size stay.
    struct FrameParts {
        QString title_text;
        QFont font;
        QSize size;
        QRect title;   // with a margin for glyphs that reach past it
        QRect frame;   // the rectangle the line runs along
        QRegion line;  // the pixels the line can touch
    };
    const FrameParts& frame_parts(const QStyleOptionGroupBox& option);
    FrameParts m_parts;
};

class PictureWidget final : public QWidget, public ControlView {
public:
    PictureWidget(const PictureBox& box, QWidget* parent);
    QWidget& widget() override { return *this; }
    // The box's drawing changed; true when it had not changed since it was last handed over.
    bool note_drawing();
    // Hands over what changed since: painted again only where it did, as for the form's own drawing.
    void update_drawing();
    void repaint_drawing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool sync_look() override;

private:
    const QImage& picture();
    QRect inner() const;
    DrawingDamage m_damage;
    // The decoded picture, kept until the control is given other bytes.
    const unsigned char* m_decoded_from = nullptr;
    std::size_t m_decoded_size = 0;
    QImage m_picture;
    // The decoding of those bytes while the window is still being built, until the first paint.
    std::future<QImage> m_decoding;
};

// Covers only the line's own extent and lets clicks through to whatever lies beneath.
class LineWidget final : public QWidget, public ControlView {
public:
    LineWidget(const LineShape& line, QWidget* parent);
    QWidget& widget() override { return *this; }
    void sync() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<bool> m_shown;  // what the widget was last told of the line's visibility
};

}  // namespace surface::qt
