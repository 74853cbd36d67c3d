// Recording and answering of modal boxes in tests.
#include "surface/testing/scripted_host.h"

namespace surface::testing {

// The box is recorded before the hook runs, so the hook already finds it in boxes(). It gets the
// local record, which stays valid even if another box makes the vector grow.
void ScriptedHost::message_box(const std::string& text, const std::string& title, MessageIcon icon) {
    BoxRecord record{BoxRecord::Kind::Message, text, title, icon, {}};
    m_boxes.push_back(record);
    if (on_box) on_box(record);
}

std::string ScriptedHost::input_box(const std::string& prompt, const std::string& title,
                                    const std::string& /*default_text*/) {
    BoxRecord record{BoxRecord::Kind::Input, prompt, title, MessageIcon::None, {}};
    // With no answer queued, the reply stays empty.
    if (!m_answers.empty()) {
        record.answer = m_answers.front();
        m_answers.pop_front();
    }
    m_boxes.push_back(record);
    if (on_box) on_box(record);
    return record.answer;
}

std::vector<BoxRecord> ScriptedHost::take_boxes() {
    // With three boxes recorded and one already taken, this copies the last two; boxes() still
    // holds all three.
    std::vector<BoxRecord> fresh(m_boxes.begin() + static_cast<long>(m_taken), m_boxes.end());
    m_taken = m_boxes.size();
    return fresh;
}

}  // namespace surface::testing
