// Message and input boxes as the page's modal dialogs: the program waits until the player answers.
#pragma once

#include <functional>
#include <string>

#include "surface/forms/host.h"

namespace surface::web {

class WebHost final : public Host {
public:
    void message_box(const std::string& text, const std::string& title, MessageIcon icon) override;
    std::string input_box(const std::string& prompt, const std::string& title,
                          const std::string& default_text) override;

    // Runs before a box opens, so that the page shows what the handler did until then.
    std::function<void()> before_box;
};

// A box's text as the page shows it: the model's CR LF and lone CR as line feeds.
std::string box_text(const std::string& text);

}  // namespace surface::web
