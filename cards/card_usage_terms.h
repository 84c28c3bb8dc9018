#pragma once
// What a chosen entry of the usage list says of the card's terms for that usage, and the texts
// the usage gives the card slip. An entry is the 40-column label followed by the card terms line,
// so the terms sit at fixed columns of the entry.

#include <string>

#include "cards/cards_state.h"
#include "platform/currency.h"

namespace cards {

struct CardUsageTerms {
    // The label, right-trimmed: the title of the minimum purchase message.
    std::string label;
    // '1' bank card, '2' bank credit, '3' credit card; anything else is no known usage.
    char usage = ' ';
    // Each amount is the number at the start of its column, 0 when blank.
    platform::Currency minimumPurchase;
    platform::Currency identificationLimit;
    platform::Currency authorisationLimit;
    platform::Currency maximumPurchase;
    // 12 characters as they stand, blanks kept.
    std::string authorisationPhone;
    // The entry holds the mark "ELECTRON" (the label carries the card's name).
    bool electron = false;
};

CardUsageTerms readCardUsageTerms(const std::string& entry);

struct CardUsageKind {
    // "03", "04", "05"; "" for an unknown usage, which leaves the transaction type as it was.
    std::string transactionType;
    // " pankkikortti", " pankin luottokortti", " VISA luottokortti", ...; "" for an unknown usage.
    std::string usageText;
};

// `cashWithdrawal`: a money-only voucher with no card part still to pay.
CardUsageKind cardUsageKind(const std::string& entry, bool cashWithdrawal);

struct CardSlipUsageTexts {
    std::string nameLine;
    std::string usageLine;
};

// `combined`: the card offered several usages (the usage line held "Y" after the check).
CardSlipUsageTexts cardSlipUsageTexts(const std::string& cardLabel, const std::string& usageText,
                                      bool combined, bool electron);

// What the terms say of the amount to pay by card (below 0 for a refund). A blank minimum lets
// every amount through; a blank maximum puts every positive amount above it.
bool isBelowCardMinimum(platform::Currency amount, const CardUsageTerms& terms);
bool isAboveCardMaximum(platform::Currency amount, const CardUsageTerms& terms);

// Whether the payment needs an authorisation (online or by phone) before it completes: always
// when the card demands one, else from the authorisation limit on, which counts as 0 once the
// cashier began the paid field with "/" (`floorLimitOverridden`).
bool needsCardAuthorisation(platform::Currency amount, const CardUsageTerms& terms,
                            CardAuthorisationMode mode, bool floorLimitOverridden);

// " Oston on oltava vähintään 10 euroa "
std::string minimumPurchaseMessage(const CardUsageTerms& terms);
// The over-limit question, its two lines joined by CR LF.
std::string aboveMaximumQuestion(const CardUsageTerms& terms);

// An amount as the limit messages show it: no trailing decimal zeros, "." as the point
// ("10", "10.5", "9.99").
std::string limitAmountText(platform::Currency amount);

}  // namespace cards
