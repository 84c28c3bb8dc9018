#include "customers/bonus_dialog.h"

#include "core/stand_in_call.h"

namespace customers {

void askBonusPercent(core::Till& till, BonusDialog& dialog) {
    core::recordStandInCall(till, "cdbon", dialog.tag());
}

}  // namespace customers
