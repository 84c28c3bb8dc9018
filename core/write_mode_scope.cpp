#include "core/write_mode_scope.h"

#include <exception>

#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"

namespace core {

using namespace platform::literals;

UnfinishedChange::UnfinishedChange()
    : std::logic_error("Muutos jäi kesken, eikä siitä tallennettu mitään."_w) {}

WriteModeScope::WriteModeScope(Till& till)
    : till_(till), exceptionsAtStart_(std::uncaught_exceptions()) {
    enterWriteMode(till_);
}

void leaveBracketAfterFailure(Till& till) noexcept {
    if (till.writeModeDepth <= 0) return;
    if (till.writeModeDepth > 1) {
        --till.writeModeDepth;
        return;
    }
    try {
        abandonWriteMode(till);
    } catch (...) {
        // The rollback could not be completed (the bracket is ended all the same): the journal
        // stays, and the next bracket or start takes the change back before anything else is
        // read. Closing every file releases the writer lock; the read set is opened again by the
        // next use of the data files.
        till.files.closeAll();
    }
}

WriteModeScope::~WriteModeScope() {
    if (!open_) return;
    open_ = false;
    // An inner block left half made, not by a failure, keeps the block around it from storing.
    if (till_.writeModeDepth > 1 && std::uncaught_exceptions() <= exceptionsAtStart_)
        till_.writeModeUnfinished = true;
    leaveBracketAfterFailure(till_);
}

void WriteModeScope::commit() {
    if (!open_) return;
    open_ = false;
    // Already ended, however deep, by an abandon further in: nothing of the change stands.
    if (till_.writeModeDepth <= 0) throw UnfinishedChange();
    leaveWriteMode(till_);
}

void WriteModeScope::abandon() {
    if (!open_) return;
    open_ = false;
    abandonWriteMode(till_);
}

}  // namespace core
