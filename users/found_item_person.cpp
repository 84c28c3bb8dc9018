// The found-item display in the personnel register window: the person record.

#include <string>

#include "core/entry_fields.h"
#include "core/till.h"
#include "platform/text.h"
#include "users/password_scramble.h"
#include "users/personnel_window.h"

namespace users {

void PersonnelWindow::showFoundItem(core::Till& till) {
    const PersonRecord& person = till.currentPerson;
    TNIMI5.setText(platform::trimRight(person.personName.view()));
    // Kept as the record holds it, scrambled and with its trailing blanks; only the copy for the
    // field below is trimmed, so that the padding is not unscrambled as part of the password.
    keepScrambledPassword(std::string(person.scrambledPassword.view()));
    sala.setText(
        scramblePassword(platform::trimRight(person.scrambledPassword.view()), kUnscramble));
    // Each box is set either way, so a tick left from the person shown before is cleared.
    for (int right = 0; right < kAccessRightCount; ++right) {
        heopt[right].setValue(person.rights.flags[static_cast<std::size_t>(right)] != 0
                                  ? ui::kChecked
                                  : ui::kUnchecked);
    }
    core::enableEntryFields(till, -1);
}

}  // namespace users
