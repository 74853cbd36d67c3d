// ScriptedHost: records every modal box and answers input boxes as a test script says.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "surface/forms/host.h"

namespace surface::testing {

struct BoxRecord {
    enum class Kind { Message, Input };
    Kind kind = Kind::Message;
    std::string text;  // the message, or the prompt of an input box
    std::string title;
    MessageIcon icon = MessageIcon::None;
    std::string answer;  // what an input box gave back
};

class ScriptedHost final : public Host {
public:
    void message_box(const std::string& text, const std::string& title, MessageIcon icon) override;
    std::string input_box(const std::string& prompt, const std::string& title,
                          const std::string& default_text) override;

    // The next input box gives this text back; with none queued it is cancelled.
    void answer_input(std::string text) { m_answers.push_back(std::move(text)); }
    // Called while each box is open, so a test can look at the window at that moment.
    std::function<void(const BoxRecord&)> on_box;

    const std::vector<BoxRecord>& boxes() const { return m_boxes; }
    // The boxes shown since the last call, which a test usually checks step by step.
    std::vector<BoxRecord> take_boxes();

private:
    std::vector<BoxRecord> m_boxes;
    std::size_t m_taken = 0;
    std::deque<std::string> m_answers;
};

}  // namespace surface::testing
