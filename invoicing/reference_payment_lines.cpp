/*
 * Cuts the fixed columns of a bank's payment record into a BankPayment and lays out the report's
 * lines. Every field is read through referenceColumns, so a short line gives blanks instead of an
 * error, and blanks among the numbers then fail the digit check. The report functions only return
 * text; the import adds a batch's heading, its payment lines, the accepted block and the rejected
 * block to the report in that order. Amounts in all of them pass through referenceAmountText,
 * which keeps them aligned.
 */
#include "invoicing/reference_payment_lines.h"

#include <algorithm>

#include "core/amount_format.h"
#include "core/till.h"
#include "platform/text.h"

namespace invoicing {

using namespace platform::literals;

namespace {

// Columns count from 1, as referenceColumns expects. The reference ends at 63 right before the
// name, and the cents end at 87 right before the correction flag; columns 76, 77 and 89 are not
// read.
constexpr std::size_t kReferenceFrom = 51;
constexpr std::size_t kReferenceLength = 13;
constexpr std::size_t kPayerNameFrom = 64;
constexpr std::size_t kPayerNameLength = 12;
constexpr std::size_t kCentsFrom = 78;
constexpr std::size_t kCentsLength = 10;
constexpr std::size_t kCorrectionColumn = 88;
constexpr std::size_t kFeedbackColumn = 90;

const std::string kReferenceRule = " ------------------------------------ ";
const std::string kReferenceDoubleRule = " ==================================== ";

}  // namespace

std::string referenceColumns(std::string_view line, std::size_t from, std::size_t count) {
    std::string columns(count, ' ');
    // substr throws when it starts past the end, hence the test. A line of 60 characters asked for
    // 13 from column 51 gives its last ten and three blanks. `from` must be at least 1.
    if (from - 1 < line.size()) {
        const std::string_view present = line.substr(from - 1, count);
        columns.replace(0, present.size(), present);
    }
    return columns;
}

std::string BankPayment::shownReference() const {
    std::string shown = reference;
    // Only the first zero is blanked, and by a character of the same width, so the reference keeps
    // its 13 columns in the report.
    if (!shown.empty() && shown[0] == '0') shown[0] = ' ';
    return shown;
}

BankPayment readBankPayment(std::string_view line) {
    BankPayment payment;
    payment.reference = referenceColumns(line, kReferenceFrom, kReferenceLength);
    payment.payerName = referenceColumns(line, kPayerNameFrom, kPayerNameLength);
    payment.amountColumns = referenceColumns(line, kCentsFrom, kCentsLength);
    payment.correction = referenceColumns(line, kCorrectionColumn, 1)[0];
    payment.feedback = referenceColumns(line, kFeedbackColumn, 1)[0];
    // Checked before any conversion: a record of 89 columns has a blank feedback code, so it is
    // not whole and its amount stays 0, even if the cents were readable.
    payment.numbersWhole = std::all_of(payment.amountColumns.begin(), payment.amountColumns.end(),
                                       platform::isDigit) &&
                           platform::isDigit(payment.correction) &&
                           platform::isDigit(payment.feedback);
    if (!payment.numbersWhole) return payment;
    // The columns hold cents without a separator: "0000012345" is 12345 cents, or 123.45. The
    // factor turns cents into the raw units of Currency.
    const int64_t cents = platform::leadingNumber(payment.amountColumns);
    payment.amount = platform::Currency::fromRaw(cents * (platform::Currency::kScale / 100));
    // The record's amount has no sign, so a correction becomes negative here; it then lowers the
    // accepted total and the customer's balance by plain addition.
    if (payment.correction == '1') payment.amount = -payment.amount;
    return payment;
}

std::string referenceCreationTimeText(std::string_view header) {
    // The padding to ten characters keeps each substr below in range for a short header.
    // "2403151430" becomes "15.03.2024 klo 14:30"; year 90 is read as 2090 and 91 as 1991.
    const std::string digits = referenceColumns(header, 2, 10);
    const std::string year = digits.substr(0, 2);
    const std::string century = platform::leadingNumber(year) > 90 ? "19" : "20";
    return digits.substr(4, 2) + "." + digits.substr(2, 2) + "." + century + year + " klo " +
           digits.substr(6, 2) + ":" + digits.substr(8, 2);
}

std::string referenceAmountText(const core::Till& till, platform::Currency amount,
                                std::size_t width) {
    // The blanks pad a short amount so that the cut from the right fills the width; a text longer
    // than `width` loses its first characters.
    const std::string text =
        std::string(10, ' ') + core::formatInSystemNumbers(till, amount, "#.00");
    return platform::right(text, static_cast<long>(width));
}

std::string referencePaymentLineText(const core::Till& till, const BankPayment& payment) {
    // Both forms of the amount are ten characters wide, so a payment with damaged numbers still
    // lines up with the others.
    return " " + payment.payerName + payment.shownReference() +
           (payment.numbersWhole ? referenceAmountText(till, payment.amount, kPaymentAmountWidth)
                                 : payment.amountColumns);
}

std::vector<std::string> referenceBatchHeading(const core::Till& till, const std::string& bankCode,
                                               const std::string& bankName,
                                               const std::string& creationTime) {
    std::vector<std::string> lines{" ****** SAAPUNEET VIITEMAKSUT ****** ", "",
                                   core::centreReceiptLine(till.shopHeader1)};
    // The first shop header is printed even when blank, these two only when they hold text.
    for (const std::string* header : {&till.shopHeader2, &till.shopHeader3}) {
        if (!platform::trim(*header).empty()) lines.push_back(core::centreReceiptLine(*header));
    }
    lines.insert(
        lines.end(),
        {"", kReferenceRule, " Lähettäjä  : "_w + bankCode + " " + platform::left(bankName, 20),
         " Luontipvm  : " + creationTime,
         " Valuuttaa  : " + platform::trimLeft(till.controlRecord.currencyName.view()),
         kReferenceRule, ""});
    return lines;
}

std::vector<std::string> referenceAcceptedBlock(const core::Till& till,
                                                platform::Currency accepted) {
    return {"", kReferenceDoubleRule,
            " HYVÄKSYTYT VIITEMAKSUT  "_w + referenceAmountText(till, accepted, kTotalAmountWidth),
            kReferenceDoubleRule, ""};
}

std::vector<std::string> referenceRejectedBlock(const core::Till& till,
                                                const std::vector<std::string>& rejectedLines,
                                                platform::Currency rejected) {
    std::vector<std::string> lines{"", " Allaolevia maksutapahtumia ei voitu ",
                                   " siirtää reskontraan automaattisesti "_w};
    // The import hands these over ready laid out, four for each rejected payment: a blank, the
    // reason, a rule and the payment line.
    lines.insert(lines.end(), rejectedLines.begin(), rejectedLines.end());
    lines.insert(lines.end(), {"", kReferenceDoubleRule,
                               " HYLÄTYT TAPAHTUMARIVIT  "_w +
                                   referenceAmountText(till, rejected, kTotalAmountWidth),
                               kReferenceDoubleRule});
    return lines;
}

std::string referenceRejectReason(int code) {
    switch (code) {
        case reference_reject::kUnknownInvoice:
            return " Viitteen laskunumerointi tuntematon ";
        case reference_reject::kUnknownCustomer:
            return " Viitteen asiakastunniste tuntematon ";
        case reference_reject::kAmountDiffers:
            return " Viitemaksu on eri kuin laskun summa ";
        case reference_reject::kNumbersNotWhole:
            return " Maksurivin numerokenttä virheellinen"_w;
        case reference_reject::kUnknownCorrection:
            return " Maksurivin oikaisutunnus tuntematon ";
        case reference_reject::kUnknownRecord:
            return " Rivi ei ole mikään tunnettu tietue  "_w;
        // kBankFeedback ends here, as does any code without a case. The import passes that one
        // code for every feedback other than '0', so the bank's own digit is not shown.
        default:
            return " Suoraveloitus tililtä ei onnistunut "_w;
    }
}

}  // namespace invoicing
