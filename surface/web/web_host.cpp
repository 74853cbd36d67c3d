// The boxes as <dialog> elements opened modally by the browser edge, which the handler waits on.
#include "surface/web/web_host.h"

#include <cstdlib>

#include "surface/web/browser.h"

namespace surface::web {

std::string box_text(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            shown += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            // A lone CR becomes a line feed; the CR of a CR LF is dropped and its LF copied on the
            // next pass, so "a\r\nb\rc" comes out as "a\nb\nc".
            shown += '\n';
        }
    }
    return shown;
}

void WebHost::message_box(const std::string& text, const std::string& title, MessageIcon icon) {
    // Must precede the call that waits, or the storage lock would stay held until the player
    // answers.
    if (before_box) before_box();
    gx_message_box(title.c_str(), box_text(text).c_str(), icon == MessageIcon::Stop ? 1 : 0);
}

std::string WebHost::input_box(const std::string& prompt, const std::string& title, const std::string& default_text) {
    if (before_box) before_box();
    char* typed = gx_input_box(box_text(prompt).c_str(), title.c_str(), default_text.c_str());
    // A null result reads as an empty answer, so callers cannot tell the two apart.
    std::string answer = typed ? typed : "";
    // The buffer is ours to free, once copied; free accepts null.
    std::free(typed);
    return answer;
}

}  // namespace surface::web
