#pragma once
// What the voucher, payment and cash journal listings share: the payment kinds a closing record
// or money movement carries, the pieces their lines begin with, and the party they name.

#include <cstdint>
#include <string>

#include "core/log_record.h"

namespace core {
struct Till;
}

namespace reports {

// The payment kind of a closing record "A" or a money movement "N" (LogRecord.attribute).
namespace payment_kind {
inline constexpr int16_t kCollectivePosting = 0;
inline constexpr int16_t kCash = 1;
inline constexpr int16_t kInvoiceExternal = 2;
inline constexpr int16_t kInvoiceInternal = -2;
inline constexpr int16_t kCollectiveInvoice = 3;
inline constexpr int16_t kOtherMethod = 4;
inline constexpr int16_t kSalesAccount = 5;
inline constexpr int16_t kInvoice = 6;
inline constexpr int16_t kBankCardTerminal = 7;
inline constexpr int16_t kCreditCardTerminal = 8;
inline constexpr int16_t kReferencePayment = 14;
}  // namespace payment_kind

// Typed or read cards and the bank-credit cards: 9, 10, 19, 20, 29, 30, 39.
bool isReadCardKind(int16_t kind);

// LogRecord.accountEventKind of a closing record.
inline constexpr int16_t kAccountPayment = -1;
inline constexpr int16_t kAccountCharge = 1;

// "M" and the voucher number: the 7 columns every voucher line begins with.
std::string voucherMark(const core::LogRecord& record);
// The record's own text of its payment method: documentText (6) followed by itemCode (13).
std::string methodText(const core::LogRecord& record);

// The party the record names into listingKeyRecord; a record naming none, or a number past the
// key register, leaves there an empty key: no name, and "..." for the party columns.
void readListingParty(core::Till& till, int32_t keyRecordNumber);
// The 40 party columns of listingKeyRecord, as the register listings name a party.
std::string formatPaymentPartyColumns(core::Till& till);
// The first 13 characters of the key name of listingKeyRecord (after its type letter).
std::string listingKeyName13(const core::Till& till);

}  // namespace reports
