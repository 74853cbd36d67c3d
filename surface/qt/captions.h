// Captions as the model keeps them, turned into what the painter and a screen reader take.
#pragma once

#include <string>

#include <QString>

namespace surface::qt {

// Captions keep the classic CR LF line breaks; the painter wants plain LF.
QString caption_text(const std::string& caption);

// What a screen reader says for a control: its caption on one line.
QString accessible_name(const std::string& caption);

}  // namespace surface::qt
