#pragma once
// The bank's reference-payment records as the import reads them, and the lines of the report it
// prints of them. A record is a 90-column text line; a shorter line reads blanks in the columns it
// lacks.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// The record type in column 1.
namespace reference_record {
inline constexpr char kBatchHeader = '0';
inline constexpr char kReferencePayment = '3';
inline constexpr char kDirectDebitPayment = '5';
inline constexpr char kBatchEnd = '9';
}  // namespace reference_record

// The columns from..from+count-1 (1-based) of a record, blank-padded where the line is short.
std::string referenceColumns(std::string_view line, std::size_t from, std::size_t count);

// A payment record ("3" or "5"). Its numbers are taken only when every digit the payment needs
// is there: an amount half read would settle an invoice with a sum nobody paid.
struct BankPayment {
    std::string reference;      // columns 51-63: customer part (7), invoice number (5), check digit
    std::string payerName;      // columns 64-75, as delivered
    std::string amountColumns;  // columns 78-87, as delivered
    platform::Currency amount;  // 0 when the numbers are not whole
    char feedback = ' ';        // column 90; '0' no remark
    char correction = ' ';      // column 88; '0' a payment, '1' its correction, nothing else
    // The amount, the correction flag and the feedback code are all digits.
    bool numbersWhole = false;

    bool correctionKnown() const { return correction == '0' || correction == '1'; }

    // The invoice number's five characters, which name the invoice document.
    std::string invoiceNumber() const { return reference.substr(7, 5); }
    // The reference as shown and journalled: a first "0" becomes a blank.
    std::string shownReference() const;
};
BankPayment readBankPayment(std::string_view line);

// Columns 2-11 of a batch header, "YYMMDDHHMM", as "DD.MM.CCYY klo HH:MM"; the century is "19"
// for a year above 90.
std::string referenceCreationTimeText(std::string_view header);

// An amount in the desktop's number format ("#.00": no digit before the separator below one),
// right-aligned: the last `width` characters of ten blanks and the amount.
inline constexpr std::size_t kPaymentAmountWidth = 10;
inline constexpr std::size_t kTotalAmountWidth = 11;
std::string referenceAmountText(const core::Till& till, platform::Currency amount,
                                std::size_t width);

// A blank, the payer's name, the shown reference and the amount: 36 characters. A payment whose
// numbers are not whole shows its amount columns as delivered.
std::string referencePaymentLineText(const core::Till& till, const BankPayment& payment);

// The report's heading of a batch: the title, the shop header, the bank and the creation time.
std::vector<std::string> referenceBatchHeading(const core::Till& till, const std::string& bankCode,
                                               const std::string& bankName,
                                               const std::string& creationTime);
// The accepted total's block at the batch end.
std::vector<std::string> referenceAcceptedBlock(const core::Till& till,
                                                platform::Currency accepted);
// The rejected lines' block: the caption, the lines, the rejected total.
std::vector<std::string> referenceRejectedBlock(const core::Till& till,
                                                const std::vector<std::string>& rejectedLines,
                                                platform::Currency rejected);

// The reason line printed above a rejected payment, by its reject code.
namespace reference_reject {
inline constexpr int kBankFeedback = 1;  // 1 to 9: the bank's own remark
inline constexpr int kNumbersNotWhole = 11;
inline constexpr int kUnknownInvoice = 10;
inline constexpr int kUnknownCustomer = 13;
inline constexpr int kAmountDiffers = 14;
inline constexpr int kUnknownCorrection = 15;
// A line of the file that is no record of a batch: a record shifted or written over, never
// passed over in silence, since it may be a customer's payment.
inline constexpr int kUnknownRecord = 16;
}  // namespace reference_reject
std::string referenceRejectReason(int code);

}  // namespace invoicing
