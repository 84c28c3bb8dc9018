#include "cards/card_validation.h"

#include <optional>
#include <string_view>

#include "cards/card_blacklist_lookup.h"
#include "cards/card_expiry.h"
#include "cards/card_number.h"
#include "cards/card_refusal.h"
#include "cards/card_usage_offer.h"
#include "cards/cards_state.h"
#include "cards/online_authoriser.h"
#include "core/lookup_list.h"
#include "core/menu_window.h"
#include "core/messages.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"

namespace cards {

namespace {

constexpr std::size_t kCheckRangeLineWidth = 70;
constexpr std::size_t kCheckRangePrefixWidth = 10;
constexpr int16_t kCheckTermsList = 2;
constexpr int16_t kCheckTermsKeyLength = 11;
constexpr long kPaymentCodeTrack = 9;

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

// The whole check up to the usages; `card` is filled as it goes.
void checkCard(core::Till& till, CardPaymentFrame& frame, CheckedCard& card) {
    CardsState& state = till.cards;
    state.cardAuthorisationMode = CardAuthorisationMode::NoneRequired;
    state.foreignCardFlag = 0;
    card.fromTrack = platform::leadingNumber(frame.paid.tag()) == kPaymentCodeTrack;
    if (!platform::fileExists(platform::resolvePath(till.dataFolder + "DALMO.009"))) {
        return refuseWithMessage(till, core::Message::cardRangeTableMissing);
    }
    const CardEntry entry = splitCardEntry(frame.paid.text());
    state.cardTrackText = entry.text;
    state.cardNumber = entry.number;
    card.trackData = entry.trackData;
    frame.paid.setText(entry.number);
    if (entry.number.size() > 19) return refuseWithMessage(till, core::Message::cardNumberTooLong);
    if (entry.number.size() < 13) return refuseWithMessage(till, core::Message::cardNumberTooShort);

    const std::optional<std::string> rangeLine = findCardRangeLine(till, entry.text);
    state.matchedCardRangeLine = rangeLine.value_or("");
    if (!rangeLine) return refuseWithMessage(till, core::Message::cardRangeTableMissing);
    if (rangeLine->empty()) return refuseWithMessage(till, core::Message::cardNotRecognised);
    card.rangeLine = *rangeLine;
    const std::string name = cardNameOf(card);
    const std::string prefix = platform::left(card.rangeLine, kCheckRangePrefixWidth);
    state.cardCheckState = prefix;
    std::string usages = platform::trim(platform::mid(card.rangeLine, 46, 6));
    if (card.rangeLine[53] != 'X') state.foreignCardFlag = 1;
    if (!checkLuhnDigit(entry.number))
        return refuseWithMessage(till, core::Message::cardNumberInvalid);

    // A combined card read from the track pays by credit alone unless its track says otherwise.
    const char trackUsageDigit = card.trackData.size() >= 19 ? card.trackData[18] : '\0';
    if (card.fromTrack && usages.size() > 1 && usages.back() == '3' &&
        static_cast<unsigned char>(trackUsageDigit) < '5')
        usages = "3";
    core::menuWindow(till).L[1].setTag(usages.size() > 1 ? "Y" : "");

    int found = 0;
    for (const char usage : usages) {
        if (usage < '1' || usage > '3') continue;
        if (!core::findInLookupList(till, prefix + usage, kCheckTermsKeyLength, kCheckTermsList))
            continue;
        card.terms[static_cast<std::size_t>(usage - '1')] =
            core::menuWindow(till).L[kCheckTermsList].text();
        ++found;
    }
    const auto refuse = [&](CardRefusalReason reason) {
        refuseCard(till, frame, reason, name);
        state.cardCheckState.clear();
    };
    if (found == 0) return refuse(CardRefusalReason::noAgreement);

    if (frame.cashWithdrawal) {
        if (card.rangeLine[51] != 'K')
            return refuseWithMessage(till, core::Message::noCashWithdrawal);
        bool kept = false;
        for (std::string& terms : card.terms) {
            if (kept) terms.clear();
            kept = kept || !terms.empty();
        }
    }

    if (card.fromTrack) {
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
        if (s1 > "4" && state.foreignCardFlag == 1) {
            return refuse(CardRefusalReason::domesticUseOnly);
        }
        if (marksMaestroOrElectron(card.rangeLine)) s2 = "2";
        if (s2 == "2") {
            if (detectOnlineAuthoriser(till) == 0) {
                return refuse(CardRefusalReason::needsOnlineAuthorisation);
            }
            state.cardAuthorisationMode = CardAuthorisationMode::OnlineRequired;
        }
        if (s2 == "4") state.cardAuthorisationMode = CardAuthorisationMode::TypedCodeRefused;
        if (s3.empty() || s3 == "0" || s3 == "3" || s3 == "4" || s3 == "5") {
            return refuse(CardRefusalReason::notForPurchases);
        }
    } else {
        // A typed card of these kinds cannot be authorised online, whatever is installed.
        if (marksMaestroOrElectron(card.rangeLine)) {
            return refuse(CardRefusalReason::needsOnlineAuthorisation);
        }
        state.cardTrackText.clear();
        state.cardAuthorisationMode = CardAuthorisationMode::CardNumberTyped;
        const std::string typed = frame.expiry.text();
        if (typed.empty()) {
            state.cardCheckState = "KK";
            return;
        }
        state.cardExpiry = platform::right(typed, 2) + platform::left(typed, 2);
        card.slipSuffix = "/S";
    }

    const BlacklistLookup blacklist = lookUpBlacklistStatus(till, entry.number);
    if (!blacklist.unreadableList.empty()) {
        resetPaidFieldAfterRefusal(till, frame);
        till.boxes.show("Käyttökieltoon asetettujen korttien tiedostoa "_w +
                            blacklist.unreadableList +
                            " ei voitu lukea sulkulistana, joten korttia ei voitu tarkistaa eikä "
                            "sitä hyväksytty. Nouda uusin sulkutiedosto."_w,
                        ui::kOkOnly + ui::kIconStop, platform::trimRight(name));
        state.cardCheckState.clear();
        return;
    }
    const char status = blacklist.status;
    if (status >= '1' && status <= '3') {
        refuseCard(till, frame, static_cast<CardRefusalReason>(status - '0' + 4), name);
        for (std::size_t slot = 0; slot < card.terms.size(); ++slot) {
            const std::string& terms = card.terms[slot];
            if (terms.empty()) continue;
            state.cardCheckState = std::string("*") + status + static_cast<char>('1' + slot) +
                                   platform::mid(terms, 44, 2) + entry.number;
            break;
        }
        return;
    }
    if (isCardExpired(state.cardExpiry, till.clock.now())) {
        frame.expiry.setText("");
        return refuse(CardRefusalReason::expired);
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
