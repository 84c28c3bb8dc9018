#pragma once
// Records 2 to 5 of DALMO.000: the shop settings that travel with the data set. Each is 192 bytes.

#include <cstdint>

#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace core {

using platform::FixedString;

// Record 2: shop and till identity and the path of the shared data folder.
struct StoreRecord {
    FixedString<2> storeId;
    FixedString<2> tillId;
    FixedString<36> dataPath;
    FixedString<36> companyName;
    FixedString<36> addressLine1;
    FixedString<36> addressLine2;
    FixedString<44> reserved148;

    static constexpr std::size_t kSize = 192;
    template <class V>
    constexpr void fields(V& v) {
        v(storeId), v(tillId), v(dataPath), v(companyName), v(addressLine1), v(addressLine2),
            v(reserved148);
    }
};

// Record 3: receipt end text and which events print a slip (check box values, 1 = ticked).
struct ReceiptSettingsRecord {
    int16_t printTillEvents = 0;
    int16_t printPurchaseEntries = 0;
    int16_t printInventoryEvents = 0;
    int16_t printUserLogSlips = 0;
    int16_t customerDataOnReceipt = 0;
    // Lines separated by CR LF; a line "@" stands for the seller's name.
    FixedString<150> receiptTextLines;
    FixedString<32> reserved160;

    static constexpr std::size_t kSize = 192;
    template <class V>
    constexpr void fields(V& v) {
        v(printTillEvents), v(printPurchaseEntries), v(printInventoryEvents), v(printUserLogSlips),
            v(customerDataOnReceipt), v(receiptTextLines), v(reserved160);
    }
};

// Record 4: card settlement bank details and the files exchanged with the banks.
struct BankSettingsRecord {
    FixedString<13> merchantId;
    FixedString<9> identification;
    FixedString<3> identificationSuffix;
    FixedString<2> settlementBank;
    FixedString<36> settlementFile;
    FixedString<36> feedbackFile;
    FixedString<36> referencePaymentFile;
    FixedString<36> blacklistFile;
    FixedString<3> blacklistSequence;
    int32_t blacklistDate = 0;
    FixedString<14> reserved178;

    static constexpr std::size_t kSize = 192;
    template <class V>
    constexpr void fields(V& v) {
        v(merchantId), v(identification), v(identificationSuffix), v(settlementBank),
            v(settlementFile), v(feedbackFile), v(referencePaymentFile), v(blacklistFile),
            v(blacklistSequence), v(blacklistDate), v(reserved178);
    }
};

// Record 5: invoicing details.
struct InvoiceSettingsRecord {
    FixedString<3> savedByUser;
    FixedString<8> reserved3;
    FixedString<20> phone;
    FixedString<20> fax;
    FixedString<25> bankConnection1;
    FixedString<25> bankConnection2;
    FixedString<70> invoiceRemark;
    int16_t overdueInterest = 0;  // percent x 100
    double savedTime = 0;
    FixedString<1> printBankTransfer;  // "X" = print
    FixedString<10> businessId;

    static constexpr std::size_t kSize = 192;
    template <class V>
    constexpr void fields(V& v) {
        v(savedByUser), v(reserved3), v(phone), v(fax), v(bankConnection1), v(bankConnection2),
            v(invoiceRemark), v(overdueInterest), v(savedTime), v(printBankTransfer), v(businessId);
    }
};

static_assert(platform::checkRecordSize<StoreRecord>());
static_assert(platform::checkRecordSize<ReceiptSettingsRecord>());
static_assert(platform::checkRecordSize<BankSettingsRecord>());
static_assert(platform::checkRecordSize<InvoiceSettingsRecord>());

}  // namespace core
