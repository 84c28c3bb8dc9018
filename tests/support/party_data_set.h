#pragma once
// A data set for the party registers: the data files opened, a control record of today and the
// header keys written, and the transaction time set, as a till has it before a party is saved.

#include "core/control_record.h"
#include "core/file_table.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

inline void openPartyDataSet(TestTill& t) {
    core::manageDataFiles(*t, 0);
    core::enterWriteMode(*t);
    core::writeRecord(t->files.at(core::kSystemSlot), 1, core::newControlRecord(t.clock->now()));
    core::leaveWriteMode(*t);
    core::ensureHeaderKeys(*t, 9);
    t->transactionTime = t.clock->now();
}

}  // namespace testing_support
