// The limit boxes pvc(0) to pvc(9) of the report window and the search field haku beside them.
// A box of items is ticked by choosing its items, from the search window's limit list or typed
// into haku; a box left without a chosen item unticks itself when the next box gets the focus.
// Box 9 opens the row conditions (cdreh) or the voucher chooser (cdtos) by the definition's mode.

#include <string>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/item_index.h"
#include "core/key_register.h"
#include "core/program_frame.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"
#include "reports/pick_keys.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/row_conditions_dialog.h"
#include "reports/voucher_chooser.h"
#include "search/calling_field.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "ui/application.h"
#include "ui/key_codes.h"

namespace reports {

namespace {

constexpr int16_t kHelpLimits = 40;
constexpr int16_t kHelpSearchField = 130;
constexpr int kSearchArrow = 0;
// The search field and its arrow lie over the box's right part, a little higher than the box.
constexpr int kAboveBox = 35;
constexpr int kIntoBox = 1500;
constexpr int kSearchFieldWidth = 1260;
constexpr int kArrowWidth = 255;

// A chosen item's key starts with the letter of its box, so one match is enough. Empty keys are
// passed over because front() needs a character.
bool hasKeyOf(const core::Till& till, char letter) {
    for (const std::string& key : till.reportEngine.limitSelection.keys()) {
        if (!key.empty() && key.front() == letter) return true;
    }
    return false;
}

}  // namespace

// The handlers hold this window's address, so it must not move while they are set. The arrow's
// click brings no shift state of its own and passes on the one last stored.
void ReportWindow::wireLimitBoxes() {
    haku.onGotFocus = [this] { hakuGotFocus(); };
    haku.onLostFocus = [this] { leaveHaku(); };
    haku.onKeyDown = [this](int& keyCode, int& shift) { hakuKeyDown(keyCode, shift); };
    haku.onKeyPress = [this](int& keyAscii) { hakuKeyPress(keyAscii); };
    Nuoli[kSearchArrow].onClick = [this] { openLimitSearch(till_.search.searchShiftState); };
}

// Sets a tick while limitBoxClick is held off by quietBoxes_. The old flag is put back rather than
// cleared, so a call made inside another quiet stretch does not end it early.
void ReportWindow::setLimitBoxQuietly(int box, int value) {
    const bool was = quietBoxes_;
    quietBoxes_ = true;
    pvc[box].setValue(value);
    quietBoxes_ = was;
}

void ReportWindow::limitBoxGotFocus(int box) {
    core::Till& till = till_;
    // Opens the name field again, which takeMarks closes while limits are being chosen.
    akoodi3.setEnabled(true);
    lehframe.setForeColor(core::frameCaptionColour(till));
    lpkframe.setForeColor(*ui::qbColor(1));
    lpvframe.setForeColor(*ui::qbColor(1));
    till.search.searchFieldText.clear();
    search::releaseLimitList(till);
    // Ends the stretch begun by hakuGotFocus or a pick key, during which limitBoxClick ignores
    // clicks.
    limitSearchBusy_ = false;
    core::showFieldHelp(till, kHelpLimits);
    rapyht(till, 99);
    // A box of items means something only while one of its items is chosen.
    for (int other = 0; other < engine::kItemLimitBoxes; ++other) {
        if (!hasKeyOf(till, engine::limitBoxLetter(other)))
            setLimitBoxQuietly(other, ui::kUnchecked);
    }
    till.replaceOnFirstKey = core::TypeOver::Entered;
    // Read after the loop above, which may just have unticked this very box.
    if (pvc[box].value() != ui::kUnchecked) rapyht(till, static_cast<int16_t>(box));
    rapnayta(till);
}

// Setting keyCode to 0 uses the key up here. A key left as it is goes on to the check box's own
// handling.
void ReportWindow::limitBoxKeyDown(int box, int& keyCode, int shift) {
    const int key = keyCode;
    if (key == ui::kKeyReturn) {
        keyCode = 0;
        focusNextLimitStop(till_, box);
        return;
    }
    // Space toggles as in any check box; Tab moves on; the modifiers only modify.
    if (key == ui::kKeySpace || key == ui::kKeyTab || isModifier(key)) return;
    keyCode = 0;
    if (key == ui::kKeyUp) return;
    if (isPickKey(key) && box < engine::kItemLimitBoxes) {
        till_.search.searchShiftState = static_cast<int16_t>(shift);
        search::claimLimitList(till_, box);
        // Ticked quietly, because limitBoxClick would otherwise bring up haku and give it the
        // focus, while this path goes straight to the list.
        setLimitBoxQuietly(box, ui::kChecked);
        placeBesideBox(box);
        Nuoli[kSearchArrow].setVisible(true);
        limitSearchBusy_ = true;
        till_.search.searchKind = std::string(1, engine::limitBoxLetter(box));
        openLimitList();
        return;
    }
    // Any other key flips the tick, and not quietly, so limitBoxClick can follow it up.
    pvc[box].setValue(pvc[box].value() == ui::kUnchecked ? ui::kChecked : ui::kUnchecked);
}

void ReportWindow::limitBoxClick(int box) {
    core::Till& till = till_;
    // Ticks set by the program, clicks during a limit search and disabled boxes all stop here,
    // before any state changes.
    if (quietBoxes_ || limitSearchBusy_ || !pvc[box].enabled()) return;
    rapyht(till, 99);
    // haku serves several boxes and learns from this letter which one it works for. The row box
    // has no items and leaves the letter alone.
    if (box < engine::kItemLimitBoxes) searchLetter_ = engine::limitBoxLetter(box);
    if (box == kRowBox) {
        openRowDetails();
        pvc[kRowBox].setFocus();
    }
    // The focus coming back may have drawn the block already.
    rapyht(till, 99);
    // The box's value is read again here because the dialog has run since the click.
    if (pvc[box].value() != ui::kUnchecked) rapyht(till, static_cast<int16_t>(box));
    rapnayta(till);
    // The row conditions have their own windows, so the search field and its arrow are not for
    // this box.
    if (box == kRowBox) return;
    if (pvc[box].value() != ui::kUnchecked) {
        placeBesideBox(box);
        Nuoli[kSearchArrow].setVisible(true);
        haku.setVisible(true);
        // The list is claimed for this box before the focus moves on to haku.
        search::claimLimitList(till, box);
        haku.setFocus();
    } else {
        haku.setVisible(false);
        Nuoli[kSearchArrow].setVisible(false);
    }
}

// Modes 1 to 3 lead to the row conditions, the others to the voucher chooser. The dialog is
// prepared even when the box has just been unticked, but either window is shown just for a ticked
// box.
void ReportWindow::openRowDetails() {
    core::Till& till = till_;
    const int16_t mode = till.reports.rowDetailMode;
    if (mode >= 1 && mode <= 3) {
        auto& dialog = app().form<RowConditionsDialog>(till);
        dialog.prepare(mode);
        if (pvc[kRowBox].value() != ui::kUnchecked) dialog.showModal();
        return;
    }
    auto& chooser = app().form<VoucherChooser>(till);
    if (mode == kVoucherMode) chooser.initi();
    // initi runs for kVoucherMode alone, while higher modes show the chooser without it. Modes
    // below it show nothing.
    if (mode >= kVoucherMode && pvc[kRowBox].value() != ui::kUnchecked) chooser.showModal();
}

// For a box at left 200 and top 1000, haku goes to 1700 and 965, and the arrow follows at 2960,
// right at the field's edge. Heights stay as they are.
void ReportWindow::placeBesideBox(int box) {
    const ui::CheckBox& at = pvc[box];
    const int left = at.left() + kIntoBox;
    const int top = at.top() - kAboveBox;
    haku.move(left, top, kSearchFieldWidth, haku.height());
    Nuoli[kSearchArrow].move(left + kSearchFieldWidth, top, kArrowWidth,
                             Nuoli[kSearchArrow].height());
}

// A result below 0 means that the letter belongs to no box. Callers must test for it before using
// it as an index into pvc.
int ReportWindow::hakuBox() const {
    return engine::limitBoxOfLetter(searchLetter_);
}

void ReportWindow::hakuGotFocus() {
    core::Till& till = till_;
    limitSearchBusy_ = true;
    haku.setText("");
    haku.setBackColor(ui::kBlack);
    haku.setForeColor(ui::kWhite);
    till.replaceOnFirstKey = core::TypeOver::Entered;
    core::showFieldHelp(till, kHelpSearchField);
    rapyht(till, 99);
    rapyht(till, static_cast<int16_t>(hakuBox()));
    rapnayta(till);
}

// The arrow stays visible and the text is kept, so a click on the arrow can still pass the typed
// text to the search. backToBox and limitBoxClick hide the arrow.
void ReportWindow::leaveHaku() {
    haku.setVisible(false);
    haku.setBackColor(ui::kWhite);
    haku.setForeColor(ui::kBlack);
}

// Setting the code to 0 drops the character. Return and Escape have had their effect in
// hakuKeyDown and must not reach the text as well.
void ReportWindow::hakuKeyPress(int& keyAscii) {
    switch (keyAscii) {
        case 0:
        case ',':
        case ';':
        case '<':
        case '>':
        case ui::kKeyReturn:
        case ui::kKeyEscape:
            keyAscii = 0;
            return;
        default:
            break;
    }
    // Codes up to 64 hold digits and signs and pass unchanged. Characters above 127 can arrive as
    // negative numbers, and the cast through unsigned char returns them as 128 to 255.
    if (keyAscii > 64 || keyAscii < 0) {
        keyAscii = static_cast<unsigned char>(
            platform::upperCase(std::string(1, static_cast<char>(keyAscii))).front());
    }
}

void ReportWindow::hakuKeyDown(int& keyCode, int shift) {
    const int box = hakuBox();
    const auto backToBox = [this, box] {
        Nuoli[kSearchArrow].setVisible(false);
        if (box >= 0) pvc[box].setFocus();
    };
    // Comes before the switch, so a key accepted here is neither used up nor allowed to replace
    // the text.
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyReturn:
            keyCode = 0;
            // Return on an empty field goes back to the box. With text it toggles the item and
            // stays, so several codes can be entered in a row.
            if (platform::trim(haku.text()).empty()) {
                backToBox();
            } else {
                toggleTypedItem();
            }
            return;
        case ui::kKeyEscape:
        case ui::kKeyUp:
        case ui::kKeyDown:
            keyCode = 0;
            backToBox();
            return;
        default:
            if (isPickKey(keyCode)) {
                keyCode = 0;
                openLimitSearch(shift);
                return;
            }
            // Shift or another modifier pressed alone must not count as the first key, which would
            // replace the content before a character is typed.
            if (!isModifier(keyCode)) core::typeOver(till_, haku);
    }
}

