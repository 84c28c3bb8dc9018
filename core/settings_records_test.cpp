/*
 * Pins the byte layout of the four settings records. Each test fills a record, encodes it and
 * compares all 192 bytes with an image built independently by offset, so a field moved, resized or
 * swapped in fields() shows up even when the total size still fits. The store and invoice images
 * are also decoded, which checks some fields in the reading direction.
 */
#include "core/settings_records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace core {
namespace {

// Bytes written by hand from the layout tables: each field at its offset.
class Bytes {
  public:
    // Starts as blanks, the padding expected of text fields, so unset text needs no call.
    explicit Bytes(std::size_t size) : bytes_(size, ' ') {}
    // The value has to fit before the end: replace would otherwise lengthen the image past the
    // record size.
    Bytes& text(std::size_t offset, const std::string& value) {
        bytes_.replace(offset, value.size(), value);
        return *this;
    }
    template <class T>
    Bytes& number(std::size_t offset, T value) {
        // Copying bytes allows odd offsets such as 171; nothing checks the range here. T sets the
        // width, so callers name it: a plain 1 would write four bytes.
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
        return *this;
    }
    const std::string& str() const { return bytes_; }

  private:
    std::string bytes_;
};

template <class T>
std::string encoded(const T& record) {
    const auto bytes = platform::encodeRecord(record);
    // Built from the range, not a C string, so zero bytes inside numbers are kept.
    return std::string(bytes.begin(), bytes.end());
}

TEST(SettingsRecords, StoreAndReceiptRecordsSitAtTheirOffsets) {
    StoreRecord store;
    store.storeId = "01";
    store.tillId = "02";
    store.dataPath = "/data/";
    store.companyName = "KAUPPA";
    store.addressLine1 = "KATU 1";
    store.addressLine2 = "00100 HKI";
    const Bytes storeBytes = Bytes(192)
                                 .text(0, "0102")
                                 .text(4, "/data/")
                                 .text(40, "KAUPPA")
                                 .text(76, "KATU 1")
                                 .text(112, "00100 HKI");
    EXPECT_EQ(encoded(store), storeBytes.str());
    EXPECT_EQ(platform::decodeRecord<StoreRecord>(storeBytes.str()).addressLine2.trimmed(),
              "00100 HKI");

    ReceiptSettingsRecord receipt;
    receipt.printTillEvents = 1;
    receipt.printUserLogSlips = 1;
    receipt.customerDataOnReceipt = 1;
    receipt.receiptTextLines = "KIITOS\r\n@";
    // Zero numbers are written too, since two blanks would read as 8224. Five 2-byte numbers put
    // the text at 10.
    const Bytes receiptBytes = Bytes(192)
                                   .number<int16_t>(0, 1)
                                   .number<int16_t>(2, 0)
                                   .number<int16_t>(4, 0)
                                   .number<int16_t>(6, 1)
                                   .number<int16_t>(8, 1)
                                   .text(10, "KIITOS\r\n@");
    EXPECT_EQ(encoded(receipt), receiptBytes.str());
}

TEST(SettingsRecords, BankAndInvoiceRecordsSitAtTheirOffsets) {
    BankSettingsRecord bank;
    bank.merchantId = "1234567890123";
    bank.settlementBank = "05";
    bank.blacklistFile = "musta.txt";
    bank.blacklistSequence = "007";
    bank.blacklistDate = 40300;
    // The bank follows 13 + 9 + 3 = 25 bytes; four 36-byte file names from 27 end at 171.
    const Bytes bankBytes = Bytes(192)
                                .text(0, "1234567890123")
                                .text(25, "05")
                                .text(135, "musta.txt")
                                .text(171, "007")
                                .number<int32_t>(174, 40300);
    EXPECT_EQ(encoded(bank), bankBytes.str());

    InvoiceSettingsRecord invoice;
    invoice.savedByUser = "SYS";
    invoice.phone = "09 123";
    invoice.invoiceRemark = "Huom";
    invoice.overdueInterest = 750;
    invoice.savedTime = 40300.5;
    invoice.printBankTransfer = "X";
    invoice.businessId = "1234567-8";
    // The remark starts at 101 and takes 70 bytes, so the interest falls at 171 and the time at
    // 173.
    const Bytes invoiceBytes = Bytes(192)
                                   .text(0, "SYS")
                                   .text(11, "09 123")
                                   .text(101, "Huom")
                                   .number<int16_t>(171, 750)
                                   .number<double>(173, 40300.5)
                                   .text(181, "X")
                                   .text(182, "1234567-8");
    EXPECT_EQ(encoded(invoice), invoiceBytes.str());
    const auto back = platform::decodeRecord<InvoiceSettingsRecord>(invoiceBytes.str());
    EXPECT_EQ(back.overdueInterest, 750);
    EXPECT_DOUBLE_EQ(back.savedTime, 40300.5);
}

}  // namespace
}  // namespace core
