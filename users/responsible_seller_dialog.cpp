#include "users/responsible_seller_dialog.h"

#include <string>

#include "core/stand_in_call.h"
#include "core/till.h"

namespace users {

void showResponsibleSellerDialog(core::Till& till) {
    core::recordStandInCall(till, "cdmja", std::to_string(till.dialogOpenFlag));
}

}  // namespace users
