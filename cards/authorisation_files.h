#pragma once
// The two files by which the till speaks with the authorisation program mpvar.exe of the program
// folder: the request mpvar.dat, written anew for each authorisation, and the answer mpvar.ret,
// which the program writes and which stays until the next run, its values passed back in the
// request of a refund.
//
// mpvar.dat, one value a line, each ended by CR LF: "1" purchase or "2" refund; the card number;
// "01" in a cash withdrawal or deposit, else "00", then the usage ("03" bank card, "04" bank
// credit, "05" credit card) and "81"; the amount in cents, 12 digits; the expiry YYMM; the track
// with its first blank made "=" (empty for a typed card); "978"; an empty line; and for a refund
// the code, the result and the third value of the answer before (empty without one).
//
// mpvar.ret: four values, separated by commas or line ends, a text in double quotes or not: the
// result ("00" accepted), the authorisation code, a third value only passed back, and the text
// shown when refused.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/currency.h"

namespace cards {

struct AuthorisationAnswer {
    std::string result;
    std::string code;
    std::string third;
    std::string message;
    bool operator==(const AuthorisationAnswer&) const = default;
};

struct AuthorisationRequest {
    // Below 0 for a refund.
    platform::Currency amount;
    std::string cardNumber;
    std::string cardExpiry;
    // The track as the card check left it; empty for a typed card.
    std::string cardTrackText;
    std::string transactionType;
    bool paymentOnly = false;
    // A refund's values of the answer before; nothing: the lines stay empty.
    std::optional<AuthorisationAnswer> previous;
};

// The amount in whole cents, without its sign.
int64_t authorisationCents(platform::Currency amount);
// The track with its first blank made "=".
std::string trackForAuthorisation(std::string track);

std::string composeAuthorisationRequest(const AuthorisationRequest& request);
// The four values of an answer; those it lacks are empty.
AuthorisationAnswer readAuthorisationAnswer(std::string_view text);

}  // namespace cards
