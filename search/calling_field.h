#pragma once
// The marks a search list puts on the window that opened it while the list has the focus: the
// calling field black with white text, its arrow label showing "<", the party frame enlarged to
// make room for the list below it, and the receipt frame named after the list, its own caption
// kept meanwhile. The opener names its controls; the closing takes the marks off again.

#include <map>
#include <string>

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

// The receipt frames' own captions, each kept as a list shows its name in the frame's place. A
// frame's caption stays kept after the list closes, and a closing without a new opening gives it
// back again. The search window keeps them (SearchWindow::markCallingField).
using KeptFrameCaptions = std::map<const ui::Frame*, std::string>;

// The focus of the list: the marks above, the receipt frame's caption kept; a control the opener
// did not name is left alone.
void markCallingField(const CallingField& calling, KeptFrameCaptions& kept);
// The closing: arrow ">" hidden, normal colours, frame height back, receipt frame caption back
// from what was kept (none kept, or an empty one, leaves the caption).
void unmarkCallingField(const CallingField& calling, const KeptFrameCaptions& kept);

}  // namespace search
