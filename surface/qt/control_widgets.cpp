// Painting and syncing of the control widgets; clicks are passed on, never handled here.
#include "surface/qt/control_widgets.h"

#include <algorithm>
#include <optional>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <qdrawutil.h>

#include "surface/qt/accessibility.h"
#include "surface/qt/captions.h"
#include "surface/qt/fonts.h"
#include "surface/qt/painting.h"
#include "surface/qt/pictures.h"
#include "surface/qt/text_layout.h"
#include "surface/qt/theme.h"

namespace surface::qt {

namespace {

bool released_inside(const QWidget& widget, const QMouseEvent& event) {
    return event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint());
}

}  // namespace

void ControlView::sync() {
    QWidget& w = widget();
    const Bounds& bounds = m_control.bounds();
    const bool enabled = m_control.enabled();
    const bool visible = m_control.visible();
    // Most changes touch one property, and each of the toolkit's setters costs something even
    // when the value stays.
    const bool placed = m_placed.has_value();
    if (!placed || !(m_placed->bounds == bounds))
        if (const QRect geometry = to_px(bounds); w.geometry() != geometry) w.setGeometry(geometry);
    if (!placed || m_placed->enabled != enabled) w.setEnabled(enabled);
    if (!placed || m_placed->visible != visible) w.setVisible(visible);
    m_placed = Placement{bounds, enabled, visible};
    if (sync_look()) w.update();
}

bool ControlView::caption_renamed() {
    // Most changes a click makes leave the caption as it was.
    if (m_named_caption == m_control.caption()) return false;
    m_named_caption = m_control.caption();
    return true;
}

bool ControlView::look_renewed() {
    const unsigned revision = m_control.look_revision();
    if (m_seen_look == revision) return false;
    m_seen_look = revision;
    return true;
}

void ControlView::rename_accessible() {
    QWidget& w = widget();
    if (const QString name = accessible_name(m_control.caption()); w.accessibleName() != name) w.setAccessibleName(name);
}

ButtonWidget::ButtonWidget(const CommandButton& button, QWidget* parent)
    : QPushButton(parent), ControlView(button) {
    setFocusPolicy(Qt::StrongFocus);
    // Space on a focused button and mouse clicks both end up here.
    connect(this, &QPushButton::clicked, this, [this] { activate(); });
}

bool ButtonWidget::sync_look() {
    const auto& button = static_cast<const CommandButton&>(m_control);
    const bool renamed = caption_renamed();
    if (renamed) rename_accessible();
    // A letter's click disables it and changes nothing else: caption, font and colours are
    // applied again only when they changed, since each costs a font lookup or a palette.
    const bool renewed = look_renewed();
    if (!renamed && !renewed) return false;
    setText(QString::fromStdString(button.caption()));
    setFont(to_qfont(button.font(), text()));
    QPalette colours = palette();
    // A standard button always wears the system face; only a graphical one shows its own colour.
    const Colour face = button.style() == ButtonStyle::Graphical ? button.back_colour() : colours::button_face;
    colours.setColor(QPalette::Button, to_qcolor(face));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::ButtonText, to_qcolor(button.fore_colour()));
    setPalette(colours);
    return true;
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
    // Outside a dialog Qt's buttons ignore Enter; the classic desktop pressed the focused one.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        activate();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ButtonWidget::paintEvent(QPaintEvent* event) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style's one-pixel lines cost as much as the rest of a letter's repaint.
    if (!draw_classic_bevel(painter, option, *style())) painter.drawControl(QStyle::CE_PushButtonBevel, option);
    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    m_caption.fit(painter, font(), caption_text(m_control.caption()), area.size());
    // A neighbour that goes away repaints a sliver along the edge, where the caption never is.
    constexpr int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (event->region().intersects(m_caption.ink(area, flags))) draw_caption(painter, option, area, flags);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void ButtonWidget::draw_caption(QPainter& painter, const QStyleOptionButton& option, const QRect& area, int flags) {
    // What the style's drawItemText does with the caption, from the lines laid out already.
    const QStyle& look = *style();
    const bool enabled = isEnabled();
    if (!enabled && look.styleHint(QStyle::SH_DitherDisabledText)) {
        look.drawItemText(&painter, area, flags, option.palette, enabled, m_caption.lines(), QPalette::ButtonText);
        return;
    }
    const QPen given = painter.pen();
    painter.setPen(QPen(option.palette.brush(QPalette::ButtonText), given.widthF()));
    if (!enabled && look.styleHint(QStyle::SH_EtchDisabledText)) {
        const QPen pen = painter.pen();
        painter.setPen(option.palette.light().color());
        m_caption.draw(painter, area.adjusted(1, 1, 1, 1), flags);
        painter.setPen(pen);
    }
    m_caption.draw(painter, area, flags);
    painter.setPen(given);
}

