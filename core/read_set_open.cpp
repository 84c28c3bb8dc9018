#include "core/read_set_open.h"

#include "core/record_files.h"

namespace core {

ReadSetOpen::ReadSetOpen(Till& till) : till_(till), reopened_(till.dataFilesClosed) {
    manageDataFiles(till, 6);
}

ReadSetOpen::~ReadSetOpen() {
    // Letting files go only closes them, which does not fail.
    if (reopened_ && till_.writeModeDepth == 0) manageDataFiles(till_, 5);
}

}  // namespace core
