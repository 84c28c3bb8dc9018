#pragma once
// Waiting for a companion program that the till has started and whose work it needs (a sort, a
// print job): on the started process itself, with the window system running meanwhile. A
// companion that takes longer than Till::companionWaitSeconds makes the till ask whether to wait
// on; stopping it ends the companion.
//
// A companion that hands over a list (the item lists of the sale, the handheld terminal's goods
// of the goods receipt) says it is done by creating a release file; runReleasingCompanion starts
// it and waits for that file.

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

// Runs the list companion `program` of the program folder, when it is installed there: the release
// file `releaseFile` (a name in the program folder) deleted, the companion started minimised and
// without the focus with `argument`, and the release file waited for, the windows kept running.
// While it waits Till::awaitingCompanionRelease is set, and the field with the focus ends the wait
// by setting Till::companionReleaseCancelled on Esc. The wait also ends when the companion ends
// without releasing and after Till::companionWaitSeconds; a companion still running then is
// stopped, so that it leaves no list behind for later, and the user is told that nothing was
// taken, the message ending with `nothingTaken`. The release file is neither read nor deleted.
//
// true when the caller may take the list: the companion released it, or is not installed (a list
// left in place earlier may be taken). false when it could not be started or gave no list.
bool runReleasingCompanion(Till& till, const std::string& program, const std::string& argument,
                           const std::string& releaseFile, const std::string& nothingTaken);

}  // namespace core
