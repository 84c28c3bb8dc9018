/*
 * Reads the terms of a usage entry by fixed column and answers questions about them, without
 * touching the till or the frame. readCardUsageTerms does the parsing; the limit tests and
 * messages work on its result, while cardUsageKind reads the entry again for its digit and brand
 * marks. applyCardUsageLimits combines these answers into the payment's course. Amounts that
 * cannot be read become 0, which means no minimum, a maximum that any positive amount exceeds, and
 * authorisation from 0 on.
 */
#include "cards/card_usage_terms.h"

#include <cstdint>

#include "cards/cards_state.h"
#include "platform/text.h"

namespace cards {

using namespace platform::literals;

namespace {

// Columns count from 1 over the whole entry, 40 more than in the terms line. The four amounts
// stand side by side, 8 wide, from 52 to 83; columns 84 and 85 are not read, and the phone takes
// 86 to 97.
constexpr long kUsageColumn = 51;
constexpr long kMinimumColumn = 52;
constexpr long kIdentificationColumn = 60;
constexpr long kAuthorisationColumn = 68;
constexpr long kMaximumColumn = 76;
constexpr long kTermsAmountWidth = 8;
constexpr long kPhoneColumn = 86;
constexpr long kPhoneWidth = 12;
constexpr long kUsageLabelColumns = 40;
constexpr std::size_t kSlipNameWidth = 28;
constexpr std::size_t kCombinedNameWidth = 12;
const std::string kSlipLinePadding(40, ' ');

platform::Currency termsAmountAt(const std::string& entry, long column) {
    return platform::Currency::parse(platform::mid(entry, column, kTermsAmountWidth))
        .value_or(platform::Currency{});
}

bool entryHoldsMark(const std::string& upperEntry, const char* mark) {
    return upperEntry.find(mark) != std::string::npos;
}

// Expects an upper-cased entry. VISA wins over OK, and OK counts only next to a blank, hyphen or
// comma as listed, so the letters inside "POKKI" do not match.
std::string creditCardBrand(const std::string& upperEntry) {
    std::string brand = " ";
    if (entryHoldsMark(upperEntry, "VISA")) {
        brand = " VISA ";
    } else if (entryHoldsMark(upperEntry, " OK") || entryHoldsMark(upperEntry, "OK-") ||
               entryHoldsMark(upperEntry, ",OK")) {
        brand = " OK -";
    }
    if (entryHoldsMark(upperEntry, "ELECTRON")) brand += "(E) ";
    return brand;
}

}  // namespace

CardUsageTerms readCardUsageTerms(const std::string& entry) {
    CardUsageTerms terms;
    terms.label = platform::trimRight(platform::left(entry, kUsageLabelColumns));
    const std::string usage = platform::mid(entry, kUsageColumn, 1);
    // An entry shorter than 51 columns yields an empty string here; indexing it without the test
    // would not give a usage.
    terms.usage = usage.empty() ? ' ' : usage[0];
    terms.minimumPurchase = termsAmountAt(entry, kMinimumColumn);
    terms.identificationLimit = termsAmountAt(entry, kIdentificationColumn);
    terms.authorisationLimit = termsAmountAt(entry, kAuthorisationColumn);
    terms.maximumPurchase = termsAmountAt(entry, kMaximumColumn);
    terms.authorisationPhone = platform::mid(entry, kPhoneColumn, kPhoneWidth);
    terms.electron = entryHoldsMark(platform::upperCase(entry), "ELECTRON");
    return terms;
}

CardUsageKind cardUsageKind(const std::string& entry, bool cashWithdrawal) {
    switch (readCardUsageTerms(entry).usage) {
        case '1':
            return {"03", cashWithdrawal ? " pankkikorttinosto" : " pankkikortti"};
        case '2':
            return {"04", " pankin luottokortti"};
        case '3':
            return {"05", creditCardBrand(platform::upperCase(entry)) + "luottokortti"};
        default:
            return {};
    }
}

CardSlipUsageTexts cardSlipUsageTexts(const std::string& cardLabel, const std::string& usageText,
                                      bool combined, bool electron) {
    if (!combined) {
        // Name and usage share 28 columns: " pankkikortti" takes 13, leaving 15 for the label. The
        // test keeps the unsigned subtraction from wrapping when the usage text is longer.
        const std::size_t width =
            usageText.size() < kSlipNameWidth ? kSlipNameWidth - usageText.size() : 0;
        return {platform::trimRight(cardLabel.substr(0, width)) + usageText + kSlipLinePadding, ""};
    }
    return {platform::trimRight(cardLabel.substr(0, kCombinedNameWidth)) +
                (electron ? " (E) " : "") + " yhdistelmäkortti"_w + kSlipLinePadding,
            " Käyttö:"_w + platform::upperCase(usageText) + kSlipLinePadding};
}

bool isBelowCardMinimum(platform::Currency amount, const CardUsageTerms& terms) {
    // Without the first condition every refund would fall below the minimum.
    return amount >= platform::Currency{} && amount < terms.minimumPurchase;
}

bool isAboveCardMaximum(platform::Currency amount, const CardUsageTerms& terms) {
    return amount > terms.maximumPurchase;
}

bool needsCardAuthorisation(platform::Currency amount, const CardUsageTerms& terms,
                            CardAuthorisationMode mode, bool floorLimitOverridden) {
    if (mode != CardAuthorisationMode::NoneRequired) return true;
    const platform::Currency limit =
        floorLimitOverridden ? platform::Currency{} : terms.authorisationLimit;
    // A refund stays below a limit of 0, so -20.00 needs no authorisation even with the floor
    // limit overridden.
    return amount >= limit;
}

std::string minimumPurchaseMessage(const CardUsageTerms& terms) {
    return " Oston on oltava vähintään "_w + limitAmountText(terms.minimumPurchase) + " euroa ";
}

std::string aboveMaximumQuestion(const CardUsageTerms& terms) {
    return " Summa ylittää kortille sallitun "_w + limitAmountText(terms.maximumPurchase) +
           ". \r\n Hyväksytkö ylityksen omalla riskillä ? "_w;
}

std::string limitAmountText(platform::Currency amount) {
    const int64_t raw = amount.raw();
    const auto scale = static_cast<uint64_t>(platform::Currency::kScale);
    // Negated as unsigned, because the lowest int64_t value has no positive counterpart and
    // negating it as signed would overflow.
    const uint64_t magnitude =
        raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    const std::string whole = (raw < 0 ? "-" : "") + std::to_string(magnitude / scale);
    const uint64_t fraction = magnitude % scale;
    if (fraction == 0) return whole;
    // Adding the scale keeps the fraction's leading zeros: at a scale of 10000, 9.05 has fraction
    // 500, which becomes "10500", then "0500", then "05". The loop ends because a zero fraction
    // has already returned.
    std::string decimals = std::to_string(fraction + scale).substr(1);
    while (decimals.back() == '0') decimals.pop_back();
    return whole + "." + decimals;
}

}  // namespace cards
