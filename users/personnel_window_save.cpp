// The personnel register's save: the person shown, stored in a bracket of its own and told as
// what the disk holds when a file fails (core/told_change.h).

#include <string>
#include <vector>

#include "core/kassa_window.h"
#include "core/messages.h"
#include "core/till.h"
#include "core/told_change.h"
#include "devices/kassa_slip_view.h"
#include "platform/text.h"
#include "ui/controls.h"
#include "users/person_record.h"
#include "users/person_save.h"
#include "users/personnel_window.h"

namespace users {

using namespace platform::literals;

namespace {

// What a save changes in the windows and the till's memory before its commit: the slip's header
// and time in the Kassa window's list, and the person and its find state held.
struct PersonKeptBeforeSave {
    std::vector<std::string> kassaLines;
    PersonRecord person;
    int16_t foundState = 0;
};

PersonKeptBeforeSave keepBeforeSave(core::Till& till) {
    PersonKeptBeforeSave kept;
    const ui::ListBox& list = core::kassaWindow(till).List2;
    for (int n = 0; n < list.listCount(); ++n) kept.kassaLines.push_back(list.list(n));
    kept.person = till.currentPerson;
    kept.foundState = till.itemFoundState;
    return kept;
}

void putBackBeforeSave(core::Till& till, const PersonKeptBeforeSave& kept) {
    ui::ListBox& list = core::kassaWindow(till).List2;
    list.clear();
    for (const std::string& line : kept.kassaLines) list.addItem(line);
    devices::redrawKassaSlipView(till, 0, 0);
    till.currentPerson = kept.person;
    till.itemFoundState = kept.foundState;
}

}  // namespace

void PersonnelWindow::saveTriggerReached() {
    if (isPasswordTaken(till_) == 1) {
        // The refused password goes, or the next keys would be appended to it.
        core::showMessage(till_, core::Message::passwordTaken);
        sala.setText("");
        sala.setFocus();
        return;
    }
    const PersonKeptBeforeSave kept = keepBeforeSave(till_);
    core::changeInToldBracket(
        till_,
        {"Käyttöoikeutta ei tallennettu"_w,
         "Henkilön tiedot ovat yhä auki: Enter viimeisessä oikeudessa tallentaa ne."_w,
         "Käyttöoikeus on tallennettu"_w},
        [this] { savePersonRecord(till_); },
        [&] {
            putBackBeforeSave(till_, kept);
            // Open again where the save was asked for, its typing kept: the last right shown.
            int last = kAccessRightCount - 1;
            while (last > 0 && !heopt[last].visible()) --last;
            heopt[last].setFocus();
        });
}

}  // namespace users
