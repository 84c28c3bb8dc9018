#pragma once
// The run-wide values of the login window: what it does after the next login and its own
// journal record. Who is logged in and who is selling is the frame's (core/sign_in.h), as every
// subsystem writes the seller into its records.

#include "core/log_record.h"

namespace users {

struct UsersState {
    // Set by Ctrl in the login window's code field: the cash drawer opens after the next login.
    bool openDrawerAfterLogin = false;
    // A till without a receipt printer is told so at its first login of the run, not at every one.
    bool unsetPrinterTold = false;
    // The login window's own journal record, in which every user-log event is composed.
    core::LogRecord userLogRecord;
};

}  // namespace users
