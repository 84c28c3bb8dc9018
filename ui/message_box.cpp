/*
 * Splits message box styles into their parts and decides whether a box shows now or waits. show
 * either appends to the list that a HeldBoxes has hooked in or calls the virtual showNow.
 * HeldBoxes later replays its list through show, while the headless class records boxes and
 * answers from queues.
 */
#include "ui/message_box.h"

namespace ui {

int32_t buttonsOf(int32_t style) {
    return style & 0x7;
}
// Style 36 splits into icon 32 here and buttons 4 in buttonsOf.
int32_t iconOf(int32_t style) {
    return style & 0x70;
}
bool isSystemModal(int32_t style) {
    return (style & kSystemModal) != 0;
}

int defaultAnswer(int32_t style) {
    // Rows follow the button values; sets with fewer than three buttons repeat their last one, so
    // each index has an answer. Style 260 reads row 4, index 1: No.
    static const int kButtons[6][3] = {
        {kAnswerOk, kAnswerOk, kAnswerOk},           {kAnswerOk, kAnswerCancel, kAnswerCancel},
        {kAnswerAbort, kAnswerRetry, kAnswerIgnore}, {kAnswerYes, kAnswerNo, kAnswerCancel},
        {kAnswerYes, kAnswerNo, kAnswerNo},          {kAnswerRetry, kAnswerCancel, kAnswerCancel},
    };
    const int32_t buttons = buttonsOf(style);
    // The mask also lets 6 and 7 through, which have no row and take that of OK.
    const int row = buttons <= 5 ? buttons : 0;
    const int index = (style & kDefaultButton3) ? 2 : (style & kDefaultButton2) ? 1 : 0;
    return kButtons[row][index];
}

int MessageBoxes::show(const std::string& prompt, int32_t style, const std::string& title) {
    // Only a lone OK button has an answer known beforehand, so other boxes can't wait.
    if (held_ == nullptr || buttonsOf(style) != kOkOnly) return showNow(prompt, style, title);
    held_->push_back({prompt, style, title});
    return kAnswerOk;
}

HeldBoxes::~HeldBoxes() {
    // Compared with the count at construction, so a holder created during unwinding still shows
    // its boxes.
    if (std::uncaught_exceptions() == exceptionsAtStart_) showHeld();
}

void HeldBoxes::showHeld() {
    std::vector<MessageBoxes::Held> held;
    // Emptied before showing, so a box kept again meanwhile doesn't change the vector being
    // walked.
    held.swap(held_);
    for (const MessageBoxes::Held& box : held) boxes_.show(box.prompt, box.style, box.title);
}

int HeadlessMessageBoxes::showNow(const std::string& prompt, int32_t style,
                                  const std::string& title) {
    shown_.push_back(ShownBox{prompt, title, style, pendingBeep_});
    pendingBeep_ = false;
    // Runs before the queue is looked at, so the callback can still queue this box's answer.
    if (onShow) onShow(shown_.back());
    if (answers_.empty()) return defaultAnswer(style);
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::string> HeadlessMessageBoxes::input(const std::string& prompt,
                                                       const std::string& title,
                                                       const std::string& initial) {
    shown_.push_back(ShownBox{prompt, title, 0, false});
    // Without a queued text the initial one counts as accepted; a queued nullopt acts as cancel.
    if (inputs_.empty()) return initial;
    auto text = std::move(inputs_.front());
    inputs_.pop_front();
    return text;
}

void HeadlessMessageBoxes::beep() {
    ++beeps_;
    pendingBeep_ = true;
}

void HeadlessMessageBoxes::clear() {
    shown_.clear();
    answers_.clear();
    inputs_.clear();
    beeps_ = 0;
    pendingBeep_ = false;
}

}  // namespace ui
