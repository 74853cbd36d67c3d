// QtHost: the desktop's modal boxes for the model, shown over the program's window.
#pragma once

#include <QPointer>
#include <QWidget>

#include "surface/forms/host.h"

namespace surface::qt {

class QtHost final : public Host {
public:
    // The window the boxes belong to; while it is hidden (during the load event) they stand alone.
    void set_parent(QWidget* parent) { m_parent = parent; }

    void message_box(const std::string& text, const std::string& title, MessageIcon icon) override;
    std::string input_box(const std::string& prompt, const std::string& title,
                          const std::string& default_text) override;

private:
    QWidget* owner() const;
    QPointer<QWidget> m_parent;
};

}  // namespace surface::qt
