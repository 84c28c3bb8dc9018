/*
 * Reads a data set folder when constructed and again in wrongAfter, and tells as text which
 * violations and record changes came between the two readings.
 */
#include "tests/support/data_set_before.h"

#include <utility>

#include "tests/support/added_violations.h"

namespace testing_support {

DataSetBefore::DataSetBefore(std::string folder)
    : folder_(std::move(folder)),
      bytes_(dataSetBytes(folder_)),
      unsound_(soundnessViolations(bytes_)) {}

std::string DataSetBefore::wrongAfter(const std::vector<MayChange>& mayChange) const {
    const DataSetBytes after = dataSetBytes(folder_);
    // Both parts are "" when nothing is wrong.
    return describe(addedViolations(unsound_, soundnessViolations(after))) +
           describe(changedOutside(bytes_, after, mayChange));
}

}  // namespace testing_support
