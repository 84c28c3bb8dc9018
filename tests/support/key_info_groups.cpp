/*
 * Lays a control record and the key information records as raw bytes in the test's folder, then
 * has the till open them from there.
 */
#include "tests/support/key_info_groups.h"

#include <string>

#include "core/control_record.h"
#include "core/record_files.h"
#include "customers/key_info_record.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

void openDataSetWithKeyGroups(TestTill& t, int32_t recordCount,
                              const std::map<int32_t, int32_t>& groups) {
    writeBytes(t.folder->file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
    std::string infos;
    // Record numbers start at 1: a count of 3 with groups {2: 5} stores 0, 5, 0, and a number
    // beyond the count is ignored.
    for (int32_t n = 1; n <= recordCount; ++n) {
        customers::KeyInfoRecord info;
        const auto group = groups.find(n);
        info.groupRecordNumber = group == groups.end() ? 0 : group->second;
        infos += bytesOf(info);
    }
    writeBytes(t.folder->file("DALMO.014"), infos);
    core::manageDataFiles(*t, 0);
}

}  // namespace testing_support
