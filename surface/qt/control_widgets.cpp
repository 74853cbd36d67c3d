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
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <qdrawutil.h>

#include "surface/qt/fonts.h"
#include "surface/qt/painting.h"
#include "surface/qt/pictures.h"
#include "surface/qt/text_layout.h"
#include "surface/qt/theme.h"

namespace surface::qt {

namespace {

QString caption_text(const std::string& caption) {
    // Captions keep the classic CR LF line breaks; the painter wants plain LF.
    QString text = QString::fromStdString(caption);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// What a screen reader says for a control: its caption on one line.
QString accessible_name(const std::string& caption) {
    QString name = caption_text(caption);
    name.replace(u'\n', u' ');
    return name;
}

bool released_inside(const QWidget& widget, const QMouseEvent& event) {
    return event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint());
}

}  // namespace

void ControlView::sync() {
    QWidget& w = widget();
    w.setGeometry(to_px(m_control.bounds()));
    w.setEnabled(m_control.enabled());
    w.setVisible(m_control.visible());
    switch (m_control.kind()) {
    case ControlKind::CommandButton:
    case ControlKind::Label:
    case ControlKind::Frame:
        if (const QString name = accessible_name(m_control.caption()); w.accessibleName() != name)
            w.setAccessibleName(name);
        break;
    default:
        break;
    }
    w.update();
}

ButtonWidget::ButtonWidget(const CommandButton& button, QWidget* parent)
    : QPushButton(parent), ControlView(button) {
    setFocusPolicy(Qt::StrongFocus);
    // Space on a focused button and mouse clicks both end up here.
    connect(this, &QPushButton::clicked, this, [this] { activate(); });
}

void ButtonWidget::sync() {
    const auto& button = static_cast<const CommandButton&>(m_control);
    ControlView::sync();
    setText(QString::fromStdString(button.caption()));
    setFont(to_qfont(button.font(), text()));
    QPalette colours = palette();
    // A standard button always wears the system face; only a graphical one shows its own colour.
    const Colour face = button.style() == ButtonStyle::Graphical ? button.back_colour() : colours::button_face;
    colours.setColor(QPalette::Button, to_qcolor(face));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::ButtonText, to_qcolor(button.fore_colour()));
    setPalette(colours);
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

void ButtonWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    const QString caption = caption_text(m_control.caption());
    painter.setFont(fitting_font(font(), caption, area.width(), area.height()));
    style()->drawItemText(&painter, area, Qt::AlignCenter | Qt::TextShowMnemonic, option.palette, isEnabled(),
                          wrap_at_blanks(painter.font(), caption, area.width()).join(u'\n'), QPalette::ButtonText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

LabelWidget::LabelWidget(const Label& label, QWidget* parent) : QWidget(parent), ControlView(label) {
    setFocusPolicy(Qt::NoFocus);
}

void LabelWidget::sync() {
    ControlView::sync();
    // A label that fills its box hides whatever is under it, so a new caption need not repaint
    // the frame or the form's drawing beneath.
    setAttribute(Qt::WA_OpaquePaintEvent, !static_cast<const Label&>(m_control).transparent());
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
    painter.setFont(to_qfont(label.font(), caption_text(label.caption())));
    // A label of fixed size wraps at blanks, as the classic desktop did, whether or not word wrap
    // is on: word wrap only told an auto-sized label to grow downwards rather than sideways.
    const QString text = wrap_at_blanks(painter.font(), caption_text(label.caption()), area.width()).join(u'\n');
    if (!isEnabled()) {
        // Disabled text is engraved: a light copy one pixel down and right under the grey one.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(area.translated(1, 1), flags, text);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    } else {
        painter.setPen(to_qcolor(label.fore_colour()));
    }
    painter.drawText(area, flags, text);
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (released_inside(*this, *event)) activate();
}

FrameWidget::FrameWidget(const Frame& frame, QWidget* parent) : QGroupBox(parent), ControlView(frame) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void FrameWidget::sync() {
    ControlView::sync();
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
}

void FrameWidget::paintEvent(QPaintEvent* event) {
    // A control inside the frame repaints a piece of it; laying out the title for a piece that
    // cannot reach it costs more than the rest of the frame. The style leaves the frame's line
    // open only inside the title's rectangle, so everywhere else the pixels are the same.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect title = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    constexpr int overhang = 4;
    if (!event->region().intersects(title.adjusted(-overhang, -overhang, overhang, overhang)))
        option.subControls &= ~QStyle::SC_GroupBoxLabel;
    QStylePainter painter(this);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

PictureWidget::PictureWidget(const PictureBox& box, QWidget* parent) : QWidget(parent), ControlView(box) {
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted from the model, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage& PictureWidget::picture() {
    const Image& image = static_cast<const PictureBox&>(m_control).picture();
    if (image.data != m_decoded_from || image.size != m_decoded_size) {
        m_decoded_from = image.data;
        m_decoded_size = image.size;
        m_picture = decode_picture(image);
    }
    return m_picture;
}

QRect PictureWidget::inner() const {
    const int border = to_px(static_cast<const PictureBox&>(m_control).border_twips());
    return rect().adjusted(border, border, -border, -border);
}

void PictureWidget::update_drawing() {
    // A new picture changes no display list and so is painted whole.
    const QRect area = inner();
    const std::optional<QRegion> drawn =
        m_damage.update_area(static_cast<const PictureBox&>(m_control).surface(), QRect(QPoint(0, 0), area.size()));
    if (drawn) update(drawn->translated(area.topLeft()) & area);
    else update();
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
    const QPoint a(to_px(line.x1()), to_px(line.y1()));
    const QPoint b(to_px(line.x2()), to_px(line.y2()));
    const int margin = line.border_width() + 1;
    setGeometry(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                      QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
                    .adjusted(-margin, -margin, margin, margin));
    setVisible(line.visible());
    update();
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
