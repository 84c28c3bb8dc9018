#pragma once
// What the report and invoice programs tell their user, and ask: in a box on the screen when the
// program has one, else on the error output (and nobody is asked). Texts in UTF-8.

#include <optional>
#include <string>

#include "platform/work_name.h"

namespace companions {

// Whether the program runs on a screen (not off screen); asked after its QApplication is made.
bool onScreen();
void tellUser(const std::string& text);
// What stood at a work name and went aside (platform/work_name.h); nothing for none.
void tellCleared(const std::optional<platform::WorkNameCleared>& cleared);
// Yes or no; nullopt without a screen.
std::optional<bool> askUser(const std::string& question);

}  // namespace companions
