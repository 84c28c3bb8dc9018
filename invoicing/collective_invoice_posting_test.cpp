/*
 * Checks what postCollectiveInvoice leaves in the files for a table of receivables modes and sale
 * kinds. Each case builds a fresh till, gives the customer a balance and a chain head, notes the
 * number series and the journal count, posts one invoice of 5.00, and then compares the stored
 * journal record and key with what the mode calls for.
 */
#include "invoicing/collective_invoice_posting.h"

#include <gtest/gtest.h>

#include <string>

#include "core/journal.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "tests/support/money.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

using testing_support::money;

// Each instance has a till and data set of its own, so the invoice series start anew and every
// case can expect number 00001.
class CollectivePostingTill {
  public:
    CollectivePostingTill() {
        t->storeRecord.storeId = "01";
        t->storeRecord.tillId = "02";
        t->signIn.sellerCode = "007";
        // Four characters and five digits make nine, enough to reach both fields that the number
        // is split over.
        t->registry.set("Asiakas", "Laskusarja ulk", "K01-");
        t->registry.set("Asiakas", "Laskusarja sis", "S01-");
    }
    // The customer's balance and chain head in both key copies.
    int32_t keyWith(const char* balance, int32_t lastEvent) {
        core::WriteModeScope bracket(*t);
        // The leading "A" is what postCollectiveInvoice puts before the customer's name, so post()
        // finds this key and creates no new one.
        core::findOrCreateKeyRecord(*t, "AMEIKÄLÄINEN");
        core::KeyRecord record = t->keyRecord;
        record.amount = money(balance);
        record.lastEventRecord = lastEvent;
        core::writeRecord(t->files.at(core::kKeyIndexSlot), t->lastKeyIndexPosition, record);
        core::writeRecord(t->files.at(core::kKeySlot), t->lastKeyRecordNumber, record);
        bracket.commit();
        return t->lastKeyRecordNumber;
    }
    PostedCollectiveInvoice post(const char* amount, bool internal) {
        // The posting needs an open bracket, and the commit has to come before the test reads the
        // files back.
        core::WriteModeScope bracket(*t);
        t->transactionTime = 46000.5;
        const PostedCollectiveInvoice posted =
            postCollectiveInvoice(*t, money(amount), "MEIKÄLÄINEN", internal);
        bracket.commit();
        return posted;
    }
    // Reads the journal's bytes by file name and not through the till's open file. Journal numbers
    // start at 1, the vector's index at 0.
    core::LogRecord journalRecord(int32_t n) {
        return testing_support::recordsOf<core::LogRecord>(
                   testing_support::readBytes(t.folder->file("DALMO.004")))
            .at(static_cast<std::size_t>(n - 1));
    }
    core::KeyRecord storedKey(int32_t number) {
        return *core::readRecord<core::KeyRecord>(t->files.at(core::kKeySlot), number);
    }

    // Declared before data, which is built on it: members are constructed in the order of
    // declaration.
    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
};

TEST(CollectiveInvoicePosting, TheJournalAndKeyOfBothModes) {
    // The attribute tells internal from external only where the balance moves; elsewhere it stays
    // 0 and the number's prefix alone differs.
    const struct {
        const char* reskontra;  // empty: not set, which is "On"
        bool internal;
        bool movesBalance;
        const char* number;
        int16_t attribute;
    } cases[] = {
        {"Ei", false, true, "K01-00001", 2},  {"Ei", true, true, "S01-00001", -2},
        {"on", false, true, "K01-00001", 2},  // compared exactly
        {"On", false, false, "K01-00001", 0}, {"", true, false, "S01-00001", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reskontra) + (c.internal ? " internal" : ""));
        CollectivePostingTill h;
        if (*c.reskontra != '\0') h.t->registry.set("Asiakas", "Reskontra", c.reskontra);
        // The half cent tells the outcomes apart: a moved balance is cut to 15.00, where rounding
        // up would give 15.01, and an untouched one keeps its 10.005.
        const int32_t key = h.keyWith("10.005", 17);
        // An advance of 0 reads the series without drawing a number.
        const int32_t voucherBefore = core::advanceNumberSeries(*h.t, 1, 0);
        const int32_t eventBefore = core::advanceNumberSeries(*h.t, 5, 0);
        const int32_t count = core::logRecordCount(*h.t);

        const PostedCollectiveInvoice posted = h.post("5.00", c.internal);
        EXPECT_EQ(posted.invoiceNumberText, c.number);
        // Fatal on failure, because the record checked next is fetched by this number.
        ASSERT_EQ(posted.journalRecord, count + 1);
        const core::LogRecord r = h.journalRecord(posted.journalRecord);
        EXPECT_EQ(r.recordType.str(), "A");
        EXPECT_EQ(std::stol(r.voucherNumber.str()), voucherBefore + 1);
        EXPECT_EQ(r.voucherNumber.str().size(), 6u);
        EXPECT_EQ(r.lineNumber.str(), "001");
        EXPECT_EQ(r.storeId.str() + r.tillId.str() + r.userCode.str(), "0102007");
        EXPECT_EQ(r.keyRecordNumber, key);
        EXPECT_EQ(platform::trimRight(r.itemCode.str()), std::string(c.number).substr(6));
        EXPECT_EQ(r.documentText.str(), std::string(c.number).substr(0, 6));
        EXPECT_EQ(r.amount2, money("5.00"));
        // The posting does not set this field, so it has to stay zero, as extra does below.
        EXPECT_EQ(r.amount3, money("0"));
        EXPECT_EQ(r.amount4, money("5.00"));
        EXPECT_EQ(r.amount5, money("5.00"));
        EXPECT_EQ(r.productChainLink, eventBefore + 1);
        // The head that keyWith stored: the new record points back to it.
        EXPECT_EQ(r.link, 17);
        EXPECT_EQ(r.extra, 0);
        EXPECT_EQ(r.attribute, c.attribute);
        EXPECT_EQ(r.amount1, c.movesBalance ? money("10.005") : money("0"));
        EXPECT_EQ(r.accountEventKind, c.movesBalance ? -1 : 0);

        const core::KeyRecord stored = h.storedKey(key);
        EXPECT_EQ(stored.amount, c.movesBalance ? money("15.00") : money("10.005"));
        // The key's new head is the record just appended, negative where the balance stayed.
        EXPECT_EQ(stored.lastEventRecord, c.movesBalance ? count + 1 : -(count + 1));
    }
}

}  // namespace
}  // namespace invoicing
