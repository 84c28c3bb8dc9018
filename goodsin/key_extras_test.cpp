/*
 * Checks the extra records byte by byte on disk: their layout, their creation by the top-up, and
 * changes made by two tills in turn. The fixture writes a journal with freely chosen links, so
 * that chains can be sound, broken or looped. The data files are rewritten as raw bytes before the
 * till manages them, and results are read back from the file, not from memory. One test kills the
 * top-up at each change to show that it is stored whole or not at all.
 */
#include "goodsin/key_extras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/record_files.h"
#include "goodsin/key_extra_record.h"
#include "tests/support/added_violations.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/record_bytes.h"
#include "tests/support/supplier_chain_journal.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace goodsin {
namespace {

using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::SupplierChainJournal;
using testing_support::TestTill;
using testing_support::writeBytes;

TEST(KeyExtraRecordLayout, FieldsLieAtTheirOffsets) {
    // Filled with blanks, as the unused end of a text field is stored; otherwise the comparison of
    // the encoded record with these bytes would fail on the invoice text.
    std::string bytes(39, ' ');
    testing_support::putText(bytes, 0, "1");
    testing_support::put<int32_t>(bytes, 1, 45123);
    // Amounts are stored in ten-thousandths: 125'000 is 12.5 and 12'400'000 is 1240. The offsets
    // follow from the field sizes: 1 + 4 + 8 + 8 + 8 + 10 = 39.
    testing_support::put<int64_t>(bytes, 5, 125'000);
    testing_support::put<int64_t>(bytes, 13, 12'400'000);
    testing_support::put<int64_t>(bytes, 21, -1);
    testing_support::putText(bytes, 29, "LASKU-77");
    const auto record = platform::decodeRecord<KeyExtraRecord>(std::span<const char>(bytes));
    EXPECT_EQ(record.stateValue(), 1);
    EXPECT_EQ(record.createdDay, 45123);
    EXPECT_EQ(record.compensation, platform::Currency::parse("12.5"));
    EXPECT_EQ(record.purchase, platform::Currency::fromUnits(1240));
    EXPECT_EQ(record.spareAmount.raw(), -1);
    EXPECT_EQ(record.invoiceText.str(), "LASKU-77  ");
    EXPECT_EQ(bytesOf(record), bytes);
    // A blank state reads as "0".
    EXPECT_EQ(KeyExtraRecord{}.stateValue(), 0);
}

// Five keys; a journal of 40 records, record n on day 45000 + n (record 1 the data set's
// creation, day 45000); key 3's chain 40 -> 17.
class KeyExtraTopUp : public testing::Test {
  protected:
    // Counting starts at 2 because record 1 comes with the data set. The half day added to each
    // time shows that only the whole day reaches createdDay.
    void SetUp() override {
        for (int n = 2; n <= 40; ++n) j.filler(SupplierChainJournal::kDataSetDay + n + 0.5);
        for (const char* key : {"H100", "H200", "H300", "S10", "H400"}) j.key(key);
    }
    // Must be called before open(): the first link becomes the key's head at once, the others are
    // kept until the journal file exists.
    void chain(int32_t keyNumber, std::vector<int32_t> links) {
        // Chains are written through the records' extra field by hand, so that links may point
        // anywhere: the journal is rewritten with them.
        j.journal.data.keyRecord(keyNumber).lastEventRecord = links.front();
        chains_.emplace_back(std::move(links));
    }
    void open() {
        j.open();
        std::string journal = readBytes(t.folder->file("DALMO.004"));
        for (const auto& links : chains_) {
            for (std::size_t i = 0; i + 1 < links.size(); ++i) {
                // Record n starts at (n - 1) * 104 and its link lies 100 bytes in, so the link of
                // record 40 is at 39 * 104 + 100 = 4156.
                const std::size_t at = static_cast<std::size_t>(links[i] - 1) * 104 + 100;
                // A link past the journal may be written as a value, but there is no record there
                // to patch.
                if (at < journal.size()) testing_support::put<int32_t>(journal, at, links[i + 1]);
            }
        }
        writeBytes(t.folder->file("DALMO.004"), journal);
        core::manageDataFiles(*t, 0);
    }
    std::vector<KeyExtraRecord> extras() {
        return recordsOf<KeyExtraRecord>(readBytes(t.folder->file("DALMO.018")));
    }
    // Record 17 gives 45017, and record 1 the data set's day itself, 45000, without an added day.
    static int32_t dayOf(int32_t record) {
        return static_cast<int32_t>(SupplierChainJournal::kDataSetDay) + (record == 1 ? 0 : record);
    }

    // Declared before `j`, which is built on it; members are initialised in the order of
    // declaration.
    TestTill t;
    SupplierChainJournal j{t};
    std::vector<std::vector<int32_t>> chains_;
};

TEST_F(KeyExtraTopUp, EveryKeyGetsARecordDatedByItsOldestEvent) {
    chain(3, {40, 17});
    open();
    topUpKeyExtras(*t);
    const auto records = extras();
    ASSERT_EQ(records.size(), 5u);
    for (int32_t n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const KeyExtraRecord& extra = records[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(extra.state.str(), "0");
        // Only key 3 has a chain, which ends at record 17. The other four have no event and take
        // the day of journal record 1.
        EXPECT_EQ(extra.createdDay, dayOf(n == 3 ? 17 : 1));
        EXPECT_EQ(extra.compensation, platform::Currency{});
        EXPECT_EQ(extra.purchase, platform::Currency{});
        EXPECT_EQ(extra.spareAmount, platform::Currency{});
        EXPECT_EQ(extra.invoiceText.str(), std::string(10, ' '));
    }
}

TEST_F(KeyExtraTopUp, ChainsEndAtTheJournalsEndAndNeverLoop) {
    // The heads and links all run against a journal of 40 records, so 99 and 500 lie outside it.
    // With 99 the walk never starts and the day of record 1 is used; with 500 it stops at 17 and
    // keeps that day. For the loop, either record of it is accepted, as the point is that the walk
    // ends.
    const struct {
        const char* name;
        std::vector<int32_t> links;
        std::vector<int32_t> days;  // acceptable answers
    } cases[] = {
        {"a head past the journal", {99}, {dayOf(1)}},
        {"a link past the journal", {40, 17, 500}, {dayOf(17)}},
        {"a head negated, as a new supplier's", {-30, 12}, {dayOf(12)}},
        // A chain damaged into a loop ends after as many steps as the journal has records.
        {"a loop", {40, 17, 40}, {dayOf(40), dayOf(17)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a till of its own, so the extra file is made anew and holds one record for
        // the one key.
        TestTill till;
        SupplierChainJournal journal(till);
        for (int n = 2; n <= 40; ++n) journal.filler(SupplierChainJournal::kDataSetDay + n + 0.5);
        journal.key("H100");
        journal.journal.data.keyRecord(1).lastEventRecord = c.links.front();
        journal.open();
        std::string bytes = readBytes(till.folder->file("DALMO.004"));
        for (std::size_t i = 0; i + 1 < c.links.size(); ++i) {
            // The head may be negative while the record it points to is not: -30 stands for record
            // 30, whose link is at 29 * 104 + 100 = 3116.
            const std::size_t at = static_cast<std::size_t>(std::abs(c.links[i]) - 1) * 104 + 100;
            testing_support::put<int32_t>(bytes, at, c.links[i + 1]);
        }
        writeBytes(till.folder->file("DALMO.004"), bytes);
        core::manageDataFiles(*till, 0);
        topUpKeyExtras(*till);
        const auto records = recordsOf<KeyExtraRecord>(readBytes(till.folder->file("DALMO.018")));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_NE(std::find(c.days.begin(), c.days.end(), records[0].createdDay), c.days.end())
            << records[0].createdDay;
    }
}

TEST_F(KeyExtraTopUp, KeepsStoredRecordsWritesOverATornOneAndNeverOutgrowsTheKeys) {
    // Every value set here differs from what the top-up would write, so an overwritten record
    // would show.
    KeyExtraRecord stored;
    stored.state = "2";
    stored.createdDay = 44000;
    stored.purchase = platform::Currency::fromUnits(5);
    stored.invoiceText = "X-1";
    open();

    // Two whole records and a torn third: the third is written whole over its piece.
    writeBytes(t.folder->file("DALMO.018"), bytesOf(stored) + bytesOf(stored) + "2xxxxxx");
    topUpKeyExtras(*t);
    auto records = extras();
    ASSERT_EQ(records.size(), 5u);
    // The size proves that the torn piece was covered and not kept in front of the new records: 2
    // * 39 + 7 = 85 bytes before, 195 after.
    EXPECT_EQ(readBytes(t.folder->file("DALMO.018")).size(), 5u * 39);
    EXPECT_EQ(bytesOf(records[1]), bytesOf(stored));
    EXPECT_EQ(records[2].state.str(), "0");
    EXPECT_EQ(records[2].createdDay, dayOf(1));

    // A file with more records than there are keys gets nothing.
    std::string seven;
    // Seven records against five keys: the file must stay as it is, neither cut nor extended.
    for (int n = 0; n < 7; ++n) seven += bytesOf(stored);
    writeBytes(t.folder->file("DALMO.018"), seven);
    topUpKeyExtras(*t);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.018")), seven);
}

TEST_F(KeyExtraTopUp, ATopUpKilledAtAnyChangeLeavesAllOfItOrNone) {
    chain(3, {40, 17});
    open();
    t->files.closeAll();
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            // Counting starts after the data files are managed, so that only the changes of the
            // top-up itself become kill points.
            testing_support::countChangesFromHere();
            topUpKeyExtras(*t);
        },
        [&] { return SupplierChainJournal::freshStart(t); },
        [](const std::string& name) { return name == "DALMO.018"; });
    // Without a single kill point the check for broken states would pass without having tested
    // anything.
    EXPECT_GT(table.points, 0);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

TEST_F(KeyExtraTopUp, AChangeReadsTheRecordAfreshAndKeepsWhatItDoesNotSet) {
    chain(3, {40, 17});
    open();
    topUpKeyExtras(*t);
    TestTill other(t, "02");
    core::manageDataFiles(*other, 0);
    // Taken after the top-up, so that the records it created do not count as changes by the two
    // tills.
    const testing_support::DataSetBefore before(t->dataFolder);
    // Another till stores its close of supplier 300 after this one read the record.
    changeKeyExtra(*other, 3, [](KeyExtraRecord& extra) { extra.invoiceText = "TOINEN"; });
    // Sets the state alone. Had this till written back a copy from before the other's change,
    // "TOINEN" would be lost.
    changeKeyExtra(*t, 3, [](KeyExtraRecord& extra) { extra.state = "1"; });
    // Supplier 300's record alone, by both tills.
    EXPECT_EQ(before.wrongAfter({testing_support::MayChange::record("DALMO.018", 3),
                                 testing_support::MayChange::whole("DALMO.RWL"),
                                 testing_support::MayChange::whole("DALMO.UND")}),
              "");
    const KeyExtraRecord stored = extras()[2];
    EXPECT_EQ(stored.state.str(), "1");
    EXPECT_EQ(stored.invoiceText.trimmed(), "TOINEN");
    EXPECT_EQ(stored.createdDay, dayOf(17));
    // There are five keys, so number 6 has no record, and reading it does not create one.
    EXPECT_EQ(readKeyExtra(*t, 6), std::nullopt);
}

}  // namespace
}  // namespace goodsin
