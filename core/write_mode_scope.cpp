#include "core/write_mode_scope.h"

#include <exception>

#include "core/record_files.h"
#include "core/till.h"

namespace core {

WriteModeScope::WriteModeScope(Till& till) : till_(till) {
    enterWriteMode(till_);
}

WriteModeScope::~WriteModeScope() noexcept(false) {
    if (!open_) return;
    try {
        leaveWriteMode(till_);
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

}  // namespace core
