#pragma once
// Waiting for a companion program that the till has started and whose work it needs (a sort, a
// print job): on the started process itself, with the window system running meanwhile. A
// companion that takes longer than Till::companionWaitSeconds makes the till ask whether to wait
// on; stopping it ends the companion.

#include <string>

namespace core {

struct Till;

enum class CompanionEnd {
    done,     // ended with exit status 0
    failed,   // ended otherwise, or was never started
    stopped,  // ended by the user's choice not to wait any longer
};

// Asks whether to wait on for the companion `program`, which has not finished in the time
// allowed; true for yes.
bool userWaitsOnCompanion(Till& till, const std::string& program);

// Waits until the companion started last as `program` (named as for startCompanion) has ended.
CompanionEnd waitForCompanion(Till& till, const std::string& program);

}  // namespace core
