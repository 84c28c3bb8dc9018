/*
 * Checks the product version writers and lookups against data files in a test folder. The fixture
 * lays down two products and one journal event; most of the checks then change the second product
 * inside a write-mode bracket and read the files back, so that what was written is judged along
 * with what was returned. Two tests first put their own bytes into the files to bring about
 * damaged links and torn records, and the last one calls the writers without the bracket.
 */
#include "products/product_versions.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/journal.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using core::LogRecord;
using platform::Currency;
using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::TestTill;
using testing_support::writeBytes;

constexpr double kCreated = 45'000.25;
constexpr int32_t kProductAt = 2;

ProductRecord product(const std::string& code, const std::string& name, double validFrom) {
    ProductRecord record;
    record.code = code;
    record.name = name;
    record.unit = "KPL";
    record.groupKeyRecord = 3;
    record.classKeyRecord = 4;
    record.alertLimit = 2;
    record.salesPrice = Currency::fromUnits(5);
    record.vatPercent = 14;
    record.stockQuantity = Currency::fromUnits(7);
    record.averagePrice = Currency::fromUnits(3);
    record.stockMode = "K";
    record.supplierKeyRecord = 5;
    record.inventoryDate = validFrom;
    record.validFrom = validFrom;
    record.lastTouchedAt = validFrom;
    record.storeId = "01";
    record.recordedBy = "SYS";
    record.inventoryIntervalDays = 365;
    return record;
}

// A data set at till 01 of store 01 whose item file holds the products "100" and "200" (record 2),
// the latter created with a "P" event as journal record 1; the seller is "SYS".
class ProductVersions : public testing::Test {
  protected:
    void SetUp() override {
        writeBytes(file("DALMO.000"), bytesOf(core::newControlRecord(kCreated)));
        t->storeRecord.storeId = "01";
        t->storeRecord.tillId = "01";
        t->signIn.sellerCode = "SYS";
        ProductRecord ours = product("200", "KAHVI", kCreated);
        // The link is set before the event exists: the journal is still empty, so the event
        // appended below becomes record 1.
        ours.lastLogRecord = 1;
        writeBytes(file("DALMO.002"), bytesOf(product("100", "TEE", kCreated)) + bytesOf(ours));
        core::manageDataFiles(*t, 0);
        inBracket(kCreated, [&] {
            core::appendItemEvent(*t, core::LogRecordType::ItemCreated, "200", 0, kCreated);
        });
    }

    std::string file(const std::string& name) { return t.folder->file(name); }
    void inBracket(double time, const std::function<void()>& work) {
        // The clock is set before the bracket is entered because the writers stamp with the till's
        // transactionTime, and the tests expect that to equal this time.
        t.clock->set(time);
        core::enterWriteMode(*t);
        work();
        core::leaveWriteMode(*t);
    }
    // The stored product changed by `edit` and written back at `time`.
    ProductRecord change(double time, const std::function<void(ProductRecord&)>& edit) {
        ProductRecord written;
        inBracket(time, [&] {
            // The record is read inside the bracket and edited as a copy, so the fields that edit
            // leaves alone are handed over as stored.
            ProductRecord changed = stored();
            edit(changed);
            written = writeProductChange(*t, kProductAt, changed);
        });
        return written;
    }
    // Record numbers start at 1 and the vector at 0, so record 2 is element 1. The file is read
    // anew at each call, which lets a test compare before and after.
    ProductRecord stored() { return items().at(kProductAt - 1); }
    std::vector<ProductRecord> items() {
        return recordsOf<ProductRecord>(readBytes(file("DALMO.002")));
    }
    std::vector<ProductRecord> versions() {
        return recordsOf<ProductRecord>(readBytes(file("DALMO.003")));
    }
    std::vector<LogRecord> journal() { return recordsOf<LogRecord>(readBytes(file("DALMO.004"))); }

    TestTill t;
};

