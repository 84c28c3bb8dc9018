/*
 * Checks the number series functions against the stored bytes of DALMO.000, not only against what
 * they return. Each fixture test starts inside the write-mode bracket with a new record 1.
 * Starting values are planted straight in the file, past till.controlRecord, so a function passes
 * only if it reads the slot anew, and results are read back from the file the same way. The clock
 * moves only when a test advances it, which lets a new time stamp be told from the one the set-up
 * wrote.
 */
#include "core/number_series.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/record_files.h"
#include "tests/support/data_set_soundness.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::readBytes;
using testing_support::TestTill;

// A till with a new data set's control record, inside the write-mode bracket.
class NumberSeries : public testing::Test {
  protected:
    // The bracket is entered before the record is written and stays open for the test body, since
    // a step outside it throws.
    void SetUp() override {
        manageDataFiles(*t, 0);
        enterWriteMode(*t);
        writeRecord(t->files.at(kSystemSlot), 1, newControlRecord(t.clock->now()));
    }
    // A test that has left the bracket itself arrives here with depth 0, and the loop does
    // nothing.
    void TearDown() override {
        while (t->writeModeDepth > 0) leaveWriteMode(*t);
    }

    ControlRecord stored() { return *readRecord<ControlRecord>(t->files.at(kSystemSlot), 1); }
    // Changes the record in the file alone: the other fields keep their stored values, and
    // till.controlRecord is left stale.
    void store(const std::function<void(ControlRecord&)>& change) {
        ControlRecord record = stored();
        change(record);
        writeRecord(t->files.at(kSystemSlot), 1, record);
    }
    std::string storedBytes() { return readBytes(t.folder->file("DALMO.000")); }

    // The till id matters to the card batch series, whose first number is built from it.
    TestTill t{"01"};
};

