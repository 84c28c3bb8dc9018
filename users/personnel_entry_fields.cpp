// The personnel window's entry fields (core/entry_fields.h): the person's fields below its code.

#include "core/entry_fields.h"
#include "users/personnel_window.h"

namespace users {

// Leaves the code alone, so a code just typed for a new person survives.
void PersonnelWindow::clearEntryFields(core::Till&) {
    TNIMI5.setText("");
    sala.setText("");
    for (ui::CheckBox& right : heopt) right.setValue(ui::kUnchecked);
}

void PersonnelWindow::enableEntryFields(core::Till& till, bool unlock) {
    sala.setEnabled(unlock);
    TNIMI5.setEnabled(unlock);
    // Set before the code is emptied below, because the code field's change handler reads it.
    codeState = core::codeFieldState(unlock);
    if (!unlock) {
        for (ui::TextBox* field : {&Tkoodi5, &TNIMI5, &sala}) field->setText("");
    }
    for (ui::CheckBox& right : heopt) {
        if (!unlock) right.setValue(ui::kUnchecked);
        right.setEnabled(unlock);
    }
    // While a list has the focus, the code's help line must not replace what is shown.
    if (core::listHasFocus(till)) return;
    frame_.showCodeHelp(codeState);
}

}  // namespace users
