/*
 * Checks which file an invoice goes to and how debit and credit pairs reach it, using fixture
 * tills whose data folder the tests write and read directly. Expected bytes come from
 * invoiceLedgerLines with the accounts filled in by hand, so the transfer is compared with the
 * line builder and not with fixed text. DiskFullFrom makes the disk fail from a chosen change on
 * for the length of its scope, and the boxes recorded by the fixture show whether the user was
 * told. The last test runs two tills in two threads against one file.
 */
#include "invoicing/invoice_ledger_transfer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/money.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_times.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

// Sets only the accounts of an ordinary invoice. The internal ones stay unset, which the last case
// of the file-name table depends on.
void setLedgerAccounts(core::Till& till, const std::string& mode) {
    till.registry.set("Asiakas", "Reskontra", mode);
    till.registry.set("Tilit", "UlkLasDeb", "1700");
    till.registry.set("Tilit", "UlkLasKre", "3000");
}

// Leaves the accounts and the breakdown out, since transferInvoiceToLedger fills them from the
// registry. A test that builds expected lines from this entry has to set the accounts itself.
InvoiceLedgerEntry ledgerTransferEntry(const std::string& number) {
    InvoiceLedgerEntry entry;
    entry.documentNumber = number;
    entry.customerCode = "4711";
    entry.grandTotal = testing_support::money("124.00");
    entry.today = testing_support::kNow;
    entry.addressLines = {"OY AB", "00100 HELSINKI"};
    return entry;
}

TEST(InvoiceLedgerTransfer, TheModeAndTheAccountsChooseTheFile) {
    struct Case {
        std::string mode;
        std::string breakdown;
        bool internal;
        bool internalAccount;
        std::string name;  // in the data folder; empty: no transfer
    };
    // The mode is upper-cased before it is compared or used, so "Ketju" means no transfer and
    // "myynti.dat" becomes MYYNTI.DAT. Breakdown "1" puts U_ or S_ in front by the kind of
    // invoice; "3" adds no prefix.
    const Case cases[] = {
        {"On", "", false, false, ""},
        {"on", "", false, false, ""},
        {"EI", "", false, false, ""},
        {"", "", false, false, ""},
        {"Ketju", "", false, false, ""},
        {"myynti.dat", "", false, false, "MYYNTI.DAT"},
        {"myynti.dat", "1", false, false, "U_MYYNTI.DAT"},
        {"myynti.dat", "1", true, true, "S_MYYNTI.DAT"},
        {"myynti.dat", "3", true, true, "MYYNTI.DAT"},
        // An internal invoice goes to the ledger only with its own receivables account.
        {"myynti.dat", "", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + " " + c.breakdown + (c.internal ? " internal" : ""));
        // A new till for each case, so that an internal account set by one does not carry over to
        // the next.
        testing_support::TestTill t;
        setLedgerAccounts(*t, c.mode);
        t->registry.set("Tilit", "Erittely", c.breakdown);
        if (c.internalAccount) t->registry.set("Tilit", "SisLasDeb", "1710");
        EXPECT_EQ(invoiceLedgerPath(*t, c.internal), c.name.empty() ? "" : t->dataFolder + c.name);
    }
}

