#pragma once
// The checks of the card fields of the payment frame: the expiry of a typed card as the cashier
// typed it, and the authorisation code read out by the card issuer over the phone.

#include <cstdint>
#include <string>

#include "core/message_numbers.h"

namespace sale {

// Month and year, two digits each, optionally separated by "-" or "/": the first two characters
// sort between "01" and "12" and the last two between "00" and "99" (as texts, so a single
// "1" passes here and is refused later as expired).
bool isExpiryEntryAccepted(const std::string& expiry);

struct AuthorisationCodeFacts {
    std::string code;
    // The card demands an authorisation: the own-risk code is refused.
    bool ownRiskRefused = false;
    // The chosen usage is a bank card (its entry's 51st character is "1").
    bool bankCard = false;
};

// The numbered message refusing the code; none when the payment may be completed.
core::Message authorisationCodeRefusal(const AuthorisationCodeFacts& facts);

}  // namespace sale
