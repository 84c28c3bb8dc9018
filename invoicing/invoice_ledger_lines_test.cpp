/*
 * Checks the ledger lines by cutting out column ranges and comparing them with literal text. The
 * tests start from one sample entry, an invoice of 124.00 with a three-line address, and change
 * only the fields they are about. The first test walks through the layout of both lines; the
 * others vary the total, the breakdown, the address with the customer type, and the payment term.
 * Expected dates depend on the fixed day in testing_support::kNow, which prints as 251209.
 */
#include "invoicing/invoice_ledger_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/support/money.h"
#include "tests/support/test_times.h"

namespace invoicing {
namespace {

using platform::literals::operator""_w;

// Columns `from` to `to` (1-based, inclusive) of a ledger line.
std::string ledgerColumns(const std::string& line, std::size_t from, std::size_t to) {
    // Both ends are included, hence the + 1: columns 304 to 323 are 20 characters from index 303.
    return line.substr(from - 1, to - from + 1);
}

InvoiceLedgerEntry sampleLedgerEntry() {
    // The breakdown and customer group stay empty and `internal` stays false, so neither breakdown
    // rule applies and the customer type is blank unless a test sets them.
    InvoiceLedgerEntry entry;
    entry.documentNumber = "RE00042";
    entry.customerCode = "4711";
    entry.grandTotal = testing_support::money("124.00");
    entry.today = testing_support::kNow;
    entry.paymentTerm = "14 PÄIVÄÄ NETTO"_w;
    entry.addressLines = {"ESIMERKKI KÄRRY OY"_w, "KAUPPAKATU 1", "00100 HELSINKI"};
    entry.printMode = "S";
    entry.debitAccount = "1700";
    entry.creditAccount = "3000";
    return entry;
}

TEST(InvoiceLedgerLines, DebitAndCreditLinesColumnByColumn) {
    const auto lines = invoiceLedgerLines(sampleLedgerEntry());
    for (const std::string& line : lines) {
        // The width is asserted first and ends the test on failure, since the column checks after
        // it would mean little on a line of another length.
        ASSERT_EQ(line.size(), kLedgerLineWidth + 2);
        EXPECT_EQ(line.substr(kLedgerLineWidth), "\r\n");
        EXPECT_EQ(ledgerColumns(line, 1, 10), "000RE00042");
        EXPECT_EQ(ledgerColumns(line, 11, 21), std::string(11, ' '));
        EXPECT_EQ(ledgerColumns(line, 22, 31), "4711      ");
        // Columns 32-37 and 38-43 both hold today's date, so it appears twice in a row.
        EXPECT_EQ(ledgerColumns(line, 32, 43), "251209251209");
        // The term "14 PÄIVÄÄ NETTO" adds its leading 14 days to 251209.
        EXPECT_EQ(ledgerColumns(line, 50, 55), "251223");
        EXPECT_EQ(ledgerColumns(line, 56, 75), std::string(20, '0'));
        EXPECT_EQ(ledgerColumns(line, 137, 151), "000000000012400");
        EXPECT_EQ(ledgerColumns(line, 189, 189), " ");
        EXPECT_EQ(ledgerColumns(line, 211, 216), "K01001");
        EXPECT_EQ(ledgerColumns(line, 387, 398), std::string(12, '0'));
        // Blank because the sample has no breakdown; "1751" appears only with kByDocument.
        EXPECT_EQ(ledgerColumns(line, 808, 811), "    ");
        EXPECT_EQ(ledgerColumns(line, 872, 881), "9999909000");
        EXPECT_EQ(ledgerColumns(line, 1018, 1044), std::string(27, '0'));
        EXPECT_EQ(ledgerColumns(line, 1209, 1243), std::string(35, '0'));
        EXPECT_EQ(ledgerColumns(line, 1244, 1262), std::string(19, ' '));
    }
    const std::string& debit = lines[0];
    const std::string& credit = lines[1];
    // Columns 76-136 cover the 60-character account and the sign right after it, so a shifted sign
    // would fail here too.
    EXPECT_EQ(ledgerColumns(debit, 76, 136),
              platform::left("1700" + std::string(60, ' '), 60) + "+");
    EXPECT_EQ(ledgerColumns(credit, 76, 136),
              platform::left("3000" + std::string(60, ' '), 60) + "-");
    // The postal line is line 3: line 3's own field stays blank, Ä is the DOS letter 142.
    EXPECT_EQ(ledgerColumns(debit, 217, 249),
              platform::left("ESIMERKKI K\x8ERRY OY" + std::string(33, ' '), 33));
    EXPECT_EQ(ledgerColumns(debit, 250, 276),
              platform::left("KAUPPAKATU 1" + std::string(27, ' '), 27));
    EXPECT_EQ(ledgerColumns(debit, 277, 303), std::string(27, ' '));
    EXPECT_EQ(ledgerColumns(debit, 304, 323), "00100HELSINKI       ");
    // Covers the 25-character field for the line after the postal one, which this address lacks,
    // and the blank customer type in column 349.
    EXPECT_EQ(ledgerColumns(debit, 324, 349), std::string(26, ' '));
    EXPECT_EQ(ledgerColumns(credit, 217, 350), std::string(134, ' '));
}

// The sign swaps between the two lines, while the digits and the 'H' in column 189 are the same on
// both. A total of 0.00 goes with the negative case, because only a total above zero counts as
// positive.
TEST(InvoiceLedgerLines, SignAndCreditFlagFollowTheTotal) {
    struct Case {
        const char* total;
        std::string debit;  // columns 136-151 and 189
        std::string credit;
    };
    const Case cases[] = {
        {"124.00", "+000000000012400 ", "-000000000012400 "},
        {"-124.00", "-000000000012400H", "+000000000012400H"},
        {"0.00", "-000000000000000H", "+000000000000000H"},
    };
    for (const Case& c : cases) {
        InvoiceLedgerEntry entry = sampleLedgerEntry();
        entry.grandTotal = testing_support::money(c.total);
        const auto lines = invoiceLedgerLines(entry);
        // Columns 136-151 give the sign and 15 digits; index 188 adds column 189 as the 17th
        // character.
        EXPECT_EQ(ledgerColumns(lines[0], 136, 151) + lines[0][188], c.debit) << c.total;
        EXPECT_EQ(ledgerColumns(lines[1], 136, 151) + lines[1][188], c.credit) << c.total;
    }
}

TEST(InvoiceLedgerLines, BreakdownByDocumentAndByCostCentre) {
    InvoiceLedgerEntry entry = sampleLedgerEntry();
    entry.breakdown = ledger_breakdown::kByDocument;
    auto lines = invoiceLedgerLines(entry);
    // The first two characters of "RE00042" go before the customer code, and the result is cut or
    // padded to 10.
    EXPECT_EQ(ledgerColumns(lines[0], 22, 31), "RE4711    ");
    EXPECT_EQ(ledgerColumns(lines[1], 808, 811), "1751");

    entry.breakdown = ledger_breakdown::kCostCentre;
    entry.creditAccount = "300000  KP1";
    lines = invoiceLedgerLines(entry);
    // The cost centre lands at the 21st character of the account field: 6 characters, 14 blanks,
    // then "KP1".
    EXPECT_EQ(ledgerColumns(lines[1], 76, 135),
              platform::left("300000" + std::string(14, ' ') + "KP1" + std::string(60, ' '), 60));
    // The entry is reused, so this also shows that the document prefix goes away with the other
    // breakdown.
    EXPECT_EQ(ledgerColumns(lines[0], 22, 31), "4711      ");
}

TEST(InvoiceLedgerLines, PostalLineAndCustomerType) {
    struct Case {
        std::vector<std::string> address;
        std::string breakdown;
        std::string printMode;
        std::string group;
        bool internal;
        std::string columns217to349;  // trimmed of the blanks between the fields
    };
    // Pads each part to its field width: 33 + 27 + 27 + 5 + 15 + 25 + 1 makes the 133 characters
    // of columns 217-349. The code is added unpadded and must be five characters long.
    const auto fields = [](const std::string& l1, const std::string& l2, const std::string& l3,
                           const std::string& code, const std::string& city,
                           const std::string& after, char type) {
        return platform::left(l1 + std::string(33, ' '), 33) +
               platform::left(l2 + std::string(27, ' '), 27) +
               platform::left(l3 + std::string(27, ' '), 27) + code +
               platform::left(city + std::string(15, ' '), 15) +
               platform::left(after + std::string(25, ' '), 25) + type;
    };
    // The "X" rows have no postal line, so X shows up in both the first and the last address field
    // with code 00000. They then trace the type: "VAT=DE1" is longer than four characters and
    // gives '1', which `internal` turns into '2'; with the cost centre breakdown "SR" gives '5',
    // and a "=0%" group turns that into '1'.
    const Case cases[] = {
        // The postal line first: nothing goes to the name fields, the next line to 324-348.
        {{"00100 HELSINKI", "SUOMI"},
         "",
         "S",
         "",
         false,
         fields("", "", "", "00100", "HELSINKI", "SUOMI", ' ')},
        {{"A", "B", "C", "33100 TAMPERE", "FINLAND"},
         "",
         "S",
         "",
         false,
         fields("A", "B", "C", "33100", "TAMPERE", "FINLAND", ' ')},
        // No line begins with a digit.
        {{"OY AB", "TIE 5"},
         "",
         "S",
         "",
         false,
         fields("OY AB", "TIE 5", "", "00000", "", "OY AB", ' ')},
        {{"X"}, "", "S", "Vienti =0%", false, fields("X", "", "", "00000", "", "X", '1')},
        {{"X"}, "", "VAT=DE1", "", false, fields("X", "", "", "00000", "", "X", '1')},
        {{"X"}, "", "VAT=DE1", "", true, fields("X", "", "", "00000", "", "X", '2')},
        {{"X"},
         ledger_breakdown::kCostCentre,
         "S",
         "",
         true,
         fields("X", "", "", "00000", "", "X", '2')},
        {{"X"},
         ledger_breakdown::kCostCentre,
         "SR",
         "",
         false,
         fields("X", "", "", "00000", "", "X", '5')},
        {{"X"},
         ledger_breakdown::kCostCentre,
         "SR",
         "=0%",
         false,
         fields("X", "", "", "00000", "", "X", '1')},
    };
    for (const Case& c : cases) {
        InvoiceLedgerEntry entry = sampleLedgerEntry();
        entry.addressLines = c.address;
        entry.breakdown = c.breakdown;
        entry.printMode = c.printMode;
        entry.customerGroup = c.group;
        entry.internal = c.internal;
        // Only the debit line is read, because these columns are blanked on the credit line.
        EXPECT_EQ(ledgerColumns(invoiceLedgerLines(entry)[0], 217, 349), c.columns217to349)
            << c.address[0] << " " << c.printMode;
    }
}

// 999 is the longest term that still moves the date, to 280903. For 1000, a negative number or an
// empty term the due date is today's, 251209.
TEST(InvoiceLedgerLines, DueDateSkipsTermsOfAThousandDaysOrMore) {
    const struct {
        std::string term;
        std::string due;
    } cases[] = {{"14 PV", "251223"},
                 {"999", "280903"},
                 {"1000", "251209"},
                 {"-5", "251209"},
                 {"", "251209"}};
    for (const auto& c : cases) {
        InvoiceLedgerEntry entry = sampleLedgerEntry();
        entry.paymentTerm = c.term;
        EXPECT_EQ(ledgerColumns(invoiceLedgerLines(entry)[0], 50, 55), c.due) << c.term;
    }
}

}  // namespace
}  // namespace invoicing
