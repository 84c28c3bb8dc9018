#pragma once
// What a piece of work made wrong in a data set: the soundness check's violations after it, less
// those it found before (some fixtures' hand-made data sets are not wholly sound to begin with,
// and a test holds the work only to what it does to them).
//
//     const auto unsoundBefore = soundnessViolations(folder);
//     ... the work ...
//     EXPECT_EQ(describe(addedViolations(unsoundBefore, soundnessViolations(folder))), "");

#include <vector>

#include "tests/support/data_set_soundness.h"

namespace testing_support {

// The violations of `after` whose file, record and field no violation of `before` names.
std::vector<Violation> addedViolations(const std::vector<Violation>& before,
                                       const std::vector<Violation>& after);

}  // namespace testing_support
