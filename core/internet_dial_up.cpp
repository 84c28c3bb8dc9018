#include "core/internet_dial_up.h"

#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/internet_connection.h"

namespace core {

bool isInternetConnected(Till& till) {
    if (till.internetConnection != nullptr) return till.internetConnection->connected();
    platform::SystemInternetConnection system;
    return system.connected();
}

bool connectInternet(Till& till) {
    recordStandInCall(till, "connectInternet");
    return true;
}

void hangUpDialUp(Till& till) {
    recordStandInCall(till, "hangUpDialUp");
}

}  // namespace core
