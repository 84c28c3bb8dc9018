#pragma once
// A data set whose key information records carry groups: for the tests of what reads a
// customer's or supplier's group from DALMO.014.

#include <cstdint>
#include <map>

#include "tests/support/till_fixture.h"

namespace testing_support {

// Writes DALMO.000 and a DALMO.014 of `recordCount` records, record n in group groups[n] (0 when
// not named), and opens the till's read set.
void openDataSetWithKeyGroups(TestTill& t, int32_t recordCount,
                              const std::map<int32_t, int32_t>& groups);

}  // namespace testing_support
