/*
 * Reads a payment code out of the paid field's text, or leaves the code empty for a refusal. The
 * part amount comes off first; then the track tag, the first tender row whose letters and
 * condition hold, and last the characters themselves decide. Each stage sees only what the earlier
 * ones left undecided. The outcome is returned by value, and the tender step puts its entry and
 * tag back into the field.
 */
#include "sale/payment_classification.h"

#include <cctype>

#include "cards/emv_terminal.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/field_value.h"
#include "sale/sale_state.h"

namespace sale {

namespace {

constexpr std::size_t kCardNumberLength = 13;

bool conditionHolds(core::Till& till, const TenderCode& row, const std::string& customerCode) {
    switch (row.condition) {
        case TenderCondition::None:
            return true;
        case TenderCondition::EmvTerminal:
            // Here the setting names a folder, so row.value takes no part.
            return cards::isEmvTerminalConfigured(
                till, till.registry.get(std::string(row.section), std::string(row.key),
                                        till.programFolder));
        case TenderCondition::Setting:
        case TenderCondition::SettingAndLongCustomerCode:
            break;
    }
    // Setting values are compared exactly: "on" is not "On".
    const std::string value = till.registry.get(std::string(row.section), std::string(row.key),
                                                std::string(row.defaultValue));
    if (value != row.value) return false;
    return row.condition == TenderCondition::Setting ||
           customerCode.size() == kLongCustomerCodeLength;
}

const TenderCode* matchTenderCode(core::Till& till, const std::string& entry,
                                  const std::string& customerCode) {
    for (const TenderCode& row : kTenderCodes) {
        const bool lettersMatch =
            row.letters.size() == 1 ? entry == row.letters : entry.starts_with(row.letters);
        if (lettersMatch && conditionHolds(till, row, customerCode)) return &row;
    }
    return nullptr;
}

// Takes the part amount off "30/<card>"; "/" alone in front only switches the floor limit off,
// and any other "/" belongs to the text (an order's delivery time).
void takePartAmount(PaymentEntry& result) {
    const std::size_t slash = result.entry.find('/');
    if (slash == std::string::npos) return;
    if (slash == 0) {
        result.entry.erase(0, 1);
        result.partAmountTag.clear();
    } else if (amountValue(result.partAmountTag) > platform::Currency{}) {
        // With the tag "30", "30/1234567890123" loses its first three characters and the tag keeps
        // the amount; "TI 12/2" with an empty tag stays whole.
        result.entry.erase(0, slash + 1);
    } else {
        return;
    }
    // Without this flag "20/" would become an empty entry, which counts as cash below.
    result.cardMissingAfterSlash = result.entry.empty();
}

}  // namespace

PaymentEntry classifyPaymentEntry(core::Till& till, const PaidField& field) {
    PaymentEntry result{platform::trim(field.text), field.partAmountTag, std::nullopt, false};
    takePartAmount(result);
    if (result.cardMissingAfterSlash) return result;
    const std::string& entry = result.entry;

    // Stands before the tag test, so this variant refuses a magnetic track too.
    if (till.installationVariant == "DASKIVORN" && !entry.starts_with("LA")) return result;
    if (field.tag == "9") {
        result.code = PaymentCode::MagneticTrack;
        return result;
    }
    if (const TenderCode* row = matchTenderCode(till, entry, field.customerCode)) {
        result.code = row->code;
        result.accountOrDocument = row->accountOrDocument;
        if (row->customerCodeIntoField) result.entry = field.customerCode;
        return result;
    }

    std::optional<PaymentCode> code;
    for (const char c : entry) {
        // The cast matters for letters such as "ä": isdigit is undefined for negative char values.
        if (std::isdigit(static_cast<unsigned char>(c))) continue;
        if (c == '-' || c == '.') {
            if (!code) code = PaymentCode::Cash;
        } else if (!field.goodsLines && till.sale.paymentOnlyMode == 0) {
            // A letter overrides the cash set by an earlier point: "1.5A" on an account payment is
            // another method.
            code = PaymentCode::OtherMethod;
        } else {
            return result;
        }
    }
    if (!code) code = entry.size() < kCardNumberLength ? PaymentCode::Cash : PaymentCode::TypedCard;
    result.code = code;
    return result;
}

}  // namespace sale
