/*
 * Appends calls with the depth copied, so later brackets leave recorded entries unchanged.
 */
#include "core/stand_in_call.h"

#include <utility>

#include "core/till.h"

namespace core {

void recordStandInCall(Till& till, std::string procedure, std::string detail) {
    till.standInCalls.push_back({std::move(procedure), std::move(detail), till.writeModeDepth});
}

}  // namespace core
