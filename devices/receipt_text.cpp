/*
 * Passes each kind of receipt text to the one routine that writes it. The routines get only the
 * till, so whatever a text needs must be in place there before the call. Nothing is returned, so a
 * caller cannot tell from here whether a text was written.
 */
#include "devices/receipt_text.h"

#include "core/credit_receipt_service.h"
#include "core/till.h"
#include "devices/closing_receipt.h"
#include "devices/devices_state.h"
#include "devices/product_event_log.h"
#include "devices/sale_receipt_kinds.h"
#include "devices/sale_receipt_view.h"
#include "devices/sales_account_texts.h"
#include "devices/warranty_certificate.h"

namespace devices {

void composeReceiptText(core::Till& till, int16_t kind) {
    using namespace receipt_text;
    switch (kind) {
        case kTotalPart:
            composeVoucherTotalPart(till);
            break;
        case kClosingPart:
            composeClosingReceipt(till);
            break;
        // customerOnReceipt asks for this kind right after adding the address lines.
        case kPurchaseTotal:
            composePurchaseTotalLine(till);
            break;
        case kAccountStatement:
            composeAccountStatement(till);
            break;
        case kVoucherNumber:
            composeVoucherNumberLine(till);
            break;
        case kSubtotal:
            composeSubtotalText(till);
            break;
        case kRecallLine:
            recallSaleLine(till);
            break;
        case kWarrantyCertificates:
            composeWarrantyCertificates(till);
            break;
        case kProductHistory:
            showProductEventLog(till);
            break;
        case kCreditReceipt:
            // The only kind reached through an object fetched from the till, not a plain function.
            core::creditReceipts(till).composeCreditReceipt(till);
            break;
        default:
            break;
    }
}

}  // namespace devices
