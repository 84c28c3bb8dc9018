#include "core/data_upgrade.h"

#include "core/stand_in_call.h"

namespace core {

void upgradeData(Till& till) {
    recordStandInCall(till, "upgradeData");
}

}  // namespace core
