#include "core/write_mode_scope.h"

#include <exception>

#include "core/record_files.h"
#include "core/till.h"

namespace core {

WriteModeScope::WriteModeScope(Till& till)
    : till_(till), exceptionsAtStart_(std::uncaught_exceptions()) {
    enterWriteMode(till_);
}

WriteModeScope::~WriteModeScope() noexcept(false) {
    if (!open_) return;
    try {
        // A block ended by a failure stores none of its changes; only the outermost bracket can
        // take them back, an inner one leaves that to the block around it.
        if (std::uncaught_exceptions() > exceptionsAtStart_ && till_.writeModeDepth == 1) {
            abandonWriteMode(till_);
        } else {
            leaveWriteMode(till_);
        }
    } catch (...) {
        // Already unwinding from the failure that ended the block: leaving the bracket failed
        // too (the read set could not be reopened). Closing every file still releases the
        // writer lock; the read set is opened again by the next use of the data files.
        till_.files.closeAll();
        till_.writeModeDepth = 0;
        if (std::uncaught_exceptions() == 0) throw;
    }
}

void WriteModeScope::leave() {
    if (!open_) return;
    open_ = false;
    leaveWriteMode(till_);
}

void WriteModeScope::abandon() {
    if (!open_) return;
    open_ = false;
    abandonWriteMode(till_);
}

}  // namespace core
