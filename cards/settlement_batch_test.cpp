/*
 * Checks the two names a settlement batch is formed under: the three-digit run code, and the batch
 * file name filled in from the stored batch number. Each case gets a fresh TestTill, so no
 * registry value or control record carries over to the next.
 */
#include "cards/settlement_batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "tests/support/till_fixture.h"

namespace cards {
namespace {

using namespace platform::literals;
using testing_support::TestTill;

TEST(SettlementBatchNames, RunCodeFromTheRegistryOrTheSuffix) {
    struct Case {
        const char* registryValue;  // nullptr: no value stored
        const char* suffix;
        const char* expected;
    };
    // A stored registry value wins even when it is empty: "" gives "000", not the suffix "007".
    // Short values are padded with zeros, "1234" keeps its last three digits, and a suffix without
    // digits gives "000".
    const std::vector<Case> cases = {
        {"12", "007", "012"}, {nullptr, "7  ", "007"}, {nullptr, "ABC", "000"},
        {"", "007", "000"},   {"1234", "007", "234"},
    };
    for (const Case& c : cases) {
        TestTill t;
        if (c.registryValue != nullptr) t->registry.set("Tilit", "Tilityserä"_w, c.registryValue);
        t->bankSettings.identificationSuffix = c.suffix;
        EXPECT_EQ(settlementRunCode(*t), c.expected) << c.suffix;
    }
}

TEST(SettlementBatchNames, BatchNumberInTheFileName) {
    struct Case {
        int32_t series;  // the stored batch number; 0 never stepped
        const char* expected;
    };
    // Four X places take the first four digits, so 10001 and 10009 share TILI_1000.DAT, while 1 is
    // padded to 0001.
    const std::vector<Case> cases = {
        {0, "TILI_1000.DAT"},     {1001, "TILI_1001.DAT"},  {10001, "TILI_1000.DAT"},
        {10009, "TILI_1000.DAT"}, {12345, "TILI_1234.DAT"}, {1, "TILI_0001.DAT"},
    };
    for (const Case& c : cases) {
        TestTill t;
        t->bankSettings.settlementFile = "tili_XXXX.dat";
        core::manageDataFiles(*t, 0);
        // The record is written between entering and leaving write mode, and before the name is
        // composed from it.
        core::enterWriteMode(*t);
        core::ControlRecord control = core::newControlRecord(t.clock->now());
        control.cardBatchSeries = c.series;
        core::writeRecord(t->files.at(core::kSystemSlot), 1, control);
        core::leaveWriteMode(*t);
        EXPECT_EQ(composeBatchFileName(*t), c.expected) << c.series;
    }
}

}  // namespace
}  // namespace cards