// A code typed into the search field chooses its item, or takes it away when it was chosen. A
// code that names nothing changes nothing and stays for mending.
void ReportWindow::toggleTypedItem() {
    core::Till& till = till_;
    const int box = hakuBox();
    if (box < 0) return;
    const char letter = engine::limitBoxLetter(box);
    const std::string code = platform::trim(haku.text());
    std::string key;
    // A product's key is made from the typed code, as "T" and "ABC" give "TABC". The other kinds
    // are looked up with their letter in front, and their key is made from the record number that
    // the lookup leaves in keyProbe, so the lookup has to come first.
    if (letter == 'T') {
        if (core::findItemByCode(till, code).found()) key = "T" + code;
    } else if (core::findKeyIndexPosition(till, std::string(1, letter) + code) > 0) {
        key = engine::limitKey(letter, till.keyProbe.recordNumber);
    }
    if (key.empty()) return;
    // rlux answers "X" for a key that is already chosen, so typing the same code twice restores
    // the selection.
    if (engine::rlux(till, key) == "X") {
        till.reportEngine.limitSelection.remove(key);
    } else {
        till.reportEngine.limitSelection.add(key);
    }
    rapyht(till, 99);
    rapyht(till, static_cast<int16_t>(box));
    rapnayta(till);
    haku.setText("");
}

