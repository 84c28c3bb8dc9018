/*
 * Compares the page layout line by line with texts written out by hand. invoiceRecords builds one
 * sample document from fixed header records and the print lines it is given, and kInvoiceHeader is
 * what the header of that document must look like; the tests share both. One test takes the header
 * alone, one changes single records to reach the wrapping and the labels of record 8, and the last
 * puts whole copies together and compares them with invoicePages.
 */
#include "platform/invoice_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "invoicing/invoice_document_record.h"
#include "platform/text.h"

namespace platform {
namespace {

using namespace literals;

// What a line without a label begins with: 18 label columns and the 2 that stand for ": ".
const std::string kCont(20, ' ');

// An invoice's 30 header records as the build writes them, a field of each kind filled, the fax,
// the second bank connection and the e-invoice address empty; then the print lines.
std::vector<std::string> invoiceRecords(const std::vector<std::string>& printLines) {
    // The place in the list is the record number, from 1: the title is record 1, the due date
    // 29.12.2026 record 8. An empty text must therefore keep its place, or the fields after it
    // move up. The total in record 10 fills 14 columns, 8 blanks and "124.00", before its "EUR".
    const std::vector<std::string> header = {"LASKU",
                                             "A00012",
                                             "1230 00424",
                                             "15.12.2026",
                                             "TILAUS 77",
                                             "M01-000123 / 14.12.2026",
                                             "14 PÄIVÄÄ NETTO"_w,
                                             "29.12.2026",
                                             "8%",
                                             "        124.00EUR",
                                             "Kiitos kaupasta",
                                             "3",
                                             "ASIAKAS OY",
                                             "ASIAKASYHTIÖ PITKÄNIMINEN OSAKEYHTIÖ AB"_w,
                                             "KATU 1",
                                             "00100 HELSINKI",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "MATTI MYYJÄ"_w,
                                             "KAUPPA OY",
                                             "KAUPPAKATU 2",
                                             "00200 ESPOO",
                                             "1234567-8",
                                             "09 123 456",
                                             "",
                                             "FI12 3456 7890 1234 56",
                                             "",
                                             ""};
    std::vector<std::string> records;
    for (const std::string& text : header) records.push_back(invoicing::documentRecord(text));
    for (const std::string& text : printLines) records.push_back(invoicing::documentRecord(text));
    return records;
}

// The header as the page shows it, written out column by column.
const std::vector<std::string> kInvoiceHeader = {
    "LASKU",
    "",
    "KAUPPA OY",
    "KAUPPAKATU 2",
    "00200 ESPOO",
    "Y-tunnus          : 1234567-8",
    "Puhelin           : 09 123 456",
    "",
    "Asiakas           : ASIAKASYHTIÖ PITKÄNIMINEN OSAKEYHTIÖ AB"_w,
    "                    KATU 1",
    "                    00100 HELSINKI",
    "Asiakasnumero     : ASIAKAS OY",
    "",
    "Numero            : A00012",
    "Päiväys           : 15.12.2026"_w,
    "Viitenumero       : 1230 00424",
    "Asiakkaan viite   : TILAUS 77",
    "Toimitus          : M01-000123 / 14.12.2026",
    "Maksuehto         : 14 PÄIVÄÄ NETTO"_w,
    "Eräpäivä          : 29.12.2026"_w,
    "Viivästyskorko    : 8%"_w,
    "Myyjä             : MATTI MYYJÄ"_w,
    "Pankkiyhteys      : FI12 3456 7890 1234 56",
    "",
    "Kiitos kaupasta",
    "",
};

// No print lines are needed, as the header is read from the header records alone. The total does
// not show in it; that appears on the bank transfer form.
TEST(InvoicePages, TheHeaderIsLaidOutWithItsLabelsAndLeavesOutEmptyFields) {
    EXPECT_EQ(invoicePageHeader(invoiceRecords({})), kInvoiceHeader);
}

// A field longer than its place goes on under its label; the validity of an offer and the
// delivery time of an order confirmation stand under their own labels, not as a due date.
TEST(InvoicePages, LongFieldsGoOnAndRecordEightIsNamedByTheDocument) {
    struct Case {
        std::string title;
        std::string label;
    };
    // The labels are written with their padding and ": ", so that the date can be appended as it
    // is.
    for (const Case& c : std::vector<Case>{{"LASKU", "Eräpäivä          : "_w},
                                           {"TARJOUS", "Voimassa          : "},
                                           {"TILAUSVAHVISTUS", "Toimitusaika      : "}}) {
        // Built afresh for each case, since two records are overwritten; index 0 is record 1, the
        // title, and index 5 is record 6, the delivery text.
        auto records = invoiceRecords({});
        records[0] = invoicing::documentRecord(c.title);
        // 37 letters up to the last blank and 27 X fill the 64 value columns exactly, so the last
        // 15 letters must go to the next line. The 79 together still fit a record of 84.
        const std::string delivery =
            "KOKOOMALASKU 01.11.2026 - 30.11.2026 " + std::string(27, 'X') + "JATKUU TOISELLA";
        records[5] = invoicing::documentRecord(delivery);
        const auto header = invoicePageHeader(records);
        const std::string first =
            "Toimitus          : KOKOOMALASKU 01.11.2026 - 30.11.2026 " + std::string(27, 'X');
        // 20 columns before the value and 64 of value: this checks the expected text itself, so
        // that a miscounted sample is not taken for a wrong layout.
        ASSERT_EQ(first.size(), 84u);
        const auto at = std::find(header.begin(), header.end(), first);
        ASSERT_NE(at, header.end()) << c.title;
        EXPECT_EQ(*(at + 1), kCont + "JATKUU TOISELLA") << c.title;
        // The date is the same in each case; only the label in front of it depends on the title.
        EXPECT_NE(std::find(header.begin(), header.end(), c.label + "29.12.2026"), header.end())
            << c.title;
    }
}

TEST(InvoicePages, EveryPageIsHeadedAndTheBankFormFollowsEachCopy) {
    std::vector<std::string> body;
    // The three blanks at the end must be gone from the pages, so the expected lines below are
    // written without them.
    for (int n = 1; n <= 5; ++n) body.push_back("RIVI " + std::to_string(n) + "   ");
    const auto records = invoiceRecords(body);
    // Room for the header and two print lines a page: pages of lines 1-2, 3-4 and 5.
    const auto pageLines = static_cast<int32_t>(kInvoiceHeader.size() + 2);
    // One copy as it stands in the middle of the output, where each of its three pages begins with
    // a form feed.
    std::vector<std::string> copy;
    for (int first = 1; first <= 5; first += 2) {
        copy.insert(copy.end(), kInvoiceHeader.begin(), kInvoiceHeader.end());
        // The size less the header's length is the index of the title line just added: 0, 28 and
        // 56 for the three pages.
        copy[copy.size() - kInvoiceHeader.size()].insert(0, "\f");
        // The bound of 5 leaves the third page with a single print line; a short page is not
        // filled up with empty ones.
        for (int n = first; n < first + 2 && n <= 5; ++n)
            copy.push_back("RIVI " + std::to_string(n));
    }
    std::vector<std::string> twice = copy;
    twice.insert(twice.end(), copy.begin(), copy.end());
    // The first line of the whole output is the one page start without a form feed; the second
    // copy keeps its own.
    twice.front().erase(0, 1);
    EXPECT_EQ(invoicePages(records, 2, pageLines, false), twice);

    // The form follows a page in every case, so it begins with a form feed. The empty second
    // account leaves an empty line, the address goes on without labels, and the amount has lost
    // both its leading blanks and "EUR".
    const std::vector<std::string> form = {
        "\fTILISIIRTO",
        std::string(40, '='),
        "Saajan tilinumero : FI12 3456 7890 1234 56",
        "",
        "Saaja             : KAUPPA OY",
        "Maksaja           : ASIAKASYHTIÖ PITKÄNIMINEN OSAKEYHTIÖ AB"_w,
        kCont + "KATU 1",
        kCont + "00100 HELSINKI",
        "Viitenumero       : 1230 00424",
        "Eräpäivä          : 29.12.2026"_w,
        "Euro              : 124.00",
    };
    // The form comes after each copy, not once at the end: 83 lines of a copy and 11 of the form,
    // twice over, make 188.
    std::vector<std::string> withForm = copy;
    withForm.insert(withForm.end(), form.begin(), form.end());
    withForm.insert(withForm.end(), copy.begin(), copy.end());
    withForm.insert(withForm.end(), form.begin(), form.end());
    withForm.front().erase(0, 1);
    EXPECT_EQ(invoicePages(records, 2, pageLines, true), withForm);
}

}  // namespace
}  // namespace platform