TEST(InvoiceLedgerTransfer, PairsGoAfterWhatIsThere) {
    testing_support::TestTill t;
    setLedgerAccounts(*t, "myynti.dat");
    const std::string path = t->dataFolder + "MYYNTI.DAT";
    testing_support::writeBytes(path, "vanha\r\n");
    ASSERT_TRUE(transferInvoiceToLedger(*t, ledgerTransferEntry("00041")));
    ASSERT_TRUE(transferInvoiceToLedger(*t, ledgerTransferEntry("00042")));
    // Repeats what the transfer fills in from section "Tilit". The breakdown stays as it is
    // because this test sets no "Erittely".
    InvoiceLedgerEntry expected = ledgerTransferEntry("00041");
    expected.debitAccount = "1700";
    expected.creditAccount = "3000";
    const auto first = invoiceLedgerLines(expected);
    expected.documentNumber = "00042";
    const auto second = invoiceLedgerLines(expected);
    EXPECT_EQ(testing_support::readBytes(path),
              "vanha\r\n" + first[0] + first[1] + second[0] + second[1]);
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST(InvoiceLedgerTransfer, AFailedWriteLeavesTheFileAsItWasAndIsTold) {
    testing_support::TestTill t;
    setLedgerAccounts(*t, "myynti.dat");
    const std::string path = t->dataFolder + "MYYNTI.DAT";
    testing_support::writeBytes(path, "vanha\r\n");
    {
        // Failing from the first change on keeps the transfer from reaching its commit, hence
        // false. The scope ends before the file is read back.
        const testing_support::DiskFullFrom full(1);
        EXPECT_FALSE(transferInvoiceToLedger(*t, ledgerTransferEntry("00042")));
    }
    EXPECT_EQ(testing_support::readBytes(path), "vanha\r\n");
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& prompt = t.boxes.shown()[0].prompt;
    EXPECT_NE(prompt.find(path), std::string::npos) << prompt;
    EXPECT_NE(prompt.find(platform::w("ei siirtynyt reskontraan")), std::string::npos) << prompt;

    // A folder that is not there: told the same way, nothing made.
    t->registry.set("Asiakas", "Reskontra", "puuttuu/myynti.dat");
    // The folder check throws before a bracket is opened, and the same handler shows the box, so
    // the count goes from one to two.
    EXPECT_FALSE(transferInvoiceToLedger(*t, ledgerTransferEntry("00043")));
    EXPECT_EQ(t.boxes.shown().size(), 2u);
}

// A full disk beginning at any change of an invoice's transfer leaves its pair out and says so,
// or, past the commit, keeps the pair in the journal and says that: once there is room again the
// next invoice's transfer puts the kept pair in before its own, each pair once.
TEST(InvoiceLedgerTransfer, APairKeptByAFullDiskGoesInOnceThereIsRoom) {
    testing_support::TestTill t;
    setLedgerAccounts(*t, "myynti.dat");
    const std::string path = t->dataFolder + "MYYNTI.DAT";
    InvoiceLedgerEntry expected = ledgerTransferEntry("00041");
    expected.debitAccount = "1700";
    expected.creditAccount = "3000";
    const auto first = invoiceLedgerLines(expected);
    expected.documentNumber = "00042";
    const auto second = invoiceLedgerLines(expected);
    int kept = 0;
    // Each round lets one more change succeed before the disk is full. False means the pair was
    // left out, true with a box that it was kept for later, and true without a box that the
    // transfer finished before the disk filled, which ends the loop.
    for (int change = 1;; ++change) {
        SCOPED_TRACE(change);
        testing_support::writeBytes(path, "vanha\r\n");
        t.boxes.clear();
        bool transferred = false;
        {
            const testing_support::DiskFullFrom full(change);
            transferred = transferInvoiceToLedger(*t, ledgerTransferEntry("00041"));
        }
        const bool quiet = t.boxes.shown().empty();
        if (transferred && !quiet) ++kept;
        t.boxes.clear();
        // There is room again here, so this transfer first puts in a pair kept from the round's
        // failed write and then its own.
        ASSERT_TRUE(transferInvoiceToLedger(*t, ledgerTransferEntry("00042")));
        EXPECT_TRUE(t.boxes.shown().empty());
        EXPECT_EQ(testing_support::readBytes(path),
                  "vanha\r\n" + (transferred ? first[0] + first[1] : std::string()) + second[0] +
                      second[1]);
        // Nothing may remain for the next round, which would otherwise find an older pair put in
        // before its own.
        EXPECT_EQ(platform::fileLength(t->dataFolder + "DALMO.UND"), 0);
        if (transferred && quiet) break;
    }
    // Without this the test would also pass if no round ever reached the case of a kept pair.
    EXPECT_GT(kept, 0);
}

TEST(InvoiceLedgerTransfer, TwoTillsInvoicingAtOnceLeaveEveryPairWhole) {
    testing_support::TestTill first;
    testing_support::TestTill second(first, "02");
    setLedgerAccounts(*first, "myynti.dat");
    setLedgerAccounts(*second, "myynti.dat");
    constexpr int kPairsEach = 200;
    // The result of each transfer is dropped; a lost pair shows in the size check after the join.
    const auto invoiceMany = [](core::Till& till, const std::string& prefix) {
        for (int n = 0; n < kPairsEach; ++n)
            transferInvoiceToLedger(till, ledgerTransferEntry(prefix + std::to_string(n)));
    };
    std::thread other(invoiceMany, std::ref(*second), "B");
    invoiceMany(*first, "A");
    other.join();
    const std::string bytes = testing_support::readBytes(first->dataFolder + "MYYNTI.DAT");
    constexpr std::size_t kLine = kLedgerLineWidth + 2;
    // Two tills with 200 pairs of two lines each make 800 lines.
    ASSERT_EQ(bytes.size(), 4 * kPairsEach * kLine);
    for (std::size_t at = 0; at < bytes.size(); at += 2 * kLine) {
        // The credit line follows its own debit line.
        EXPECT_EQ(bytes.substr(at, 10), bytes.substr(at + kLine, 10)) << at;
        // Offset 135 holds the sign: plus on the debit line, minus on the credit line of the same
        // pair.
        EXPECT_EQ(bytes[at + 135], '+');
        EXPECT_EQ(bytes[at + kLine + 135], '-');
    }
}

}  // namespace
}  // namespace invoicing