void ReportWindow::openLimitSearch(int shift) {
    core::Till& till = till_;
    const int box = hakuBox();
    if (box < 0) return;
    till.search.searchShiftState = static_cast<int16_t>(shift);
    till.search.searchKind = std::string(1, engine::limitBoxLetter(box));
    // What was typed so far goes along as the search text, where a pick key pressed on the box
    // itself opens the list with none from haku.
    till.search.searchFieldText = platform::trim(haku.text());
    openLimitList();
}

void ReportWindow::openLimitList() {
    // The caller is handed over before the list opens, so that its callbacks are in place once
    // rows are shown and marked.
    search::searchWindow(till_).openedFrom(limitListCaller());
    core::programFrame(till_).openSearchList(till_, till_.search.searchKind);
}

// Bundles what the search window needs to act for this window. The callbacks hold this window's
// address, so the window must outlive the caller's use.
search::LimitListCaller ReportWindow::limitListCaller() {
    constexpr int16_t kReportLimitHelp = 35;
    search::LimitListCaller caller;
    caller.field = {nullptr, &Nuoli[0], nullptr, &piFrame, "Rajaushaku"};
    caller.help = kReportLimitHelp;
    // The first character of rlux's answer serves as the row's mark, so that answer must not be
    // empty.
    caller.chosen = [this](const std::string& key) { return engine::rlux(till_, key).front(); };
    // The name field stays closed while the limits are being chosen.
    caller.takeMarks = [this] {
        rapyht(till_, -1);
        search::searchWindow(till_).unmarkCallingField({nullptr, &Nuoli[0], nullptr, &piFrame});
        akoodi3.setEnabled(false);
    };
    caller.limitBox = [this](int box) -> ui::Control* {
        // Gives null for a number without a box, so that pvc is not indexed outside its controls.
        return pvc.contains(box) ? &pvc[box] : nullptr;
    };
    return caller;
}

}  // namespace reports