// The cases run in turn on the same product, so edits pile up and an essential case must set a
// value the product does not hold yet; one that repeated the stored value would open no version.
TEST_F(ProductVersions, OnlyAChangeThatHistoryShowsOpensANewVersion) {
    struct Case {
        const char* field;
        std::function<void(ProductRecord&)> edit;
        bool essential;
    };
    const std::vector<Case> cases = {
        {"group", [](ProductRecord& p) { p.groupKeyRecord = 9; }, true},
        {"class", [](ProductRecord& p) { p.classKeyRecord = 9; }, true},
        {"name", [](ProductRecord& p) { p.name = "KAHVI TUMMA"; }, true},
        {"unit", [](ProductRecord& p) { p.unit = "PKT"; }, true},
        {"alert limit", [](ProductRecord& p) { p.alertLimit = 0; }, true},
        {"sales price", [](ProductRecord& p) { p.salesPrice = Currency::fromRaw(49'900); }, true},
        {"second price", [](ProductRecord& p) { p.secondPrice = Currency::fromUnits(4); }, true},
        {"VAT percent", [](ProductRecord& p) { p.vatPercent = 24; }, true},
        {"notes", [](ProductRecord& p) { p.notes = "TAKUU=12"; }, false},
        {"stock", [](ProductRecord& p) { p.stockQuantity = Currency::fromUnits(-3); }, false},
        {"average price", [](ProductRecord& p) { p.averagePrice = Currency::fromUnits(2); }, false},
        {"stock mode", [](ProductRecord& p) { p.stockMode = "E"; }, false},
        {"supplier", [](ProductRecord& p) { p.supplierKeyRecord = 9; }, false},
        {"pack content",
         [](ProductRecord& p) {
             p.contentQuantity = "0.5";
             p.contentUnit = "l";
         },
         false},
        {"inventory date", [](ProductRecord& p) { p.inventoryDate = 45'100; }, false},
        {"inventory interval", [](ProductRecord& p) { p.inventoryIntervalDays = 30; }, false},
        {"incoming goods",
         [](ProductRecord& p) {
             p.incomingDate = 45'020;
             p.incomingQuantity = 12;
             p.reservedAmount = Currency::fromUnits(1);
         },
         false},
    };
    // Each case gets its own day, so a stamp left over from the case before cannot pass for a new
    // one.
    double time = kCreated;
    for (const Case& c : cases) {
        time += 1;
        const ProductRecord before = stored();
        const std::size_t versionCount = versions().size();
        const std::size_t journalCount = journal().size();
        const ProductRecord written = change(time, c.edit);

        // The two records also differ in their stamps, and after an essential change in their
        // links, but isEssentialChange does not compare those.
        EXPECT_EQ(isEssentialChange(before, written), c.essential) << c.field;
        EXPECT_EQ(bytesOf(stored()), bytesOf(written)) << c.field;
        EXPECT_EQ(written.lastTouchedAt, time) << c.field;
        if (c.essential) {
            EXPECT_EQ(versions().size(), versionCount + 1) << c.field;
            EXPECT_EQ(journal().size(), journalCount + 1) << c.field;
            EXPECT_EQ(written.validFrom, time) << c.field;
        } else {
            EXPECT_EQ(versions().size(), versionCount) << c.field;
            EXPECT_EQ(journal().size(), journalCount) << c.field;
            // lastTouchedAt moves even for a write in place, while validFrom and the version link
            // stay, so the product's history shows no break.
            EXPECT_EQ(written.validFrom, before.validFrom) << c.field;
            EXPECT_EQ(written.previousVersion, before.previousVersion) << c.field;
        }
    }
}

TEST_F(ProductVersions, AVersionWriteLinksTheJournalTheArchiveAndTheNewRecord) {
    const double time = kCreated + 3.5;
    const ProductRecord before = stored();
    const ProductRecord written =
        change(time, [](ProductRecord& p) { p.salesPrice = Currency::fromRaw(54'900); });

    const std::vector<LogRecord> events = journal();
    ASSERT_EQ(events.size(), 2U);
    const LogRecord& event = events[1];
    EXPECT_EQ(event.type(), core::LogRecordType::ItemChanged);
    EXPECT_EQ(event.voucherNumber.text(), "000000");
    EXPECT_EQ(event.lineNumber.text(), "000");
    EXPECT_EQ(event.eventTime, time);
    EXPECT_EQ(event.storeId.text(), "01");
    EXPECT_EQ(event.tillId.text(), "01");
    EXPECT_EQ(event.userCode.text(), "SYS");
    EXPECT_EQ(event.keyRecordNumber, 0);
    EXPECT_EQ(event.itemCode.text(), "200");
    EXPECT_EQ(event.amount2, Currency());
    // The link comes from lastLogRecord of the record that was replaced, which SetUp set to 1.
    EXPECT_EQ(event.productChainLink, 1);

    // The archive is the stored version as it was, stamped with the time it was replaced.
    ProductRecord expectedArchive = before;
    // Only these two fields may differ from the earlier record; the byte comparison below would
    // show any other change, such as the new price reaching the archive.
    expectedArchive.inventoryDate = time;
    expectedArchive.lastTouchedAt = time;
    ASSERT_EQ(versions().size(), 1U);
    EXPECT_EQ(bytesOf(versions()[0]), bytesOf(expectedArchive));

    EXPECT_EQ(written.previousVersion, 1);
    EXPECT_EQ(written.validFrom, time);
    EXPECT_EQ(written.lastLogRecord, 2);
    EXPECT_EQ(written.salesPrice, Currency::fromRaw(54'900));
    EXPECT_EQ(bytesOf(stored()), bytesOf(written));
    // The other product is untouched.
    EXPECT_EQ(bytesOf(items()[0]), bytesOf(product("100", "TEE", kCreated)));
}

TEST_F(ProductVersions, ThreeChangesChainThreeVersionsAndEachDayFindsItsOwn) {
    const std::vector<std::pair<double, std::string>> renames = {
        {45'002.5, "KAHVI B"}, {45'004.5, "KAHVI C"}, {45'006.5, "KAHVI D"}};
    for (const auto& [time, name] : renames) {
        change(time, [&](ProductRecord& p) { p.name = name; });
    }
    const std::vector<ProductRecord> chain = versions();
    ASSERT_EQ(chain.size(), 3U);
    // The first archived copy is the product as created, with nothing before it; each later copy
    // carries the link that its record had while it was current.
    EXPECT_EQ(chain[0].previousVersion, 0);
    EXPECT_EQ(chain[1].previousVersion, 1);
    EXPECT_EQ(chain[2].previousVersion, 2);
    EXPECT_EQ(stored().previousVersion, 3);
    EXPECT_EQ(chain[0].name.text(), "KAHVI");
    EXPECT_EQ(chain[2].name.text(), "KAHVI C");
    // Each event links to the one before it: P, then three V records.
    const std::vector<LogRecord> events = journal();
    ASSERT_EQ(events.size(), 4U);
    // Element n is record n + 1 and links to record n: the first change, element 1, points to the
    // creation event, record 1.
    for (std::size_t n = 1; n < events.size(); ++n)
        EXPECT_EQ(events[n].productChainLink, static_cast<int32_t>(n)) << n;
    EXPECT_EQ(stored().lastLogRecord, 4);

    struct Case {
        double day;
        const char* name;
    };
    // Day 44,990 lies before the oldest version, which is returned all the same. Day 45,002 ends
    // after the rename at 45,002.5 and so gives KAHVI B, and 45,003.9 is cut down to its day,
    // which ends before KAHVI C begins at 45,004.5.
    for (const Case& c : {Case{44'990, "KAHVI"}, Case{45'000, "KAHVI"}, Case{45'002, "KAHVI B"},
                          Case{45'003.9, "KAHVI B"}, Case{45'004, "KAHVI C"},
                          Case{45'006, "KAHVI D"}, Case{45'100, "KAHVI D"}}) {
        EXPECT_EQ(productVersionOn(*t, stored(), c.day).name.text(), c.name) << c.day;
    }
}

TEST_F(ProductVersions, ADamagedChainEndsAtTheLastGoodVersion) {
    struct Case {
        const char* damage;
        int32_t firstLink;   // of the current record
        int32_t secondLink;  // of version 2
        const char* oldestReached;
    };
    // The file has 3 records, so a first link of 9 stops at NYT. A first link of 2 reaches V2 and
    // lowers the limit to 1, so second links of 3 and 2 stop there, while 1 goes on to V1, whose
    // own link of 0 ends the walk.
    for (const Case& c : {Case{"a link forward", 2, 3, "V2"}, Case{"a link to itself", 2, 2, "V2"},
                          Case{"past the end", 9, 1, "NYT"}, Case{"sound", 2, 1, "V1"}}) {
        ProductRecord v1 = product("200", "V1", 10);
        ProductRecord v2 = product("200", "V2", 20);
        v2.previousVersion = c.secondLink;
        ProductRecord v3 = product("200", "V3", 25);
        v3.previousVersion = 2;
        writeBytes(file("DALMO.003"), bytesOf(v1) + bytesOf(v2) + bytesOf(v3));
        core::manageDataFiles(*t, 0);
        ProductRecord current = product("200", "NYT", 30);
        current.previousVersion = c.firstLink;
        // Day 5 is before every validFrom used here, so the dates never stop the walk and only the
        // links can.
        EXPECT_EQ(productVersionOn(*t, current, 5).name.text(), c.oldestReached) << c.damage;
    }
}

TEST_F(ProductVersions, ATornLastRecordIsOverwrittenByTheNextAppend) {
    const ProductRecord oldVersion = product("100", "VANHA", 1);
    // One whole record and 100 stray bytes count as one record, so the next number is 2; the item
    // file below has two whole records and gives 3.
    writeBytes(file("DALMO.003"), bytesOf(oldVersion) + std::string(100, 'x'));
    writeBytes(file("DALMO.002"), readBytes(file("DALMO.002")) + std::string(50, 'y'));
    core::manageDataFiles(*t, 0);
    EXPECT_EQ(nextProductRecordNumber(t->files.at(core::kItemHistorySlot)), 2);
    EXPECT_EQ(nextProductRecordNumber(t->files.at(core::kItemSlot)), 3);

    const ProductRecord written = change(kCreated + 1, [](ProductRecord& p) { p.vatPercent = 24; });
    EXPECT_EQ(written.previousVersion, 2);
    const std::string history = readBytes(file("DALMO.003"));
    // The size would be larger if the append had gone after the stray bytes instead of over them.
    ASSERT_EQ(history.size(), 2 * ProductRecord::kSize);
    EXPECT_EQ(recordsOf<ProductRecord>(history)[1].vatPercent, 14);
}

// Both writers test the bracket before they read or write, so the version file stays empty and the
// journal holds just the event from SetUp.
TEST_F(ProductVersions, AChangeNeedsTheWriteModeBracket) {
    ProductRecord changed = stored();
    changed.vatPercent = 24;
    EXPECT_THROW(writeProductChange(*t, kProductAt, changed), std::logic_error);
    EXPECT_THROW(writeProductVersion(*t, kProductAt, changed), std::logic_error);
    EXPECT_TRUE(versions().empty());
    EXPECT_EQ(journal().size(), 1U);
}

}  // namespace
}  // namespace products
