#pragma once
// The run-wide values of the sign-in: who is logged in, who is selling, and the login window's
// own journal record.

#include <array>
#include <cstdint>
#include <string>

#include "core/log_record.h"
#include "platform/fixed_string.h"
#include "users/person_record.h"

namespace users {

struct UsersState {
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

    // The person buffer of the item found last by a code search or being saved (the item index
    // fills it for a person key).
    PersonRecord currentPerson;

    // Set by Ctrl in the login window's code field: the cash drawer opens after the next login.
    bool openDrawerAfterLogin = false;
    // A till without a receipt printer is told so at its first login of the run, not at every one.
    bool unsetPrinterTold = false;
    // The two status lines of the card blacklist printed on the user-log slips.
    std::array<std::string, 2> blacklistStatusLines;
    // The login window's own journal record, in which every user-log event is composed.
    core::LogRecord userLogRecord;
};

}  // namespace users
