#include "tests/support/data_set_before.h"

#include <utility>

#include "tests/support/added_violations.h"

namespace testing_support {

DataSetBefore::DataSetBefore(std::string folder)
    : folder_(std::move(folder)),
      bytes_(dataSetBytes(folder_)),
      unsound_(soundnessViolations(bytes_)) {}

std::string DataSetBefore::wrongAfter(std::vector<MayChange> mayChange,
                                      const std::vector<std::string>& wholeFiles) const {
    const DataSetBytes after = dataSetBytes(folder_);
    for (const DataSetBytes* files : {&bytes_, &after}) {
        for (const auto& [name, bytes] : *files) {
            for (const std::string& beginning : wholeFiles) {
                if (name.starts_with(beginning)) mayChange.push_back(MayChange::whole(name));
            }
        }
    }
    return describe(addedViolations(unsound_, soundnessViolations(after))) +
           describe(changedOutside(bytes_, after, mayChange));
}

}  // namespace testing_support
