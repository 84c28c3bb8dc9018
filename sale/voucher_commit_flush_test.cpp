// A voucher's commit flushes the data files it wrote side by side. A flush that fails on any one
// of them takes the whole voucher back and tells the user, naming that file; a power cut at any
// flush of the commit, in the layout the program makes for till 01 (its work folder the data
// folder), leaves the voucher whole or not at all at the next start.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/record_files.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/voucher_commit.h"
#include "tests/support/added_violations.h"
#include "tests/support/commit_till.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"

namespace sale {
namespace {

using testing_support::CommitTill;
using testing_support::goodsLine;
using testing_support::sampleProduct;
using namespace platform::literals;

// A sale on account: the journal, the products, the customer's key and its index, the voucher
// series and the till's own file all change, and each is flushed.
void putTogetherAccountSale(CommitTill& c) {
    c.data.addProduct(sampleProduct("1001", "KAHVI"));
    c.data.addProduct(sampleProduct("2002", "TEE"));
    c.setBalance("A400", "-5.00");
    c.add(goodsLine("1001", "KAHVI", "1", "1.00"));
    c.add(goodsLine("2002", "TEE", "2", "1.00"));
    c.pay(3, "400", "3.00", "3.00", "0.00");
}

// The files of the data folder that the uncut commit changes or makes, by name: each is flushed
// before the commit mark. The journal, the writer lock, the receipt printed after the commit and
// the file made whole for after it (DALMO.007, written under a work name that a failure leaves
// owed to the next bracket) are left out.
std::set<std::string> filesTheCommitChanges() {
    CommitTill c;
    putTogetherAccountSale(c);
    c->files.closeAll();
    const testing_support::FolderBytes before = testing_support::folderBytes(c->dataFolder);
    EXPECT_TRUE(commitSaleVoucher(*c));
    c->files.closeAll();
    std::set<std::string> changed;
    for (const auto& [name, bytes] : testing_support::folderBytes(c->dataFolder)) {
        const auto was = before.find(name);
        if ((was == before.end() || was->second != bytes) && name != "DALMO.UND" &&
            name != "DALMO.RWL" && name != "DALMO.007" && !name.starts_with("DALMO.KP")) {
            changed.insert(name);
        }
    }
    return changed;
}

TEST(VoucherCommitFlush, AFailedFlushOfAnyFileTakesTheVoucherBackAndNamesTheFile) {
    const std::set<std::string> together = filesTheCommitChanges();
    // The journal, the products, the key, its index, the voucher series and the till's own file.
    EXPECT_GE(together.size(), 6u);
    std::set<std::string> named;
    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("flush " + std::to_string(flush) + " fails");
        ASSERT_LT(flush, 100);
        CommitTill c;
        putTogetherAccountSale(c);
        const testing_support::DataSetBefore before(c->dataFolder);
        const std::string folder = std::filesystem::canonical(c->dataFolder).string() + "/";
        bool stored = false;
        bool failed = false;
        {
            const testing_support::FailingFlush failing(flush, folder);
            stored = commitSaleVoucher(*c);
            failed = failing.failed();
        }
        if (!failed) {
            EXPECT_TRUE(stored);
            break;
        }
        // Past the commit mark's flush the voucher stands, told as such: the flushes before it
        // are the ones this table is about.
        if (stored) continue;
        c->files.closeAll();
        EXPECT_EQ(
            before.wrongAfter(c->dataFolder, {testing_support::MayChange::whole("DALMO.UND"),
                                              testing_support::MayChange::whole("DALMO.RWL")}),
            "");
        ASSERT_EQ(c.t.boxes.shown().size(), 1u);
        const std::string& told = c.t.boxes.shown()[0].prompt;
        EXPECT_EQ(told.rfind(" Tositetta ei tallennettu: "_w, 0), 0u) << platform::toUtf8(told);
        for (const std::string& name : together)
            if (told.find(name) != std::string::npos) named.insert(name);
        EXPECT_EQ(c->sale.saleLineCount, 2);
        EXPECT_EQ(c->writeModeDepth, 0);
        EXPECT_TRUE(c.queues.jobs.empty());
        // The same voucher made again is stored once.
        c.t.boxes.clear();
        ASSERT_TRUE(commitSaleVoucher(*c));
        EXPECT_EQ(c.key("A400").amount, testing_support::money("-8.00"));
    }
    // Every file of the group met the failure and was named.
    EXPECT_EQ(named, together);
}

// Cut off by a power cut at every flush of the commit, the files of the group included (each cut
// leaves those numbered before it flushed and the rest not), with only what reached the disk kept.
TEST(VoucherCommitFlush, APowerCutAtAnyFlushOfTheCommitLeavesTheVoucherWholeOrNotAtAll) {
    CommitTill c;
    putTogetherAccountSale(c);
    const auto table = testing_support::killCommitAtEveryChange(
        c,
        [](const std::string& name) {
            // The record store; not the journal nor the receipt printed after the commit.
            return name.starts_with("DALMO.") && name != "DALMO.UND" &&
                   !name.starts_with("DALMO.KP");
        },
        &testing_support::powerCutAtEveryFlush);
    EXPECT_GT(table.points, 8);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace sale
