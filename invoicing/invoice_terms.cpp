/*
 * Forms the texts of the terms printed on an invoice: payment term, overdue interest, due date and
 * delivery line. For most kinds the due date adds the days read from the term to today.
 */
#include "invoicing/invoice_terms.h"

#include <cstdio>

#include "core/date_format.h"
#include "platform/text.h"

namespace invoicing {

std::string invoicePaymentTermText(std::string_view term) {
    const std::string text = platform::upperCase(platform::left(term, 25));
    if (platform::trim(text).empty()) return platform::w("LASKUN PÄIVÄYS NETTO");
    return text;
}

int32_t paymentTermDays(std::string_view term) {
    const long days = platform::leadingNumber(term);
    // Only 1 to 999 count: 14 gives 14 days, while 0 or 1000 gives 0, so the due date is today.
    return days > 0 && days < 1000 ? static_cast<int32_t>(days) : 0;
}

std::string overdueInterestText(int32_t hundredths, char decimalSeparator) {
    if (hundredths < 1) return "KORKOLAIN MUKAAN";
    std::string text = std::to_string(hundredths / 100);
    const int32_t fraction = hundredths % 100;
    if (fraction != 0) {
        text += decimalSeparator;
        // Two decimals at most, without a trailing zero: 1650 gives 16 and 5, 1605 gives 16 and
        // 05, 1600 no decimals.
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text + "%";
}

std::string invoiceDueDateText(InvoiceDocumentKind kind, std::string_view term, double today,
                               std::string_view detailCaption) {
    // Offers and order confirmations print part of the detail caption instead; the term is not
    // used.
    if (kind == InvoiceDocumentKind::Offer)
        return platform::upperCase(platform::mid(detailCaption, 11));
    if (kind == InvoiceDocumentKind::OrderConfirmation)
        return platform::upperCase(platform::mid(detailCaption, 17));
    return core::formatDateLong(today + paymentTermDays(term));
}

std::string invoiceDeliveryText(const InvoiceDeliverySource& source) {
    if (isInvoiceKind(source.kind) && source.paymentCode == 3)
        return "KOKOOMALASKU " + source.firstSaleDate + " - " + core::formatDateLong(source.today);
    char voucher[16];
    // Voucher 42 becomes 000042.
    std::snprintf(voucher, sizeof voucher, "%06d", static_cast<int>(source.voucherNumber));
    return "M" + source.tillId + "-" + voucher + " / " + source.deliveryDate;
}

}  // namespace invoicing
