#include "devices/print_dispatch.h"

#include <gtest/gtest.h>

#include "core/record_files.h"
#include "tests/support/till_fixture.h"

namespace devices {
namespace {

using core::kItemSlot;
using core::kWriterLockSlot;

TEST(PrintDispatch, APrintLetsGoOfTheFilesAndGivesABracketItsWriteSetBack) {
    testing_support::TestTill t;
    core::manageDataFiles(*t, 0);

    core::enterWriteMode(*t);
    dispatchPrintList(*t, print_list::kRightsSlip);
    EXPECT_EQ(t->files.at(kItemSlot).access(), platform::Access::ReadWrite);
    // The writer lock is not taken again: the bracket goes on without it until it is left.
    EXPECT_FALSE(t->files.isOpen(kWriterLockSlot));
    EXPECT_EQ(t->writeModeDepth, 1);
    core::leaveWriteMode(*t);

    printReceiptBuffer(*t);
    EXPECT_EQ(t->files.at(kItemSlot).access(), platform::Access::Read);
    EXPECT_EQ(t->devices.dispatchedPrintLists, std::vector<int16_t>{print_list::kRightsSlip});
    EXPECT_EQ(t->devices.receiptBufferPrints, 2);
}

}  // namespace
}  // namespace devices
