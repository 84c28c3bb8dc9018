#include "devices/sales_account_texts.h"

#include "core/stand_in_call.h"

namespace devices {

void composeVoucherTotalPart(core::Till& till) {
    core::recordStandInCall(till, "composeReceiptText", "2");
}

void composePurchaseTotalLine(core::Till& till) {
    core::recordStandInCall(till, "composeReceiptText", "19");
}

void composeAccountStatement(core::Till& till) {
    core::recordStandInCall(till, "composeReceiptText", "21");
}

}  // namespace devices