TEST_F(NumberSeries, WrappingSeriesRestartFromOne) {
    struct Case {
        int16_t series;
        // A pointer to the member lets one row name the field to plant and then to check, both in
        // the file and in memory.
        int32_t ControlRecord::*field;
        int32_t before;
        int32_t step;
        int32_t expected;
    };
    // Series 1, 2, 3 and 5 run to 999'999, while 6, 7, 11 and 12 run to 99'999; the row giving
    // 100'000 shows that series 5 has the longer range. A wrap gives 1, not the remainder: 999'998
    // + 3 is 1'000'001, yet the result is 1.
    const Case cases[] = {
        {1, &ControlRecord::voucherSeries, 41, 1, 42},
        {1, &ControlRecord::voucherSeries, 999'999, 1, 1},
        {2, &ControlRecord::purchaseVoucherSeries, 999'999, 1, 1},
        {3, &ControlRecord::inventoryVoucherSeries, 999'999, 1, 1},
        {5, &ControlRecord::accountEventSeries, 999'999, 1, 1},
        {5, &ControlRecord::accountEventSeries, 99'999, 1, 100'000},
        {6, &ControlRecord::externalInvoiceSeries, 99'999, 1, 1},
        {7, &ControlRecord::internalInvoiceSeries, 99'999, 1, 1},
        {11, &ControlRecord::documentSeriesBT, 99'999, 1, 1},
        {12, &ControlRecord::documentSeriesBX, 99'999, 1, 1},
        {12, &ControlRecord::documentSeriesBX, 99'998, 1, 99'999},
        // A step that jumps past the wrap value wraps as well.
        {1, &ControlRecord::voucherSeries, 999'998, 3, 1},
        {6, &ControlRecord::externalInvoiceSeries, 99'999, 2, 1},
    };
    for (const Case& c : cases) {
        store([&](ControlRecord& r) { r.*c.field = c.before; });
        EXPECT_EQ(advanceNumberSeries(*t, c.series, c.step), c.expected)
            << c.series << " " << c.before;
        EXPECT_EQ(stored().*c.field, c.expected) << c.series;
        EXPECT_EQ(t->controlRecord.*c.field, c.expected) << c.series;
    }
}

TEST_F(NumberSeries, StepZeroReadsTheStoredValueAndWritesNothing) {
    store([](ControlRecord& r) { r.voucherSeries = 77; });
    t->controlRecord.voucherSeries = 5;  // a stale memory copy is not trusted
    const std::string before = storedBytes();
    // Without this a needless write could stamp the same time again and leave the bytes equal,
    // hiding itself.
    t.clock->advanceMs(60'000);
    EXPECT_EQ(advanceNumberSeries(*t, 1, 0), 77);
    EXPECT_EQ(t->controlRecord.voucherSeries, 77);
    EXPECT_EQ(storedBytes(), before);
}

TEST_F(NumberSeries, AStepStampsBothTimes) {
    t.clock->advanceMs(60'000);
    advanceNumberSeries(*t, 2, 1);
    EXPECT_DOUBLE_EQ(stored().lastChangeTime, t.clock->now());
    EXPECT_DOUBLE_EQ(stored().lastCounterChangeTime, t.clock->now());
}

// A stored 0 means that no batch has been numbered, and the till id times 1000 is the base: till
// 01 reads 1000, and its first step stores 1001. Reading that base writes nothing, so the stored
// value stays 0.
TEST_F(NumberSeries, CardBatchesStartFromTheTillsThousand) {
    const std::string before = storedBytes();
    EXPECT_EQ(advanceNumberSeries(*t, 8, 0), 1000);
    EXPECT_EQ(storedBytes(), before);
    EXPECT_EQ(stored().cardBatchSeries, 0);
    EXPECT_EQ(advanceNumberSeries(*t, 8, 1), 1001);
    EXPECT_EQ(stored().cardBatchSeries, 1001);
    EXPECT_EQ(advanceNumberSeries(*t, 8, 1), 1002);

    // Back to 0, so that the base is taken from the till id again: 12 * 1000 + 1.
    store([](ControlRecord& r) { r.cardBatchSeries = 0; });
    t->storeRecord.tillId = "12";
    EXPECT_EQ(advanceNumberSeries(*t, 8, 1), 12'001);
}

// Series 9 is the first number of the open batch and series 10 its last, where a last of 0 means
// an empty batch.
TEST_F(NumberSeries, SettlementBatchRange) {
    // No transaction in the open batch: nothing changes, but the record is stamped and written.
    store([](ControlRecord& r) { r.batchRangeFirst = 21, r.batchRangeLast = 0; });
    t.clock->advanceMs(60'000);
    EXPECT_EQ(advanceNumberSeries(*t, 9, 1), 21);
    EXPECT_EQ(stored().batchRangeFirst, 21);
    EXPECT_EQ(stored().batchRangeLast, 0);
    EXPECT_DOUBLE_EQ(stored().lastChangeTime, t.clock->now());
    EXPECT_DOUBLE_EQ(stored().lastCounterChangeTime, t.clock->now());

    // The batch is empty, so five transactions count from its first number: 21 + 5 - 1 = 25.
    EXPECT_EQ(advanceNumberSeries(*t, 10, 5), 25);
    EXPECT_EQ(stored().batchRangeLast, 25);
    EXPECT_EQ(advanceNumberSeries(*t, 10, 0), 25);
    EXPECT_EQ(advanceNumberSeries(*t, 9, 0), 21);  // step 0 opens no new batch

    // The next batch opens after the last transaction of the previous one.
    EXPECT_EQ(advanceNumberSeries(*t, 9, 1), 26);
    EXPECT_EQ(stored().batchRangeFirst, 26);
    EXPECT_EQ(stored().batchRangeLast, 0);
}

// 4 is a gap between known series, the others lie outside them. A non-zero step still stamps and
// writes the record, though it returns 0.
TEST_F(NumberSeries, UnknownSeriesGiveZero) {
    const std::string before = storedBytes();
    for (int16_t series : {0, 4, 13, -1})
        EXPECT_EQ(advanceNumberSeries(*t, series, 0), 0) << series;
    EXPECT_EQ(storedBytes(), before);

    t.clock->advanceMs(60'000);
    EXPECT_EQ(advanceNumberSeries(*t, 13, 1), 0);
    // The whole encoded record is compared, so a change to any field besides the two stamps would
    // show.
    ControlRecord expected = newControlRecord(t.clock->now());
    expected.lastChangeTime = expected.lastCounterChangeTime = t.clock->now();
    EXPECT_EQ(platform::encodeRecord(stored()), platform::encodeRecord(expected));
}

TEST_F(NumberSeries, AnotherTillsStepIsSeenAndContinued) {
    // The first till gives up its bracket before the second enters its own on the same data
    // folder.
    leaveWriteMode(*t);
    const auto before = testing_support::dataSetBytes(t->dataFolder);
    TestTill other(t, "02");
    manageDataFiles(*other, 0);
    enterWriteMode(*other);
    EXPECT_EQ(advanceNumberSeries(*other, 1, 1), 1);
    leaveWriteMode(*other);

    EXPECT_EQ(advanceNumberSeries(*t, 1, 0), 1);  // outside the bracket, from the read set
    enterWriteMode(*t);
    EXPECT_EQ(advanceNumberSeries(*t, 1, 1), 2);
    leaveWriteMode(*t);

    // The two steps changed the control record and nothing else.
    t->files.closeAll();
    other->files.closeAll();
    EXPECT_SOUND_DATA_SET(t->dataFolder);
    using testing_support::MayChange;
    EXPECT_EQ(testing_support::describe(testing_support::changedOutside(
                  before, testing_support::dataSetBytes(t->dataFolder),
                  {MayChange::record("DALMO.000", 1), MayChange::whole("DALMO.RWL"),
                   MayChange::whole("DALMO.UND")})),
              "");
}

// Step 0 works out here, but whatever writes must throw and leave the file's bytes as they were.
TEST_F(NumberSeries, WritingOutsideTheBracketFailsToTheCaller) {
    leaveWriteMode(*t);
    const std::string before = storedBytes();
    EXPECT_THROW(advanceNumberSeries(*t, 1, 1), platform::FileError);
    EXPECT_THROW(adjustUpdateCounter(*t, 7), platform::FileError);
    EXPECT_THROW(setLongestCodeLength(*t, 9), platform::FileError);
    EXPECT_EQ(storedBytes(), before);
}

// The counter is a sum, so overlapping work keeps its mark: 7 + 6 - 7 leaves 6 until the other
// work ends too.
TEST_F(NumberSeries, UpdateCounterMarksWorkInProgress) {
    adjustUpdateCounter(*t, 7);
    EXPECT_EQ(stored().updateCounter, 7);
    adjustUpdateCounter(*t, 6);
    adjustUpdateCounter(*t, -7);
    EXPECT_EQ(stored().updateCounter, 6);
    adjustUpdateCounter(*t, -6);
    EXPECT_EQ(stored().updateCounter, 0);
}

TEST_F(NumberSeries, TheEndOfAPurgeLowersTheBatchRange) {
    store([](ControlRecord& r) {
        r.updateCounter = 1000;
        r.batchRangeFirst = 3;
        r.batchRangeLast = 4;
        r.externalInvoiceSeries = 812;
    });
    t.clock->advanceMs(60'000);
    // Here n is 5, more than the range holds: 3 - 5 is held at 1 and 4 - 5 at 0, which is an empty
    // batch. The external invoice series is copied aside in the same write.
    adjustUpdateCounter(*t, -1005);
    const ControlRecord after = stored();
    EXPECT_EQ(after.batchRangeFirst, 1);
    EXPECT_EQ(after.batchRangeLast, 0);
    EXPECT_EQ(after.invoiceSeriesAtPurge, 812);
    EXPECT_EQ(after.updateCounter, 0);
    EXPECT_DOUBLE_EQ(after.lastChangeTime, t.clock->now());

    store([](ControlRecord& r) {
        r.updateCounter = 1000;
        r.batchRangeFirst = 50;
        r.batchRangeLast = 60;
    });
    // With n = 20 neither limit is met, and both ends move down alike.
    adjustUpdateCounter(*t, -1020);
    EXPECT_EQ(stored().batchRangeFirst, 30);
    EXPECT_EQ(stored().batchRangeLast, 40);
    EXPECT_EQ(stored().updateCounter, 0);
}

TEST_F(NumberSeries, LongestCodeLengthIsStored) {
    // Moves past the set-up's time, so that the stamp checked below can come only from this call.
    t.clock->advanceMs(60'000);
    setLongestCodeLength(*t, 11);
    EXPECT_EQ(stored().longestCodeLength, 11);
    EXPECT_DOUBLE_EQ(stored().lastChangeTime, t.clock->now());
}

// Stands outside the fixture because its set-up would write the record. The file must stay empty:
// a step may not make up a record to count from.
TEST(NumberSeriesWithoutControlRecord, IsAnErrorNotANumber) {
    TestTill t("01");
    manageDataFiles(*t, 0);
    enterWriteMode(*t);
    EXPECT_THROW(advanceNumberSeries(*t, 1, 1), std::runtime_error);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.000")), "");
    leaveWriteMode(*t);
}

}  // namespace
}  // namespace core
