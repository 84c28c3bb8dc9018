/*
 * Starts from a line of blanks and writes each value over its own columns, so whatever is not
 * written stays blank. The debit line is filled first and copied, then the same buffer is turned
 * into the credit line, which therefore keeps the document number, dates, amount and constants.
 * The helpers take 1-based columns, while direct indexing is 0-based: line[135] is column 136.
 * Widths count bytes of the DOS text, so addresses are converted before they are placed.
 */
#include "invoicing/invoice_ledger_lines.h"

#include <cstdio>
#include <cstdlib>

#include "core/date_format.h"
#include "invoicing/invoice_terms.h"
#include "platform/code_pages.h"
#include "platform/text.h"

namespace invoicing {

namespace {

// Puts `text` at the 1-based `column`, cut to `width` and padded with blanks.
void putLedgerField(std::string& line, std::size_t column, std::size_t width,
                    const std::string& text) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    // Exactly `width` characters replace `width` others, so the columns to the right do not shift.
    // The line must already span the field.
    line.replace(column - 1, width, field);
}

void putLedgerZeros(std::string& line, std::size_t column, std::size_t width) {
    putLedgerField(line, column, width, std::string(width, '0'));
}

std::string ledgerDigits(long long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", width, value);
    return text;
}

// The postal line is the last one that begins with a digit; the lines before it are the name and
// street, the line after it the country or a care-of.
void putLedgerAddress(std::string& line, const std::vector<std::string>& dosLines) {
    const auto lineAt = [&](std::size_t n) {
        // A line number outside the address gives an empty string, which the callers below turn
        // into a blank field.
        return n >= 1 && n <= dosLines.size() ? dosLines[n - 1] : std::string();
    };
    std::size_t postal = 0;
    // Searching from the end lets "00100 HELSINKI" win over an earlier line that also begins with
    // a digit. An empty address leaves `postal` at 0.
    for (std::size_t n = dosLines.size(); n >= 1 && postal == 0; --n)
        if (!dosLines[n - 1].empty() && platform::isDigit(dosLines[n - 1][0])) postal = n;
    if (postal == 0) {
        putLedgerField(line, 217, 33, lineAt(1));
        putLedgerField(line, 250, 27, lineAt(2));
        putLedgerField(line, 277, 27, lineAt(3));
        putLedgerZeros(line, 304, 5);
        putLedgerField(line, 324, 25, lineAt(1));
        return;
    }
    // Each name field is filled only from a line before the postal one, so with the postal line
    // third, columns 277-303 stay blank.
    if (postal > 1) putLedgerField(line, 217, 33, lineAt(1));
    if (postal > 2) putLedgerField(line, 250, 27, lineAt(2));
    if (postal > 3) putLedgerField(line, 277, 27, lineAt(3));
    const std::string postalLine = lineAt(postal);
    // "00100 HELSINKI" is read as 100 and written back as "00100"; the town starts at the 7th
    // character, after the code and a blank.
    putLedgerField(line, 304, 5, ledgerDigits(platform::leadingNumber(postalLine.substr(0, 5)), 5));
    putLedgerField(line, 309, 15, platform::mid(postalLine, 7));
    putLedgerField(line, 324, 25, lineAt(postal + 1));
}

char ledgerCustomerType(const InvoiceLedgerEntry& entry) {
    const bool zeroVat = platform::upperCase(entry.customerGroup).find("=0%") != std::string::npos;
    char type = ' ';
    // Later tests override earlier ones here: zero VAT beats a long print mode, and `internal` is
    // not consulted. Below, `internal` is tested last and beats zero VAT.
    if (entry.breakdown == ledger_breakdown::kCostCentre) {
        type = '2';
        if (entry.printMode.size() > 1) type = '5';
        if (zeroVat) type = '1';
        return type;
    }
    if (zeroVat || entry.printMode.size() > 4) type = '1';
    if (entry.internal) type = '2';
    return type;
}

}  // namespace

std::string costCentreAccount(const std::string& account) {
    // The 20 blanks keep substr(8) in range for a short or empty account; trimRight takes them off
    // again.
    const std::string spaced = account + std::string(20, ' ');
    return spaced.substr(0, 6) + std::string(14, ' ') + platform::trimRight(spaced.substr(8));
}

std::array<std::string, 2> invoiceLedgerLines(const InvoiceLedgerEntry& entry) {
    const bool byDocument = entry.breakdown == ledger_breakdown::kByDocument;
    // A zero total counts as not positive, so it gets '-' on the debit line and the 'H'.
    const bool positive = entry.grandTotal.raw() > 0;
    const std::string today = core::formatDateDigits(entry.today, false);

    std::string line(kLedgerLineWidth, ' ');
    putLedgerField(line, 1, 10, platform::right(std::string(10, '0') + entry.documentNumber, 10));
    std::string code = entry.customerCode;
    code.resize(25, ' ');
    putLedgerField(line, 22, 10, byDocument ? entry.documentNumber.substr(0, 2) + code : code);
    putLedgerField(line, 32, 6, today);
    putLedgerField(line, 38, 6, today);
    putLedgerField(line, 50, 6,
                   core::formatDateDigits(entry.today + paymentTermDays(entry.paymentTerm), false));
    putLedgerZeros(line, 56, 20);
    putLedgerField(line, 76, 60, entry.debitAccount);
    line[135] = positive ? '+' : '-';
    // The raw value carries four decimals: 124.00 is 1240000, giving 12400 cents. The sign is
    // dropped because column 136 holds it.
    const long long cents = std::llabs(platform::roundToCents(entry.grandTotal).raw() / 100);
    putLedgerField(line, 137, 15, ledgerDigits(cents, 15));
    putLedgerZeros(line, 153, 15);
    putLedgerZeros(line, 171, 18);
    if (!positive) line[188] = 'H';
    putLedgerField(line, 211, 6, "K01001");
    std::vector<std::string> dosLines;
    for (const std::string& address : entry.addressLines)
        dosLines.push_back(platform::ansiToDos(address));
    putLedgerAddress(line, dosLines);
    line[348] = ledgerCustomerType(entry);
    putLedgerZeros(line, 387, 12);
    putLedgerZeros(line, 465, 3);
    putLedgerZeros(line, 585, 2);
    if (byDocument) putLedgerField(line, 808, 4, "1751");
    putLedgerZeros(line, 821, 15);
    putLedgerZeros(line, 839, 15);
    putLedgerZeros(line, 857, 15);
    putLedgerField(line, 872, 10, "9999909000");
    putLedgerZeros(line, 1018, 27);
    putLedgerZeros(line, 1209, 35);
    // The copy must be taken before the edits below, which overwrite the account, sign and
    // address.
    const std::string debit = line + "\r\n";

    // Blanks columns 217-350, the address fields and the customer type at 349.
    line.replace(216, 134, std::string(134, ' '));
    const std::string counter = entry.breakdown == ledger_breakdown::kCostCentre
                                    ? costCentreAccount(entry.creditAccount)
                                    : entry.creditAccount;
    putLedgerField(line, 76, 60, counter);
    line[135] = positive ? '-' : '+';
    return {debit, line + "\r\n"};
}

}  // namespace invoicing
