/*
 * Holds the steps that windows opening a register list share when a row is picked or the list is
 * cancelled. They fill or restore the calling field, decide which field comes next, close the list
 * and then place the focus. The party and group picks end by starting a new product line, after
 * the list has been closed.
 */
#include "search/list_callers.h"

#include "core/entry_fields.h"
#include "core/item_index.h"
#include "core/till.h"
#include "search/calling_field.h"
#include "search/search_rows.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "ui/controls.h"

namespace search {

void closeRegisterList(core::Till& till) {
    searchWindow(till).poistun();
}

// A row without a no-break space is returned whole, since find then gives npos.
std::string rowNamePart(std::string_view row) {
    return std::string(row.substr(0, row.find(kNoBreakSpace)));
}

// Without enable the field's state is left alone; it is never disabled here.
void makeNext(ui::TextBox& field, bool enable) {
    if (enable) field.setEnabled(true);
    field.setTabIndex(0);
}

void notePickPending(core::Till& till) {
    // Only 0 is replaced, so a value already set by someone else survives.
    if (till.search.searchPickPending == 0) till.search.searchPickPending = -1;
}

// The focus is set after the list has closed, as closing does not move it to the field.
void giveFieldBack(core::Till& till, ui::TextBox& field, const std::string& typed, bool enable) {
    field.setText(typed);
    makeNext(field, enable);
    closeRegisterList(till);
    field.setFocus();
}

void giveCodeFieldBack(core::Till& till, ui::TextBox& code, CodeFieldReturn back) {
    core::enableEntryFields(till, 0);
    core::clearEntryFields(till);
    code.setText("");
    if (back == CodeFieldReturn::enabled) {
        code.setEnabled(true);
    } else {
        makeNext(code);
    }
    closeRegisterList(till);
    code.setFocus();
}

void startNewProductLine(core::Till& till, ui::TextBox& code, const CallingField& codeMarks) {
    code.setText("");
    // Looks up an empty code. The entry fields are cleared and reset only when holding the result
    // gives 0.
    if (core::holdFoundItem(till, core::findItemByCode(till, "")) == 0) {
        core::clearEntryFields(till);
        core::enableEntryFields(till, 0);
    }
    makeNext(code, true);
    searchWindow(till).unmarkCallingField(codeMarks);
}

void pickParty(core::Till& till, const std::string& row, ui::TextBox& party, ui::TextBox& code,
               const CallingField& codeMarks, const std::function<void()>& chosen) {
    const std::string name = rowNamePart(row);
    party.setText(name);
    // An empty row or one that starts with a no-break space gives no name. Then chosen is not
    // called; otherwise it runs while the list is still open and must hold a function, as calling
    // an empty one throws.
    if (name.empty()) {
        makeNext(party, true);
        closeRegisterList(till);
        party.setFocus();
    } else {
        makeNext(code, true);
        chosen();
        closeRegisterList(till);
    }
    startNewProductLine(till, code, codeMarks);
}

void pickGroup(core::Till& till, const std::string& row, ui::TextBox* group, ui::TextBox& next,
               ui::TextBox& code, const CallingField& codeMarks) {
    // The address search passes null because it has no group field to fill.
    if (group != nullptr) group->setText(rowNamePart(row));
    makeNext(next);
    closeRegisterList(till);
    next.setFocus();
    startNewProductLine(till, code, codeMarks);
}

RegisterListCaller groupListCaller(core::Till& till, const CallingField& calling,
                                   ui::TextBox& group, ui::TextBox& next, ui::TextBox& code,
                                   const CallingField& codeMarks) {
    RegisterListCaller caller;
    caller.field = calling;
    caller.preview = [&group](const std::string& row) { group.setText(rowNamePart(row)); };
    // codeMarks is copied because the callback runs after this function has returned. The text
    // boxes are held by reference and must outlive the caller record.
    caller.pick = [&till, &group, &next, &code, codeMarks](const std::string& row) {
        pickGroup(till, row, &group, next, code, codeMarks);
    };
    caller.cancel = [&till, &group](const std::string& typed) {
        giveFieldBack(till, group, typed);
    };
    return caller;
}

}  // namespace search
