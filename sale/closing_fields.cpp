#include "sale/closing_fields.h"

#include <cstdio>

#include "core/number_series.h"
#include "core/till.h"
#include "customers/payment_terms.h"
#include "platform/text.h"
#include "sale/payment_codes.h"
#include "sale/sale_line_checks.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

namespace {

using platform::mid;

// The chosen card line is a 40-character description followed by the card terms line: its usage
// code stands at column 51 and its connection code at columns 84 and 85.
constexpr long kUsageColumn = 51;
constexpr long kConnectionColumn = 84;
// The card number line of the card check: digits 1-6 from column 10, digits 7-17 from column 16.
constexpr long kCardDigitsColumn = 10;
constexpr long kCardRestColumn = 16;
// A card whose line names a connection (a bank or card company of its own) is of kind 3.
constexpr int16_t kConnectedCardKind = 3;

void fillCardFields(core::Till& till, core::LogRecord& record, PaymentCode paymentCode) {
    const std::string line = saleWindow(till).pklist.text();
    const std::string connection = mid(line, kConnectionColumn, 2);
    const int16_t kind =
        platform::trim(connection).empty()
            ? static_cast<int16_t>(platform::leadingNumber(mid(line, kUsageColumn, 1)))
            : kConnectedCardKind;
    record.attribute = static_cast<int16_t>(kind * 10 + codeNumber(paymentCode));
    const std::string card = till.cardSlip.numberLine;
    record.documentText = mid(card, kCardDigitsColumn, 6);
    record.itemCode = platform::FixedString<11>(mid(card, kCardRestColumn, 11)).str() +
                      platform::FixedString<2>(connection).str();
}

// The prefix of the invoice series and the new number, "00000".
std::string nextInvoiceNumberText(core::Till& till) {
    const bool internal = isInternalSale(till);
    const int32_t number = core::advanceNumberSeries(till, internal ? 7 : 6, 1);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", number);
    const std::string prefix =
        till.registry.get("Asiakas", internal ? "Laskusarja sis" : "Laskusarja ulk", "");
    return prefix + digits;
}

// The terminal's result stores the voucher under the code of the card it took.
PaymentCode emvAttribute(const std::string& resultCode) {
    if (resultCode == "3") return PaymentCode::BankCardImprint;
    if (resultCode == "4") return PaymentCode::MagneticTrack;
    if (resultCode == "5") return PaymentCode::CreditCardImprint;
    return PaymentCode::Emv;
}

}  // namespace

void splitIntoClosingTexts(core::LogRecord& record, const std::string& text) {
    const std::string padded = text + std::string(19, ' ');
    record.documentText = padded.substr(0, 6);
    record.itemCode = padded.substr(6, 13);
}

void fillClosingFieldsByCode(core::Till& till, core::LogRecord& record, PaymentCode paymentCode) {
    switch (paymentCode) {
        case PaymentCode::TypedCard:
        case PaymentCode::MagneticTrack:
            fillCardFields(till, record, paymentCode);
            break;
        case PaymentCode::Cash:
            if (till.sale.paymentOnlyMode == 0) break;
            record.attribute = codeNumber(PaymentCode::Cash);
            record.itemCode = platform::left(till.sale.postingText, 13);
            record.documentText = mid(till.sale.postingText, 14, 6);
            break;
        case PaymentCode::CollectiveInvoice:
        case PaymentCode::SalesAccount:
            record.attribute = codeNumber(paymentCode);
            splitIntoClosingTexts(record, customers::currentPaymentTerm(till));
            break;
        case PaymentCode::OtherMethod:
            record.attribute = codeNumber(paymentCode);
            splitIntoClosingTexts(record, saleWindow(till).Annettu[0].text());
            break;
        case PaymentCode::Invoice:
            record.attribute = codeNumber(paymentCode);
            splitIntoClosingTexts(record, nextInvoiceNumberText(till));
            break;
        case PaymentCode::Emv:
            record.attribute = codeNumber(emvAttribute(till.sale.emvResultCode));
            record.itemCode = till.sale.emvCardReference;
            // The call's identity tells the terminal's voucher from an imprinted card's.
            record.documentText = till.sale.emvCallId;
            break;
        default:
            break;
    }
}

}  // namespace sale
