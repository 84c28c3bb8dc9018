#include "tests/support/stand_in_calls.h"

#include <algorithm>

namespace core {

// Declared in the namespace of StandInCall because GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const StandInCall& call, std::ostream* out) {
    *out << "{" << call.procedure << ", \"" << call.detail << "\", " << call.writeModeDepth << "}";
}

}  // namespace core

namespace testing_support {

std::vector<core::StandInCall> callsFrom(const core::Till& till, const std::string& procedure) {
    const auto& calls = till.standInCalls;
    const auto first = std::find_if(calls.begin(), calls.end(), [&](const core::StandInCall& c) {
        return c.procedure == procedure;
    });
    // Later calls of other procedures are included; without a match, first equals end and the
    // result is empty.
    return {first, calls.end()};
}

int callCount(const core::Till& till, const std::string& procedure) {
    return static_cast<int>(
        std::count_if(till.standInCalls.begin(), till.standInCalls.end(),
                      [&](const core::StandInCall& call) { return call.procedure == procedure; }));
}

}  // namespace testing_support
