// A card sale on a till whose receipts go to the page printer ("Portti" A4): its card payment
// document and its cash invoice follow the voucher. The till stopped at every change the payment
// makes, clean and torn, then started again (what a bracket left is finished, and each owed
// document offered on its own and taken): the voucher is stored once or not at all, a stored
// voucher's document file is the uncut sale's byte for byte, and the documents the start hands to
// the print program are the uncut sale's last ones in their order, none twice, none after a start
// that owed nothing. A second start asks nothing.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/journal.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "invoicing/owed_invoice.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/card_sale_till.h"
#include "tests/support/added_violations.h"
#include "tests/support/kill_table.h"
#include "tests/support/record_bytes.h"
#include "tests/support/voucher_records.h"
#include "ui/message_box.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::CardSaleTill;
using testing_support::CutShort;
using testing_support::DataSetBefore;
using testing_support::FolderBytes;
using testing_support::MayChange;

const std::string kOffer =
    "Tosite 000001 on tallennettu, mutta kassa pysähtyi tai levy ei toiminut ennen kuin "
    "sen "_w;

void recordJobs(testing_support::TestTill& t, std::vector<std::string>& jobs) {
    core::Till& till = *t;
    t.launcher.onStart = [&jobs, &till](const testing_support::StartedCompanion& started) {
        if (started.program.string().find("DAL03") != std::string::npos)
            jobs.push_back(testing_support::readBytes(till.workFolder + "DAL03.DAT"));
    };
}

struct NextStart {
    std::vector<std::string> jobs;
    std::size_t offers = 0;
    std::size_t storedVouchers = 0;
    FolderBytes files;
};

// The till started again on the folder: the bracket a stop left finished, then the owed
// documents offered one by one and taken.
NextStart startAgain(testing_support::TestTill& t) {
    NextStart found;
    testing_support::TestTill again(t, "01");
    again.boxes.onShow = [&](const ui::ShownBox& box) {
        if (box.prompt.find(kOffer) == std::string::npos) return;
        ++found.offers;
        again.boxes.queueAnswer(ui::kAnswerYes);
    };
    recordJobs(again, found.jobs);
    {
        core::WriteModeScope settle(*again);
        settle.commit();
    }
    invoicing::makeOwedInvoice(*again, true);
    again->files.closeAll();
    for (const core::LogRecord& record : testing_support::recordsOf<core::LogRecord>(
             testing_support::readBytes(t->dataFolder + "DALMO.004"))) {
        if (record.recordType.str() == "A" && record.voucherNumber.str() == "000001")
            ++found.storedVouchers;
    }
    found.files = testing_support::folderBytes(t->dataFolder);
    return found;
}

