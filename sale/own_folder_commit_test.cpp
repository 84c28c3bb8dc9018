// A till with a work folder of its own that dies at any write of a voucher: the next till to take
// the writer lock, with a work folder of its own too, finds the shared files as before the voucher
// or as after it, without a word to its user; the dying till's own folder follows the shared
// files at its own next start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record_files.h"
#include "core/startup_check.h"
#include "platform/file.h"
#include "sale/sale_state.h"
#include "sale/voucher_commit.h"
#include "tests/support/commit_till.h"
#include "tests/support/kill_table.h"
#include "tests/support/payment_till.h"

namespace sale {
namespace {

using testing_support::CommitTill;
using testing_support::goodsLine;
using testing_support::sampleProduct;

// Cut short by `cut` at every point.
void expectAnotherTillToFinishTheVoucher(decltype(&testing_support::killAtEveryChange) cut) {
    struct Case {
        const char* name;
        int16_t code;
        const char* customer;
        // Kept without receivables: the sale goes to the month's account-sale file KASS*.DAT.
        bool monthlyFile = false;
    };
    const std::vector<Case> cases = {
        {"invoice", 6, "41"},
        {"sale on account", 3, "41"},
        {"sale on account into the monthly file", 5, "41", true},
    };
    for (const Case& sale : cases) {
        SCOPED_TRACE(sale.name);
        CommitTill c;
        c.data.addProduct(sampleProduct("1001", "KAHVI"));
        c.data.addProduct(sampleProduct("2002", "TEE"));
        if (sale.monthlyFile) {
            c->registry.set("Asiakas", "Reskontra", "Ei");
            c->registry.set("Tilit", "MyyntiErittely", "Rerez");
        }
        c->workFolder = c.t.folder->subfolder("kassa1");
        testing_support::TestTill other(c.t, "02");
        other->workFolder = c.t.folder->subfolder("kassa2");
        other->storeRecord.storeId = "01";
        c.add(goodsLine("1001", "KAHVI", "1", "10.00"));
        c.add(goodsLine("2002", "TEE", "2", "3.00"));
        c.pay(sale.code, sale.customer, "16.00", "16.00", "16.00");
        const SaleState state = c->sale;
        int otherTold = 0;
        int ownTold = 0;
        const auto table = cut(
            c.t.folder->path(),
            [&] {
                c->files.closeAll();
                c->writeModeDepth = 0;
                c->sale = state;
                c.t.boxes.clear();
                other->files.closeAll();
                other.boxes.clear();
            },
            [&] {
                core::manageDataFiles(*c, 0);
                if (!commitSaleVoucher(*c)) throw std::runtime_error("not stored");
            },
            [&] {
                // The other till first, as it starts a bracket of its own.
                core::manageDataFiles(*other, 0);
                core::checkDatabaseAtStart(*other);
                other->files.closeAll();
                const bool otherQuiet = other.boxes.shown().empty();
                otherTold += otherQuiet ? 0 : 1;
                // Then the till that died, at its next start.
                core::manageDataFiles(*c, 0);
                core::checkDatabaseAtStart(*c);
                c->files.closeAll();
                const bool ownQuiet = c.t.boxes.shown().empty();
                ownTold += ownQuiet ? 0 : 1;
                return otherQuiet && ownQuiet;
            },
            [](const std::string& name) {
                // The shared record store and side files (tickets included: none may stay), the
                // invoice text in the dying till's work folder; not the journals, the other
                // till's lock file nor the receipt printed after the commit.
                if (name == "DALMO.UND" || name == "DALMO.02H" || name.ends_with("DALMO.UNK") ||
                    name.starts_with("DALMO.KPX")) {
                    return false;
                }
                return name.starts_with("DALMO.") || name.starts_with("KASS") ||
                       name.ends_with(".0KL") || name.starts_with("kassa1/") ||
                       name.starts_with("upload/");
            },
            true);
        // The invoice's text went to the work folder of its own.
        if (sale.code == 6) {
            core::manageDataFiles(*c, 0);
            ASSERT_TRUE(commitSaleVoucher(*c));
            EXPECT_TRUE(platform::fileExists(c->workFolder + "lasku.tmp"));
            EXPECT_FALSE(platform::fileExists(c.t.folder->file("lasku.tmp")));
            c->files.closeAll();
        }
        EXPECT_GT(table.points, 10);
        EXPECT_EQ(table.broken, 0) << table.describe();
        EXPECT_EQ(otherTold, 0);
        EXPECT_EQ(ownTold, 0);
    }
}

// Killed at any write, clean or torn.
TEST(OwnFolderCommit, AnotherTillFinishesADeadTillsVoucherWholeAndTheOwnFolderFollows) {
    expectAnotherTillToFinishTheVoucher(&testing_support::killAtEveryChange);
}

// Cut off by a power cut at any flush, with only what reached the disk kept.
TEST(OwnFolderCommit, AVoucherCutByAPowerCutIsFinishedWholeWithItsOwnFolder) {
    expectAnotherTillToFinishTheVoucher(&testing_support::powerCutAtEveryFlush);
}

}  // namespace
}  // namespace sale