LabelWidget::LabelWidget(const Label& label, QWidget* parent) : QWidget(parent), ControlView(label) {
    install_accessibility();
    setFocusPolicy(Qt::NoFocus);
}

bool LabelWidget::sync_look() {
    const auto& label = static_cast<const Label&>(m_control);
    const bool renamed = caption_renamed();
    if (renamed) announce_renamed(*this);
    const bool renewed = look_renewed();
    if (!renamed && !renewed) return false;
    // A label that fills its box hides whatever is under it, so a new caption need not repaint
    // the frame or the form's drawing beneath.
    if (const bool opaque = !label.transparent(); testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    return true;
}

void LabelWidget::paintEvent(QPaintEvent*) {
    const auto& label = static_cast<const Label&>(m_control);
    QPainter painter(this);
    QRect area = rect();
    if (!label.transparent()) painter.fillRect(area, to_qcolor(label.back_colour()));
    if (label.border_style() == BorderStyle::FixedSingle) {
        qDrawShadePanel(&painter, area, palette(), true, 1);
        area.adjust(1, 1, -1, -1);
    }
    int flags = Qt::AlignTop | Qt::TextShowMnemonic;
    switch (label.alignment()) {
    case Alignment::Left: flags |= Qt::AlignLeft; break;
    case Alignment::Right: flags |= Qt::AlignRight; break;
    case Alignment::Centre: flags |= Qt::AlignHCenter; break;
    }
    painter.setClipRect(area);
    const QString caption = caption_text(label.caption());
    painter.setFont(to_qfont(label.font(), caption));
    // A label of fixed size wraps at blanks, as the classic desktop did, whether or not word wrap
    // is on: word wrap only told an auto-sized label to grow downwards rather than sideways.
    m_caption.wrap(painter, caption, area.width());
    if (!isEnabled()) {
        // Disabled text is engraved: a light copy one pixel down and right under the grey one.
        painter.setPen(palette().color(QPalette::Light));
        m_caption.draw(painter, area.translated(1, 1), flags);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    } else {
        painter.setPen(to_qcolor(label.fore_colour()));
    }
    m_caption.draw(painter, area, flags);
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (released_inside(*this, *event)) activate();
}

FrameWidget::FrameWidget(const Frame& frame, QWidget* parent) : QGroupBox(parent), ControlView(frame) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

bool FrameWidget::sync_look() {
    const bool renamed = caption_renamed();
    if (renamed) rename_accessible();
    const bool renewed = look_renewed();
    if (!renamed && !renewed) return false;
    // The font first: a new title is measured at once, and in the old font that would be
    // loaded for nothing.
    const QString caption = QString::fromStdString(m_control.caption());
    setFont(to_qfont(m_control.font(), caption));
    setTitle(caption);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, to_qcolor(m_control.back_colour()));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::WindowText, to_qcolor(m_control.fore_colour()));
    setPalette(colours);
    return true;
}

void FrameWidget::paintEvent(QPaintEvent* event) {
    // A control inside the frame repaints a piece of it, and Qt has already filled that piece
    // with the frame's colour. Only the line along the edge and the title are left to draw, and
    // laying out the title costs more than all the rest, so a piece is given only what it reaches.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const FrameParts& parts = frame_parts(option);
    const QRegion& dirty = event->region();
    if (dirty.intersects(parts.title)) {
        QStylePainter painter(this);
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
        return;
    }
    if (!dirty.intersects(parts.line)) return;
    // What the style draws for the frame of a group box, without the gap it leaves for a title
    // that this piece does not reach.
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(option);
    frame.features = option.features;
    frame.lineWidth = option.lineWidth;
    frame.midLineWidth = option.midLineWidth;
    frame.rect = parts.frame;
    QStylePainter painter(this);
    painter.drawPrimitive(QStyle::PE_FrameGroupBox, frame);
}

const FrameWidget::FrameParts& FrameWidget::frame_parts(const QStyleOptionGroupBox& option) {
    if (m_parts.title_text != option.text || m_parts.font != font() || m_parts.size != size()) {
        m_parts.title_text = option.text;
        m_parts.font = font();
        m_parts.size = size();
        // The title's glyphs may reach a little past its rectangle.
        constexpr int overhang = 4;
        m_parts.title = style()
                            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this)
                            .adjusted(-overhang, -overhang, overhang, overhang);
        m_parts.frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
        // The line is two pixels wide inside the frame's rectangle; one more for safety.
        constexpr int line = 3;
        m_parts.line = QRegion(m_parts.frame) - QRegion(m_parts.frame.adjusted(line, line, -line, -line));
    }
    return m_parts;
}