TEST(A4PaidDocumentsAfterKill, TheStartHandsOverTheCardSalesOwedDocumentsOnceInTheirOrder) {
    CardSaleTill p("50.00", "50.00");
    p.set("Portti", "A4");
    const auto pay = [&p] {
        p.enterCard(testing_support::swipedTrack(testing_support::kBankCard));
        p->files.closeAll();
    };
    p->files.closeAll();
    const std::string data = p->dataFolder;
    const FolderBytes before = testing_support::folderBytes(data);
    // What the sale and the starts after it may change of the data set: the voucher's records
    // and its card payment's record; beside them the till writes its print spools and the mark
    // of its owed receipt.
    const DataSetBefore dataSetBefore(data);
    const std::vector<MayChange> sale =
        testing_support::voucherRecords(data, {}, {testing_support::appendedTo(data, "DALMO.013")});
    const testing_support::KilledStates states(data, pay);
    testing_support::restoreFolder(data, before);
    std::vector<std::string> uncut;
    recordJobs(p.t, uncut);
    pay();
    ASSERT_EQ(uncut.size(), 2u);
    EXPECT_NE(uncut[0].find("KORTTIMAKSU"), std::string::npos);
    EXPECT_NE(uncut[1].find("KÄTEISLASKU"_w), std::string::npos);
    const FolderBytes uncutFiles = testing_support::folderBytes(data);
    ASSERT_TRUE(uncutFiles.contains("K01-000001.lku"));
    EXPECT_EQ(uncutFiles.at("K01-000001.lku"), uncut[0]);
    EXPECT_FALSE(uncutFiles.contains("DALMO.01J"));

    std::vector<int> owedAtStart(3, 0);
    for (int change = 1; change <= states.changes(); ++change) {
        for (const CutShort how : {CutShort::Killed, CutShort::Torn}) {
            SCOPED_TRACE("stopped at change " + std::to_string(change) +
                         (how == CutShort::Torn ? ", torn" : ""));
            testing_support::restoreFolder(data, before);
            states.put(change, how);
            const NextStart next = startAgain(p.t);
            EXPECT_EQ(dataSetBefore.wrongAfter(sale, testing_support::kReceiptFiles), "");
            ASSERT_LE(next.storedVouchers, 1u);
            const bool stored = next.storedVouchers == 1;
            EXPECT_EQ(next.files.contains("K01-000001.lku"), stored);
            if (stored && next.files.contains("K01-000001.lku")) {
                EXPECT_EQ(next.files.at("K01-000001.lku"), uncutFiles.at("K01-000001.lku"));
            }
            EXPECT_FALSE(next.files.contains("DALMO.01J"));
            ASSERT_LE(next.jobs.size(), uncut.size());
            EXPECT_EQ(next.jobs,
                      std::vector<std::string>(uncut.end() - static_cast<long>(next.jobs.size()),
                                               uncut.end()));
            // Each owed document is offered on its own, once.
            EXPECT_EQ(next.offers, next.jobs.size());
            if (!next.jobs.empty()) {
                EXPECT_TRUE(stored);
            }
            ++owedAtStart[next.jobs.size()];
            const NextStart later = startAgain(p.t);
            EXPECT_EQ(dataSetBefore.wrongAfter(sale, testing_support::kReceiptFiles), "");
            EXPECT_EQ(later.offers, 0u);
            EXPECT_TRUE(later.jobs.empty());
        }
    }
    // Stops left both documents owed, and others the cash invoice alone.
    EXPECT_GT(owedAtStart[2], 0);
    EXPECT_GT(owedAtStart[1], 0);
}

// A line whose VAT percent no document prints stops the composition of the card sale's documents
// inside the voucher's commit. The voucher is stored all the same, and the box naming the invoice
// text shows once the bracket is left: the writer lock, which every other till waits for, is free
// while the cashier reads it, and another till's bracket can be entered and left meanwhile.
TEST(A4PaidDocumentsStoppedByTheirData, AreToldWithTheWriterLockFreeAndTheVoucherStored) {
    CardSaleTill p("50.00", "50.00");
    p.set("Portti", "A4");
    p->sale.line(1).vatPercent = -5;
    const DataSetBefore dataSetBefore(p->dataFolder);
    // The voucher's records and its card payment's; the other till's bracket writes nothing.
    const std::vector<MayChange> sale = testing_support::voucherRecords(
        p->dataFolder, {}, {testing_support::appendedTo(p->dataFolder, "DALMO.013")});
    std::vector<std::string> jobs;
    recordJobs(p.t, jobs);
    std::size_t told = 0;
    std::size_t otherTillWrote = 0;
    p.t.boxes.onShow = [&](const ui::ShownBox& box) {
        if (box.prompt.find("lasku.tmp") == std::string::npos) return;
        ++told;
        try {
            platform::File::openWriteLocked(p->dataFolder + "DALMO.RWL");
        } catch (const platform::FileError& error) {
            if (!error.isSharingConflict()) throw;
            return;
        }
        testing_support::TestTill other(p.t, "02");
        core::WriteModeScope bracket(*other);
        bracket.commit();
        ++otherTillWrote;
    };
    p.enterCard(testing_support::swipedTrack(testing_support::kBankCard));
    p.t.boxes.onShow = nullptr;
    p->files.closeAll();
    EXPECT_GE(told, 1u);
    EXPECT_EQ(otherTillWrote, told);
    EXPECT_TRUE(jobs.empty());
    std::size_t stored = 0;
    for (const core::LogRecord& record : testing_support::recordsOf<core::LogRecord>(
             testing_support::readBytes(p->dataFolder + "DALMO.004"))) {
        if (record.recordType.str() == "A" && record.voucherNumber.str() == "000001") ++stored;
    }
    EXPECT_EQ(stored, 1u);
    EXPECT_EQ(p->writeModeDepth, 0);
    EXPECT_FALSE(platform::fileExists(p->dataFolder + "DALMO.01J"));
    EXPECT_EQ(dataSetBefore.wrongAfter(sale, testing_support::kReceiptFiles), "");
}

}  // namespace
}  // namespace sale
