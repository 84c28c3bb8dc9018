#pragma once
// Reading what the stand-ins of subsystems not built yet recorded (Till::standInCalls).

#include <ostream>
#include <string>
#include <vector>

#include "core/stand_in_call.h"
#include "core/till.h"

namespace core {
// Lets failed expectations show a call as {procedure, detail, depth}.
void PrintTo(const StandInCall& call, std::ostream* out);
}  // namespace core

namespace testing_support {

// The calls from the first call of `procedure` on; none when it was not called.
std::vector<core::StandInCall> callsFrom(const core::Till& till, const std::string& procedure);
// How many times `procedure` was called.
int callCount(const core::Till& till, const std::string& procedure);

}  // namespace testing_support
