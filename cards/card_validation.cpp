#include "cards/card_validation.h"

#include <optional>
#include <string_view>

#include "cards/card_blacklist_lookup.h"
#include "cards/card_expiry.h"
#include "cards/card_number.h"
#include "cards/card_range.h"
#include "cards/card_refusal.h"
#include "cards/card_usage_offer.h"
#include "cards/cards_state.h"
#include "cards/online_authoriser.h"
#include "core/messages.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"

namespace cards {

namespace {

using namespace platform::literals;

constexpr std::size_t kCheckRangeLineWidth = 70;
constexpr std::size_t kCheckRangePrefixWidth = 10;
constexpr int16_t kCheckTermsKeyLength = 11;

bool marksMaestroOrElectron(const std::string& rangeLine) {
    const std::string upper = platform::upperCase(rangeLine);
    return upper.find("MAESTRO") != std::string::npos ||
           upper.find("ELECTRON") != std::string::npos;
}

// The last line of the range table whose prefix begins the card's text: the table is ascending,
// so that is the longest matching prefix. nullopt without the table.
std::optional<std::string> findCardRangeLine(core::Till& till, const std::string& cardText) {
    const auto lines = core::readDataTextLines(till, "DALMO.009");
    if (!lines) return std::nullopt;
    const std::string key = core::fittedLine(cardText, kCheckRangePrefixWidth);
    std::string found;
    for (const std::string& line : *lines) {
        const std::string prefix =
            platform::trimRight(platform::left(line, kCheckRangePrefixWidth));
        if (!prefix.empty() && key.starts_with(prefix)) found = line;
    }
    return found.empty() ? std::string() : core::fittedLine(found, kCheckRangeLineWidth);
}

// A refusal by a numbered message.
void refuseWithMessage(core::Till& till, core::Message message) {
    core::showMessage(till, message);
    till.cards.cardCheckState.clear();
}

// A refusal by a box naming the card.
void refuseWithBox(core::Till& till, CardPaymentFrame& frame, CardRefusalReason reason,
                   const std::string& name) {
    refuseCard(till, frame, reason, name);
    till.cards.cardCheckState.clear();
}

// The paid field's text split into the card's number and track; nullopt when the card is refused
// before its range is looked for (no range table, a number too long or too short).
std::optional<CardEntry> readCardEntry(core::Till& till, CardPaymentFrame& frame,
                                       CheckedCard& card) {
    CardsState& state = till.cards;
    state.cardAuthorisationMode = CardAuthorisationMode::NoneRequired;
    state.foreignCardFlag = 0;
    card.fromTrack = frame.payment.code == core::PaymentCode::MagneticTrack;
    if (!platform::fileExists(platform::resolvePath(till.dataFolder + "DALMO.009"))) {
        refuseWithMessage(till, core::Message::cardRangeTableMissing);
        return std::nullopt;
    }
    const CardEntry entry = splitCardEntry(frame.paid.text());
    state.cardTrackText = entry.text;
    state.cardNumber = entry.number;
    card.trackData = entry.trackData;
    frame.paid.setText(entry.number);
    if (entry.number.size() > 19) {
        refuseWithMessage(till, core::Message::cardNumberTooLong);
        return std::nullopt;
    }
    if (entry.number.size() < 13) {
        refuseWithMessage(till, core::Message::cardNumberTooShort);
        return std::nullopt;
    }
    return entry;
}

// The card's range from the table and its check digit; nullopt when refused.
std::optional<CardRange> matchCardRange(core::Till& till, const CardEntry& entry,
                                        CheckedCard& card) {
    CardsState& state = till.cards;
    const std::optional<std::string> rangeLine = findCardRangeLine(till, entry.text);
    state.matchedCardRangeLine = rangeLine.value_or("");
    if (!rangeLine) {
        refuseWithMessage(till, core::Message::cardRangeTableMissing);
        return std::nullopt;
    }
    if (rangeLine->empty()) {
        refuseWithMessage(till, core::Message::cardNotRecognised);
        return std::nullopt;
    }
    card.rangeLine = *rangeLine;
    const CardRange range = readCardRange(card.rangeLine);
    state.cardCheckState = range.prefix;
    if (!range.domestic) state.foreignCardFlag = 1;
    if (!checkLuhnDigit(entry.number)) {
        refuseWithMessage(till, core::Message::cardNumberInvalid);
        return std::nullopt;
    }
    return range;
}

// The usages the card may pay by: a combined card read from the track pays by credit alone
// unless its track says otherwise.
std::string usagesOf(const CardRange& range, const CheckedCard& card) {
    const char trackUsageDigit = card.trackData.size() >= 19 ? card.trackData[18] : '\0';
    if (card.fromTrack && range.usages.size() > 1 && range.usages.back() == '3' &&
        static_cast<unsigned char>(trackUsageDigit) < '5')
        return "3";
    return range.usages;
}

// The terms of each usage the card terms hold for the card's prefix; how many were found. The
// terms line of the last usage looked for stays for a notification of a barred card.
int findUsageTerms(core::Till& till, const CardRange& range, const std::string& usages,
                   CheckedCard& card) {
    int found = 0;
    for (const char usage : usages) {
        if (usage < '1' || usage > '3') continue;
        const std::optional<std::string> terms =
            till.cardTables.terms.findLine(range.prefix + usage, kCheckTermsKeyLength);
        till.cards.checkedTermsLine = terms.value_or("");
        if (!terms) continue;
        card.terms[static_cast<std::size_t>(usage - '1')] = *terms;
        ++found;
    }
    return found;
}

// A cash withdrawal takes the first usage the card has terms for.
void keepFirstUsage(CheckedCard& card) {
    bool kept = false;
    for (std::string& terms : card.terms) {
        if (kept) terms.clear();
        kept = kept || !terms.empty();
    }
}

// A swiped card by its track's service code: the refusal, or none.
std::optional<CardRefusalReason> checkTrack(core::Till& till, const CardEntry& entry,
                                            CheckedCard& card) {
    CardsState& state = till.cards;
    card.slipSuffix = "/L";
    state.cardExpiry = platform::left(card.trackData, 4);
    std::string s1 = platform::mid(card.trackData, 5, 1);
    std::string s2 = platform::mid(card.trackData, 6, 1);
    std::string s3 = platform::mid(card.trackData, 7, 1);
    if (entry.number.size() == 15) {
        s1 = "2";
        s2 = "0";
        s3 = "1";
    }
    if (s1 > "4" && state.foreignCardFlag == 1) return CardRefusalReason::domesticUseOnly;
    if (marksMaestroOrElectron(card.rangeLine)) s2 = "2";
    if (s2 == "2") {
        if (detectOnlineAuthoriser(till) == 0) return CardRefusalReason::needsOnlineAuthorisation;
        state.cardAuthorisationMode = CardAuthorisationMode::OnlineRequired;
    }
    if (s2 == "4") state.cardAuthorisationMode = CardAuthorisationMode::TypedCodeRefused;
    if (s3.empty() || s3 == "0" || s3 == "3" || s3 == "4" || s3 == "5") {
        return CardRefusalReason::notForPurchases;
    }
    return std::nullopt;
}

// What a typed card's check goes on with.
enum class TypedCardStep { refused, expiryWanted, goOn };

// A typed card: none of these kinds can be authorised online, whatever is installed; without an
// expiry the cashier is asked for one.
TypedCardStep checkTypedCard(core::Till& till, CardPaymentFrame& frame, CheckedCard& card,
                             const std::string& name) {
    CardsState& state = till.cards;
    if (marksMaestroOrElectron(card.rangeLine)) {
        refuseWithBox(till, frame, CardRefusalReason::needsOnlineAuthorisation, name);
        return TypedCardStep::refused;
    }
    state.cardTrackText.clear();
    state.cardAuthorisationMode = CardAuthorisationMode::CardNumberTyped;
    const std::string typed = frame.expiry.text();
    if (typed.empty()) {
        state.cardCheckState = "KK";
        return TypedCardStep::expiryWanted;
    }
    state.cardExpiry = platform::right(typed, 2) + platform::left(typed, 2);
    card.slipSuffix = "/S";
    return TypedCardStep::goOn;
}

// False when the blacklist could not be read or bars the card: the cashier has been told, and a
// barred card leaves "*", its status, its first usage, that usage's connection code and the
// number in the check state.
bool passesBlacklist(core::Till& till, CardPaymentFrame& frame, const CheckedCard& card,
                     const std::string& number, const std::string& name) {
    CardsState& state = till.cards;
    const BlacklistLookup blacklist = lookUpBlacklistStatus(till, number);
    if (!blacklist.unreadableList.empty()) {
        resetPaidFieldAfterRefusal(till, frame);
        till.boxes.show("Käyttökieltoon asetettujen korttien tiedostoa "_w +
                            blacklist.unreadableList +
                            " ei voitu lukea sulkulistana, joten korttia ei voitu tarkistaa eikä "
                            "sitä hyväksytty. Nouda uusin sulkutiedosto."_w,
                        ui::kOkOnly + ui::kIconStop, platform::trimRight(name));
        state.cardCheckState.clear();
        return false;
    }
    const char status = blacklist.status;
    if (status < '1' || status > '3') return true;
    refuseCard(till, frame, static_cast<CardRefusalReason>(status - '0' + 4), name);
    for (std::size_t slot = 0; slot < card.terms.size(); ++slot) {
        const std::string& terms = card.terms[slot];
        if (terms.empty()) continue;
        state.cardCheckState = std::string("*") + status + static_cast<char>('1' + slot) +
                               platform::mid(terms, 44, 2) + number;
        break;
    }
    return false;
}

// The card's kind and data after its range and usages: a swiped card by its track, a typed one by
// its kind and expiry. False when the check ends here (refused, or a typed expiry wanted).
bool checkCardData(core::Till& till, CardPaymentFrame& frame, const CardEntry& entry,
                   CheckedCard& card, const std::string& name) {
    if (card.fromTrack) {
        const std::optional<CardRefusalReason> refused = checkTrack(till, entry, card);
        if (refused) refuseWithBox(till, frame, *refused, name);
        return !refused;
    }
    return checkTypedCard(till, frame, card, name) == TypedCardStep::goOn;
}

// The whole check up to the usages; `card` is filled as it goes.
void checkCard(core::Till& till, CardPaymentFrame& frame, CheckedCard& card) {
    const std::optional<CardEntry> entry = readCardEntry(till, frame, card);
    if (!entry) return;
    const std::optional<CardRange> range = matchCardRange(till, *entry, card);
    if (!range) return;
    const std::string name = cardNameOf(card);
    const std::string usages = usagesOf(*range, card);
    till.cardSlip.severalUsages = usages.size() > 1;
    till.cardSlip.usageLine.clear();
    if (findUsageTerms(till, *range, usages, card) == 0) {
        return refuseWithBox(till, frame, CardRefusalReason::noAgreement, name);
    }
    if (frame.cashWithdrawal) {
        if (!range->cashWithdrawal) return refuseWithMessage(till, core::Message::noCashWithdrawal);
        keepFirstUsage(card);
    }
    if (!checkCardData(till, frame, *entry, card, name)) return;
    if (!passesBlacklist(till, frame, card, entry->number, name)) return;
    if (isCardExpired(till.cards.cardExpiry, till.clock.now())) {
        frame.expiry.setText("");
        return refuseWithBox(till, frame, CardRefusalReason::expired, name);
    }
    offerCardUsages(till, frame, card);
}

}  // namespace

void validatePaymentCard(core::Till& till, CardPaymentFrame& frame) {
    CheckedCard card;
    checkCard(till, frame, card);
}

std::string getMatchedCardRangeLine(const core::Till& till) {
    return till.cards.matchedCardRangeLine;
}

}  // namespace cards
