#pragma once
// A data set as it stood before a piece of work, held for the check that ends every kill,
// power-cut, failing-disk and multi-till table: after the work the data set has no violation
// beyond those found before, and no record changed outside what the work may change.
//
//     const DataSetBefore before(t->dataFolder);
//     ... the work, the fresh start ...
//     EXPECT_EQ(before.wrongAfter({MayChange::from("DALMO.004", 2)}), "");

#include <string>
#include <vector>

#include "tests/support/data_set_soundness.h"

namespace testing_support {

class DataSetBefore {
  public:
    explicit DataSetBefore(std::string folder);
    // What the soundness check finds wrong now beyond what it found before, then every record
    // changed outside `mayChange`, one a line; "" for none.
    std::string wrongAfter(const std::vector<MayChange>& mayChange) const;

  private:
    std::string folder_;
    DataSetBytes bytes_;
    std::vector<Violation> unsound_;
};

}  // namespace testing_support
