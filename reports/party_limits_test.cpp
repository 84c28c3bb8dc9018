#include "reports/engine/party_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "core/record_files.h"
#include "core/till.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"
#include "reports/reports_state.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"

namespace reports::engine {
namespace {

// Key record numbers of the fixture.
enum : int32_t { kCustomerGroup = 1, kSupplierGroup, kCustomer, kSupplier };

struct Case {
    int16_t partyBox;  // Value of box 1 (customers) or 2 (suppliers)
    int16_t groupBox;  // Value of box 7 or 8
    bool chosen;
    bool groupChosen;
    bool passive;
    const char* mark;
};

// Every combination that matters, for one pair of boxes; grey (2) limits nothing.
const Case kCases[] = {
    // The group box alone: the group chosen and the party active.
    {0, 1, false, true, false, "X"},
    {0, 1, false, true, true, " "},
    {0, 1, true, false, false, " "},
    // The party box alone: the party chosen, passive or not.
    {1, 0, true, false, false, "X"},
    {1, 0, true, false, true, "X"},
    {1, 0, false, true, false, " "},
    // Both boxes: chosen, its group chosen and active.
    {1, 1, true, true, false, "X"},
    {1, 1, true, true, true, " "},
    {1, 1, true, false, false, " "},
    {1, 1, false, true, false, " "},
    // A grey box is not ticked.
    {2, 1, false, true, false, "X"},
    {1, 2, true, false, true, "X"},
};

class PartyLimitsTest : public ::testing::Test {
  protected:
    PartyLimitsTest() {
        data.key("CKANTA");
        data.key("GTUKUT");
        data.key("A000001", "ASIAKAS");
        data.key("HTUKKU", "TUKKU OY");
        data.info(kCustomerGroup).groupRecordNumber = 0;
        data.info(kSupplierGroup).groupRecordNumber = 0;
        data.info(kCustomer).groupRecordNumber = kCustomerGroup;
        data.info(kSupplier).groupRecordNumber = kSupplierGroup;
        data.write(t.folder->path());
        core::manageDataFiles(*t, 0);
    }

    std::string verdict(const Case& c, int partyBox, int groupBox, int32_t party, int32_t group,
                        char letter, char groupLetter, void (*test)(core::Till&)) {
        auto& engine = t->reportEngine;
        engine.limitBoxStates = {};
        engine.limitBoxStates[static_cast<std::size_t>(partyBox)] = c.partyBox;
        engine.limitBoxStates[static_cast<std::size_t>(groupBox)] = c.groupBox;
        emptyLimitSelection(*t);
        if (c.chosen) t->reportEngine.limitSelection.add(limitKey(letter, party));
        if (c.groupChosen) t->reportEngine.limitSelection.add(limitKey(groupLetter, group));
        engine.journalKeyRecord = data.keyRecord(party);
        engine.journalKeyRecord.passiveFlag = c.passive ? "1" : "0";
        test(*t);
        return engine.journalKeyRecord.passiveFlag.str();
    }

    testing_support::TestTill t;
    testing_support::RegisterDataSet data;
};

TEST_F(PartyLimitsTest, CustomersAndSuppliersByTheirBoxesChoicesAndPassiveFlag) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << c.partyBox << c.groupBox << c.chosen << c.groupChosen << c.passive);
        EXPECT_EQ(verdict(c, 1, 7, kCustomer, kCustomerGroup, 'A', 'C', applyCustomerLimits),
                  c.mark);
        EXPECT_EQ(verdict(c, 2, 8, kSupplier, kSupplierGroup, 'H', 'G', applySupplierLimits),
                  c.mark);
    }
}

}  // namespace
}  // namespace reports::engine
