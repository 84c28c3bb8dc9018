/*
 * Carries out the layout and code-field steps the register windows share, on controls that those
 * windows own and pass in by reference. enterCode and leaveCode form a pair: the second undoes the
 * focus colours and the type-over state set by the first. openCodeList passes a caller, such as
 * the one codeListCaller builds, on to openFromField and returns when the list has closed.
 */
#include "search/register_frame.h"

#include <string>
#include <utility>

#include "core/entry_fields.h"
#include "core/installation_options.h"
#include "core/main_window.h"
#include "core/till.h"
#include "search/search_openers.h"
#include "search/search_state.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/placement.h"

namespace search {

namespace {

constexpr int kArrowBackColour = 11;
constexpr int kArrowForeColour = 0;

}  // namespace

void RegisterFrame::placeWindow() const {
    parts_.window.move(75, 90, 11535, 6825);
    parts_.fieldsFrame.setForeColor(core::frameCaptionColour(till_));
}

void RegisterFrame::designWindow(ui::Form& window) {
    core::attachToMainWindow(window);
    window.setTabWalks(false);
    window.setMinButton(false);
    window.setMaxButton(false);
}

void RegisterFrame::designArrow() const {
    parts_.arrow.setCaption(">");
    parts_.arrow.setVisible(false);
    parts_.arrow.setBackColor(*ui::qbColor(kArrowBackColour));
    parts_.arrow.setForeColor(*ui::qbColor(kArrowForeColour));
}

// The fields frame ends at 60 + 6180 = 6240, which leaves a gap of 60 before the receipt pane. The
// pane and the help frame both end at 11430, so a changed width must be carried over to the
// others.
void RegisterFrame::placeFrames(int frameHeight) const {
    parts_.fieldsFrame.move(60, 0, 6180, frameHeight);
    parts_.receiptFrame.move(6300, 0, 5130, frameHeight);
    parts_.helpFrame.move(60, frameHeight, 11370, 450);
    ui::place(parts_.helpLine, parts_.helpFrame, 60, 150, 11220, 255);
}

void RegisterFrame::designReceiptPicture(ui::PictureBox& picture) {
    picture.setEnabled(false);
    picture.setAutoRedraw(true);
    picture.setFontName("Courier New");
    picture.setFontSize(9.75);
}

void RegisterFrame::enterCode() const {
    // A pending pick means the focus is coming back from the list, and locking would undo the
    // pick. The mark is cleared right after, so the next entry locks the fields again.
    if (till_.search.searchPickPending == 0) fields_.enableEntryFields(till_, false);
    till_.search.searchPickPending = 0;
    core::colourForFocus(parts_.code, true);
    till_.replaceOnFirstKey = core::TypeOver::Entered;
}

void RegisterFrame::showCodeHelp(core::CodeFieldState state) const {
    core::showCodeFieldHelp(till_, state, parts_.name, help_.locked, help_.existing, help_.fresh);
}

void RegisterFrame::leaveCode() const {
    till_.replaceOnFirstKey = core::TypeOver::None;
    core::colourForFocus(parts_.code, false);
    parts_.arrow.setVisible(false);
}

void RegisterFrame::openCodeList(std::string_view kind, RegisterListCaller caller,
                                 std::optional<int> shift) const {
    // nullopt leaves the search kind in the till as it was. The code goes in as typed, because
    // openFromField cuts the trailing blanks.
    openFromField(till_, kind, std::nullopt, parts_.code.text(), std::move(caller), shift);
}

RegisterListCaller RegisterFrame::codeListCaller(const char* caption) const {
    RegisterListCaller caller;
    caller.field = {&parts_.code, &parts_.arrow, nullptr, &parts_.receiptFrame, caption};
    // The callback is kept beyond this call, so it captures the till and the code field instead of
    // this object; both must still exist when Esc is pressed.
    caller.cancel = [till = &till_, code = &parts_.code](const std::string&) {
        giveCodeFieldBack(*till, *code, CodeFieldReturn::firstInTabOrder);
    };
    return caller;
}

}  // namespace search
