/*
 * Checks the address block and the two caption and note readers against tables of inputs, each
 * failure naming its input. Finnish texts go through _w, as the code under test compares converted
 * text.
 */
#include "invoicing/invoice_address_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace invoicing {
namespace {

using platform::literals::operator""_w;

TEST(InvoiceAddressLines, CutAtLineEndsAndAtFortyOneCharacters) {
    const std::string ninety(90, 'A');
    const std::string fortyOne(41, 'B');
    struct Case {
        std::string info;
        std::vector<std::string> lines;
    };
    // Ninety characters give 41 + 41 + 8. Three such lines would make nine address lines, so the
    // last case also shows the limit of seven falling inside the third line, after its first 41
    // characters.
    const Case cases[] = {
        {"Esimerkki Kärry Oy\r\nKauppakatu 1\r\n00100 Helsinki   "_w,
         {"ESIMERKKI KÄRRY OY"_w, "KAUPPAKATU 1", "00100 HELSINKI"}},
        {ninety, {std::string(41, 'A'), std::string(41, 'A'), std::string(8, 'A')}},
        // Exactly 41 stays one line, and the next line follows it directly.
        {fortyOne + "\r\nX", {fortyOne, "X"}},
        // An empty line inside the text is a line of its own.
        {"A\r\n\r\nB", {"A", "", "B"}},
        // Blanks only: the customer's code.
        {"    ", {"4711"}},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8", {"1", "2", "3", "4", "5", "6", "7"}},
        {ninety + "\r\n" + ninety + "\r\n" + ninety,
         {std::string(41, 'A'), std::string(41, 'A'), std::string(8, 'A'), std::string(41, 'A'),
          std::string(41, 'A'), std::string(8, 'A'), std::string(41, 'A')}},
    };
    for (const Case& c : cases) EXPECT_EQ(invoiceAddressLines(c.info, "4711"), c.lines) << c.info;
}

TEST(InvoiceAddressLines, MarkedCaptionAndEInvoiceAddress) {
    EXPECT_EQ(markedAddressLine("Merkintä Työmaa 7"_w), "Työmaa 7"_w);
    EXPECT_EQ(markedAddressLine("Asiakas"), "");
    // The mark is compared with its capital letter, so a lower-case one gives nothing.
    EXPECT_EQ(markedAddressLine("merkintä Työmaa 7"_w), "");

    struct Case {
        std::string notes;
        std::string address;
    };
    // The second case has blanks on both sides of "=" and a line after it; neither may reach the
    // address. Lower-case "xml" is not found.
    const Case cases[] = {
        {"XML=0037123456789", "0037123456789"},
        {"ME=14 PV\r\nXML = 0037123456789  \r\nLR=500", "0037123456789"},
        {"xml=003712", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(eInvoiceAddressFromNotes(c.notes), c.address) << c.notes;
}

}  // namespace
}  // namespace invoicing
