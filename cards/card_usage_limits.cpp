#include "cards/card_usage_limits.h"

#include "core/amount_format.h"
#include "core/field_value.h"
#include "core/stand_in_call.h"
#include "core/till.h"

namespace cards {

void applyCardUsageLimits(core::Till& till, CardPaymentFrame& /*frame*/,
                          const std::string& usageEntry) {
    core::recordStandInCall(till, "applyCardUsageLimits", usageEntry);
}

void cancelCardPayment(core::Till& till, CardPaymentFrame& frame) {
    till.cards.cardCheckState.clear();
    frame.paid.setTag("");
    frame.paid.setText(core::formatTwoDecimals(core::amountValue(frame.totalToPay.tag())));
    frame.currencyLabel.setVisible(true);
    frame.expiry.setText("");
    frame.cardPicture.setVisible(false);
    frame.separator.setVisible(true);
    frame.usageFrame.setVisible(false);
    frame.paid.setEnabled(true);
    frame.paid.setFocus();
}

}  // namespace cards
