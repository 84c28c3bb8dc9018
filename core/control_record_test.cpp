/*
 * Holds the control record to its stored layout by building the 192 bytes by hand, without the
 * codec, and comparing them with the file that writeRecord makes. The same bytes with more fields
 * filled in are then decoded and encoded again, which checks both directions. Offsets and defaults
 * are written out here apart from the record's own field list, so a change to the stored layout
 * must be made in both places.
 */
#include "core/control_record.h"

#include <gtest/gtest.h>

#include <string>

#include "core/file_table.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace core {
namespace {

using testing_support::put;
using testing_support::putText;
using testing_support::readBytes;
using testing_support::TempFolder;

// A new data set's record 1 as the layout table places it, byte by byte.
std::string newControlRecordBytes(double now) {
    // Starts from zero bytes, so only fields whose default is something else need a line below.
    std::string bytes(192, '\0');
    put<double>(bytes, 0, now);  // lastChangeTime
    put<int32_t>(bytes, 60, 1);  // batchRangeFirst
    put<int16_t>(bytes, 68, 3);  // longestCodeLength
    put<int32_t>(bytes, 70, 37257);
    put<int32_t>(bytes, 74, 37315);
    putText(bytes, 78, "euro");
    putText(bytes, 82, "  mk");
    put<int64_t>(bytes, 90, 9'999'999'900);   // 999999.99
    put<int64_t>(bytes, 98, 99'999'999'900);  // 9999999.99
    // Currency is stored as a count of ten-thousandths: 9999 * 10'000 = 99'990'000.
    put<int64_t>(bytes, 106, 99'990'000);     // 9999
    put<int64_t>(bytes, 114, 9'999'999'900);
    put<int64_t>(bytes, 122, 99'999'999'900);
    put<int64_t>(bytes, 130, 99'999'999'900);
    put<float>(bytes, 140, 6.105f);
    put<double>(bytes, 52, now);  // lastCounterChangeTime
    put<double>(bytes, 160, 1 / 5.94573);
    put<int32_t>(bytes, 172, 1);  // lastCustomerNumber
    put<int32_t>(bytes, 176, 1);  // lastSupplierNumber
    // The unused text at the end defaults to blanks, not to zero bytes.
    putText(bytes, 188, "    ");
    return bytes;
}

TEST(ControlRecord, NewDataSetRecordMatchesTheLayoutByteForByte) {
    const double now = 45123.75;
    const std::string expected = newControlRecordBytes(now);

    TempFolder folder;
    {
        // The inner scope ends the file object's life before the bytes are read back.
        auto file = platform::File::openWriteLocked(folder.file("DALMO.000"));
        writeRecord(file, 1, newControlRecord(now));
    }
    // Comparing the whole file also shows that record 1 starts at offset 0 and that nothing
    // follows it.
    EXPECT_EQ(readBytes(folder.file("DALMO.000")), expected);

    // Every field comes back from hand-placed bytes at its own offset.
    std::string bytes = expected;
    // The values placed here all differ, so two of these fields swapped would show.
    put<int32_t>(bytes, 8, 111111);
    put<int32_t>(bytes, 28, 22222);
    put<int32_t>(bytes, 32, 333);
    put<double>(bytes, 36, 45000.0);
    put<int16_t>(bytes, 46, 1007);
    put<int32_t>(bytes, 48, 1042);
    put<int32_t>(bytes, 64, 77);
    put<int16_t>(bytes, 138, 1);
    put<int32_t>(bytes, 144, 4444);
    put<double>(bytes, 148, 45001.25);
    put<int32_t>(bytes, 156, 55);
    put<int32_t>(bytes, 168, 66);
    put<int64_t>(bytes, 180, 1234 * 10'000);
    const auto record =
        platform::decodeRecord<ControlRecord>(std::span(bytes.data(), bytes.size()));
    EXPECT_EQ(record.voucherSeries, 111111);
    EXPECT_EQ(record.externalInvoiceSeries, 22222);
    EXPECT_EQ(record.invoiceSeriesAtPurge, 333);
    EXPECT_EQ(record.lastPrintDay, 45000.0);
    EXPECT_EQ(record.updateCounter, 1007);
    EXPECT_EQ(record.cardBatchSeries, 1042);
    EXPECT_EQ(record.lastCounterChangeTime, now);
    EXPECT_EQ(record.batchRangeFirst, 1);
    EXPECT_EQ(record.batchRangeLast, 77);
    EXPECT_EQ(record.longestCodeLength, 3);
    EXPECT_EQ(record.currencyName.str(), "euro");
    EXPECT_EQ(record.oldCurrencyName.str(), "  mk");
    EXPECT_EQ(record.maxQuantity, platform::Currency::fromUnits(9999));
    EXPECT_EQ(record.zeroPriceFlag, 1);
    // Compared with the float literal on purpose: the double 6.105 is a slightly different number
    // and would not be equal.
    EXPECT_EQ(record.dataVersion, 6.105f);
    EXPECT_EQ(record.internalInvoiceSeries, 4444);
    EXPECT_EQ(record.settingsChangedTime, 45001.25);
    EXPECT_EQ(record.documentSeriesBT, 55);
    EXPECT_EQ(record.oldCurrencyRate, 1 / 5.94573);
    EXPECT_EQ(record.documentSeriesBX, 66);
    EXPECT_EQ(record.lastProductNumber, platform::Currency::fromUnits(1234));
    // Encoding again also covers fields not checked singly above, since a value lost in decoding
    // would change the bytes.
    const auto again = platform::encodeRecord(record);
    EXPECT_EQ(std::string(again.begin(), again.end()), bytes);
}

}  // namespace
}  // namespace core
