#pragma once
// The fresh start a kill table makes after each kill, as the program starts: the data set opened
// and checked, repairs made without asking.

#include <string>

#include "core/record_files.h"
#include "core/startup_check.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

// True when the start had nothing to tell the user.
inline bool freshStartIsQuiet(TestTill& t) {
    core::manageDataFiles(*t, 0);
    core::checkDatabaseAtStart(*t);
    return t.boxes.shown().empty();
}

// The data set's own files, DALMO.*, which the kill tables compare.
inline bool isDataSetFile(const std::string& name) {
    return name.rfind("DALMO.", 0) == 0;
}

}  // namespace testing_support
