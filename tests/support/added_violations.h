#pragma once
// What a piece of work made wrong in a data set: the soundness check's violations after it that
// were not there before it. A fixture's hand-made data set need not be wholly sound to begin with;
// the work is held to what it does to it.
//
//     const auto unsound = soundnessViolations(folder);
//     ... the work ...
//     EXPECT_EQ(describe(addedViolations(unsound, soundnessViolations(folder))), "");

#include <vector>

#include "tests/support/data_set_soundness.h"

namespace testing_support {

// The violations of `after` whose file, record and field no violation of `before` names.
std::vector<Violation> addedViolations(const std::vector<Violation>& before,
                                       const std::vector<Violation>& after);

}  // namespace testing_support
