/*
 * Keeps the later violations that have no earlier counterpart of the same file, record and field;
 * one that appears twice in the later list stays twice.
 */
#include "tests/support/added_violations.h"

#include <algorithm>

namespace testing_support {

std::vector<Violation> addedViolations(const std::vector<Violation>& before,
                                       const std::vector<Violation>& after) {
    std::vector<Violation> added = after;
    std::erase_if(added, [&](const Violation& v) {
        return std::any_of(before.begin(), before.end(), [&](const Violation& b) {
            return b.file == v.file && b.record == v.record && b.field == v.field;
        });
    });
    return added;
}

}  // namespace testing_support
