#pragma once
// Who is signed in at the till and who is selling. The login window of the users sets them, but
// every subsystem writes the seller into its journal records and prints, so they are kept by the
// frame below all of them.

#include <cstdint>
#include <string>

#include "platform/fixed_string.h"

namespace core {

struct SignIn {
    // The person logged in: the login code (blank: nobody), the DALMO.002 record, the user's
    // three-letter code and name.
    platform::FixedString<10> loginCode;
    int32_t loggedInUserRecord = 0;
    platform::FixedString<3> loggedInUserCode;
    platform::FixedString<25> loggedInUserName;

    // The acting seller written into journal records: the person at login, or the one chosen in
    // the responsible-seller dialog.
    std::string sellerCode;
    platform::FixedString<25> sellerName;
};

}  // namespace core
