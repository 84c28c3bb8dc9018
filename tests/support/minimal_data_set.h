#pragma once
// The least a data set needs for keys and counters to be written: the control record and the
// journal's first record, with the till's read set open. A second till on the same folder finds
// them there and only opens its read set.

#include "core/control_record.h"
#include "core/file_table.h"
#include "core/journal.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

inline void openMinimalDataSet(TestTill& till) {
    till->storeRecord.storeId = "01";
    core::manageDataFiles(*till, 0);
    if (core::recordCount(till->files.at(core::kSystemSlot), core::ControlRecord::kSize) > 0)
        return;
    core::enterWriteMode(*till);
    core::writeRecord(till->files.at(core::kSystemSlot), 1, core::ControlRecord{});
    core::LogRecord created;
    created.setType(core::LogRecordType::DataSetCreated);
    created.eventTime = 45000.0;
    core::writeRecord(till->files.at(core::kJournalSlot), 1, created);
    core::leaveWriteMode(*till);
}

}  // namespace testing_support
