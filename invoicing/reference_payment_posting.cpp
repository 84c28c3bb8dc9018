/*
 * Settles one accepted payment against a customer's balance and records it. The settlement is pure
 * arithmetic; the posting around it reads the key record, changes it, writes it to both key files
 * and appends a journal record. It relies on Till::keyProbe still holding the customer just looked
 * up, and it leaves the updated key in Till::keyRecord. The key and the journal record point at
 * each other, so the order of the steps matters.
 */
#include "invoicing/reference_payment_posting.h"

#include <cstdio>

#include "core/file_table.h"
#include "core/journal.h"
#include "core/log_record.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"

namespace invoicing {

namespace {

constexpr int16_t kPaymentVoucherSeries = 1;
constexpr int16_t kPaymentAccountEventSeries = 5;
constexpr int16_t kReferencePaymentAttribute = 14;
constexpr int16_t kReferencePaymentEventKind = -1;
// The most a payment may leave unpaid or overpaid and still settle the account even.
constexpr platform::Currency kWriteOffLimit = platform::Currency::fromRaw(900);

std::string paymentDigits(int32_t number, int width) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*d", width, number);
    return digits;
}

}  // namespace

ReferenceSettlement settleReferencePayment(platform::Currency balance, platform::Currency paid) {
    ReferenceSettlement settled;
    // A debt is a negative balance. With -100.00 and 99.95 paid, the rest -0.05 is written off,
    // 100.00 is credited and the balance is 0. With 99.90 paid, the rest -0.10 is over the limit,
    // so 99.90 is credited and -0.10 stays owed.
    settled.writtenOff = platform::cutToCents(balance + paid);
    if (platform::magnitude(settled.writtenOff) > kWriteOffLimit) {
        settled.writtenOff = platform::Currency();
    }
    settled.credited = paid - settled.writtenOff;
    settled.newBalance = platform::cutToCents(balance + settled.credited);
    return settled;
}

std::string pendingLinesFileName(int32_t customerRecord) {
    return "K" + paymentDigits(customerRecord, 6) + ".0KL";
}

PostedReferencePayment postReferencePayment(core::Till& till, int32_t indexPosition,
                                            const std::string& shownReference,
                                            platform::Currency paid) {
    // The key as findOrCreateKeyRecord leaves a key found: its record of DALMO.005 by the number
    // that its index entry holds.
    const int32_t recordNumber = till.keyProbe.recordNumber;
    core::KeyRecord key =
        core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), recordNumber)
            .value_or(till.keyProbe);
    till.lastKeyRecordNumber = recordNumber;
    till.lastKeyIndexPosition = indexPosition;
    // Must be read before the append below: the key stores this count plus one as the number of
    // the new journal record.
    const int32_t journalCount = core::logRecordCount(till);

    const ReferenceSettlement settled = settleReferencePayment(key.amount, paid);
    core::LogRecord record;
    record.setType(core::LogRecordType::VoucherClose);
    record.lineNumber = "001";
    record.eventTime = till.transactionTime;
    record.storeId = till.storeRecord.storeId;
    record.tillId = till.storeRecord.tillId;
    record.userCode = till.signIn.sellerCode;
    record.keyRecordNumber = recordNumber;
    record.itemCode = shownReference;
    // The balance before the payment, so it is taken before key.amount is overwritten.
    record.amount1 = key.amount;
    record.amount2 = settled.credited;
    // The sign is turned so that amount4 plus amount3 gives amount2: 99.95 + 0.05 = 100.00.
    record.amount3 = -settled.writtenOff;
    record.amount4 = paid;
    record.amount5 = paid;
    record.attribute = kReferencePaymentAttribute;
    record.documentText = "VIITE ";
    record.accountEventKind = kReferencePaymentEventKind;
    // The former head of the customer's chain; it has to be saved here before the key is pointed
    // at the new record.
    record.link = key.lastEventRecord;
    record.extra = 0;

    key.amount = settled.newBalance;
    key.lastEventRecord = journalCount + 1;
    record.voucherNumber =
        paymentDigits(core::advanceNumberSeries(till, kPaymentVoucherSeries, 1), 6);
    // The two files place the same key differently, by index position and by record number;
    // writing only one would leave two balances.
    core::writeRecord(till.files.at(core::kKeyIndexSlot), indexPosition, key);
    core::writeRecord(till.files.at(core::kKeySlot), recordNumber, key);
    till.keyRecord = key;
    record.productChainLink = core::advanceNumberSeries(till, kPaymentAccountEventSeries, 1);
    core::appendLogRecord(till, record);
    return {settled, recordNumber};
}

}  // namespace invoicing
