#include "users/user_log.h"

#include <string>

#include "core/stand_in_call.h"
#include "core/till.h"

namespace users {

void logUserChange(core::Till& till) {
    core::recordStandInCall(till, "logUserChange", std::to_string(till.users.loggedInUserRecord));
}

void writeUserLogEvent(core::Till& till) {
    const core::LogRecord& event = till.users.userLogRecord;
    core::recordStandInCall(till, "writeUserLogEvent",
                            event.recordType.str() + " " + event.userCode.str());
}

}  // namespace users
