// Message and input boxes as application-modal dialogs: the window takes no click while one is open.
#include "surface/qt/qt_host.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QValidator>

#include <algorithm>

namespace surface::qt {

namespace {

QString box_text(const std::string& text) {
    // The model joins the lines of a prompt with CR LF; a label breaks lines at LF alone.
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// Unicode's mandatory line breaks: LF, VT, FF, CR, NEL, and the line and paragraph separators.
bool is_line_break(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Keeps the text line of an input box to one line, as the classic single-line field did: a line
// break in text pasted, dropped or composed into it ends that text there, and what stood after
// the cursor stays. The line edit itself keeps line breaks as they come.
class SingleLine final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        const auto cut = std::find_if(input.cbegin(), input.cend(), is_line_break) - input.cbegin();
        if (cut == input.size()) return Acceptable;
        // The text held no break before this change, so from the first break on to the cursor,
        // which stands after what came in, all of it is new; a break beyond the cursor goes too.
        qsizetype resume = std::max<qsizetype>(pos, cut + 1);
        const auto last = input.crend() - std::find_if(input.crbegin(), input.crend(), is_line_break);
        resume = std::max<qsizetype>(resume, last);
        input.remove(cut, resume - cut);
        pos = static_cast<int>(cut);
        return Acceptable;
    }
};

}  // namespace

QWidget* QtHost::owner() const { return m_parent && m_parent->isVisible() ? m_parent.data() : nullptr; }

void QtHost::message_box(const std::string& text, const std::string& title, MessageIcon icon) {
    QMessageBox box(owner());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QString::fromStdString(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(box_text(text));
    box.setIcon(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

std::string QtHost::input_box(const std::string& prompt, const std::string& title,
                              const std::string& default_text) {
    QDialog dialog(owner());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(QString::fromStdString(title));

    auto* prompt_label = new QLabel(box_text(prompt), &dialog);
    prompt_label->setTextFormat(Qt::PlainText);
    prompt_label->setWordWrap(true);
    prompt_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* edit = new QLineEdit(&dialog);
    edit->setValidator(new SingleLine(edit));
    edit->setText(QString::fromStdString(default_text));
    edit->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // The classic layout: the prompt beside the buttons, the text line across the bottom.
    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(prompt_label, 0, 0);
    layout->addWidget(buttons, 0, 1, Qt::AlignTop);
    layout->addWidget(edit, 1, 0, 1, 2);
    layout->setColumnMinimumWidth(0, 260);
    layout->setRowMinimumHeight(0, 80);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edit->setFocus();

    if (dialog.exec() != QDialog::Accepted) return {};
    return edit->text().toStdString();
}

}  // namespace surface::qt
