#pragma once
// The run-wide values of the payment cards: what the card check found for the card being paid,
// read by the later card steps (usage limits, authorisation, the slip and the card record).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/emv_terminal.h"
#include "platform/file_time.h"

namespace platform {
class CardVerifierMaker;
}  // namespace platform

namespace cards {

// What the card payment check requires for the card being paid.
enum class CardAuthorisationMode : int16_t {
    NoneRequired = 0,
    CardNumberTyped = 1,
    OnlineRequired = 2,
    // A typed authorisation code beginning "9999" is refused.
    TypedCodeRefused = 4,
};

struct CardsState {
    // The version of the blacklist DALMO.012 last found whole and in ascending order: a lookup
    // reads every record only when the list has changed since.
    std::optional<platform::FileVersion> orderedBlacklist;
    CardAuthorisationMode cardAuthorisationMode = CardAuthorisationMode::NoneRequired;
    // 1 when the card's range line has no domestic mark, else 0.
    int16_t foreignCardFlag = 0;
    // The paid field's text without its end characters; "" for a typed card.
    std::string cardTrackText;
    // 13 to 19 digits.
    std::string cardNumber;
    // YYMM.
    std::string cardExpiry;
    // The 70-column range line of the card, "" when none matched.
    std::string matchedCardRangeLine;
    // The card terms line of the last usage the check looked for, "" when the terms have none:
    // its connection code and merchant number go into the notification of a barred card.
    std::string checkedTermsLine;
    // The outcome for the payment step: "" refused or cancelled, "KK" the expiry is wanted, the
    // card prefix when accepted, "*" + status + usage + connection code + number when barred.
    std::string cardCheckState;
    // The usage chosen for the payment: "03" bank card, "04" bank credit, "05" credit card.
    std::string cardTransactionType;
    // The authorisation code in the payment frame's code field came from an online authoriser,
    // not from the cashier; cleared whenever the field is emptied.
    bool codeAuthorisedOnline = false;
    // The maker of the card verification component (platform/card_verifier.h; the program sets
    // platform::MachineCardVerifiers, which makes none on this platform; null, as a maker that
    // makes none: the component is not installed, and an authorisation through it fails).
    platform::CardVerifierMaker* cardVerifierMaker = nullptr;
    // The code and the reference the verification component gave at its last authorisation in
    // this run, accepted or not: handed back to it for a refund.
    std::array<std::string, 2> lastAuthorisationCode;
    // The two status lines of the card blacklist's last check, printed on the user-log slips.
    std::array<std::string, 2> blacklistStatusLines;

    // The EMV terminal component of the sale window (cfmyy.EmvCard1), made on first use as the
    // terminal program of the setting (cards/emv_terminal.h); the tests put their own in place.
    std::shared_ptr<platform::EmvTerminal> emvTerminal;
};

}  // namespace cards
