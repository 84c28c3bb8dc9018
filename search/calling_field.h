#pragma once
// The marks a search list puts on the window that opened it while the list has the focus: the
// calling field black with white text, its arrow label showing "<", the party frame enlarged to
// make room for the list below it, and the receipt frame named after the list, its own caption
// kept in its tag meanwhile. The opener names its controls; the closing takes the marks off again.

namespace ui {
class Control;
class Frame;
class Label;
}  // namespace ui

namespace search {

struct CallingField {
    ui::Control* field = nullptr;
    ui::Label* arrow = nullptr;
    ui::Control* enlargedFrame = nullptr;
    ui::Frame* receiptFrame = nullptr;
    // The receipt frame's caption while the list is open; nullptr leaves the caption as it is.
    const char* caption = nullptr;
};

// The focus of the list: the marks above; a control the opener did not name is left alone.
void markCallingField(const CallingField& calling);
// The closing: arrow ">" hidden, normal colours, frame height back, receipt frame caption back
// from its tag (an empty tag leaves the caption).
void unmarkCallingField(const CallingField& calling);

}  // namespace search
