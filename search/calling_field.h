#pragma once
// The field a register list was opened from, by the module in front and the kind letter: the
// window, the field that receives the pick, the arrow label beside it, the frame that grows while
// the list hangs below it and the caption the window's receipt frame shows meanwhile. The focus of
// the list puts these marks on and the closing takes them off again.

#include <string_view>

namespace core {
struct Till;
}
namespace ui {
class Control;
class TextBox;
}  // namespace ui

namespace search {

struct CallingField {
    const char* form = nullptr;  // nullptr: the module opens no register list
    const char* field = nullptr;
    int fieldIndex = -1;
    int arrow = -1;  // index of the arrow label Nuoli; -1 none
    const char* enlargedFrame = nullptr;
    const char* caption = nullptr;  // of the receipt frame while the list is open
};

CallingField callingFieldOf(char module, std::string_view kind);

// A control of a window of the run by name; nullptr when the window was never created or has no
// such control.
ui::Control* controlOf(const core::Till& till, const char* form, const char* name, int index = -1);
ui::TextBox* textBoxOf(const core::Till& till, const char* form, const char* name, int index = -1);

// The focus of the list: calling field black with white text, arrow "<" shown, frame enlarged,
// the receipt frame's caption kept in its tag and the list's caption shown.
void markCallingField(const core::Till& till, const CallingField& calling);
// The closing: arrow ">" hidden, normal colours, frame height back, receipt frame caption back.
void unmarkCallingField(const core::Till& till, const CallingField& calling);

}  // namespace search