PictureWidget::PictureWidget(const PictureBox& box, QWidget* parent) : QWidget(parent), ControlView(box) {
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted from the model, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Growth reported before this widget watched the box reached no one.
    box.surface().changes_taken();
    // A picture in view from the start is decoded beside the building and showing of the
    // window: in the first paint, the first frame would wait for it.
    if (const Image& image = box.picture(); !image.empty() && box.visible()) {
        m_decoded_from = image.data;
        m_decoded_size = image.size;
        m_decoding = std::async(std::launch::async, decode_picture, image);
    }
}

const QImage& PictureWidget::picture() {
    if (m_decoding.valid()) m_picture = m_decoding.get();
    const Image& image = static_cast<const PictureBox&>(m_control).picture();
    if (image.data != m_decoded_from || image.size != m_decoded_size) {
        m_decoded_from = image.data;
        m_decoded_size = image.size;
        m_picture = decode_picture(image);
    }
    return m_picture;
}

bool PictureWidget::sync_look() {
    // Its picture and its drawing come as drawing; only its colour and border come here.
    return look_renewed();
}

QRect PictureWidget::inner() const {
    const int border = to_px(static_cast<const PictureBox&>(m_control).border_twips());
    return rect().adjusted(border, border, -border, -border);
}

bool PictureWidget::note_drawing() {
    // A new picture changes no display list and so is painted whole.
    return m_damage.note(static_cast<const PictureBox&>(m_control).surface());
}

void PictureWidget::update_drawing() {
    if (!m_damage.pending()) return;
    const std::optional<QRegion> drawn = m_damage.take_update_area(static_cast<const PictureBox&>(m_control).surface());
    const QRect area = inner();
    if (!drawn) update();
    else if (!drawn->isEmpty()) update(drawn->translated(area.topLeft()) & area);
}

void PictureWidget::repaint_drawing() {
    const QRect area = inner();
    const std::optional<QRegion> drawn =
        m_damage.repaint_area(static_cast<const PictureBox&>(m_control).surface(), QRect(QPoint(0, 0), area.size()));
    if (!drawn) repaint();
    else if (!drawn->isEmpty()) repaint(drawn->translated(area.topLeft()) & area);
}

void PictureWidget::paintEvent(QPaintEvent* event) {
    const auto& box = static_cast<const PictureBox&>(m_control);
    QPainter painter(this);
    painter.fillRect(rect(), to_qcolor(box.back_colour()));
    const int border = to_px(box.border_twips());
    if (border > 0) qDrawWinPanel(&painter, rect(), palette(), true);
    const QRect inner = rect().adjusted(border, border, -border, -border);
    painter.setClipRect(inner);
    painter.translate(inner.topLeft());
    if (const QImage& image = picture(); !image.isNull()) painter.drawImage(QPoint(0, 0), image);
    paint_surface(painter, box.surface(), event->region().translated(-inner.topLeft()));
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (released_inside(*this, *event)) activate();
}

LineWidget::LineWidget(const LineShape& line, QWidget* parent) : QWidget(parent), ControlView(line) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineWidget::sync() {
    const auto& line = static_cast<const LineShape&>(m_control);
    if (look_renewed()) {
        const QPoint a(to_px(line.x1()), to_px(line.y1()));
        const QPoint b(to_px(line.x2()), to_px(line.y2()));
        const int margin = line.border_width() + 1;
        const QRect geometry = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                     QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
                                   .adjusted(-margin, -margin, margin, margin);
        if (geometry != this->geometry()) setGeometry(geometry);
        update();
    }
    if (m_shown != line.visible()) {
        m_shown = line.visible();
        setVisible(line.visible());
    }
}

void LineWidget::paintEvent(QPaintEvent*) {
    const auto& line = static_cast<const LineShape&>(m_control);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The ends are in the container's pixels; the widget starts at its own top-left corner.
    painter.translate(-pos());
    painter.setPen(classic_pen(to_qcolor(line.border_colour()), line.border_width()));
    painter.drawLine(QPoint(to_px(line.x1()), to_px(line.y1())), QPoint(to_px(line.x2()), to_px(line.y2())));
}

}  // namespace surface::qt
