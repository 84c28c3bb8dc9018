/*
 * Runs composeWarrantyCertificates against a till with a raw printer queue and compares what the
 * queue received, row by row. Each test fills sale lines through sold(), composes once, then reads
 * the jobs back through printed(), which splits them into rows without consuming them. The
 * template files in the till's data folder are checked too, both when the composing has to create
 * one and when one is already there.
 */
#include "devices/warranty_certificate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menu_window.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/device_till.h"
#include "tests/support/product_data_set.h"
#include "tests/support/text_columns.h"

namespace devices {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::kBlankRow;
using testing_support::kSingleRuleRow;
using testing_support::readBytes;
using testing_support::writeBytes;

// A till whose receipt printer is a raw queue with a cutter, after a sale whose receipt ends in
// the voucher line.
struct WarrantyTill : testing_support::DeviceTill {
    // The base is built before the members, so t already exists when the product data set takes
    // it.
    WarrantyTill() : data(t) {
        queues.queues = {"Kuitti"};
        set("Portti", "RAW");
        set("Kirjoitin", "Kuitti");
        set("Viive", "0");
        set("Leikkuri", "012");
        t->shopHeader1 = "KAUPPA OY";
        t->shopHeader3 = "KATU 1";
        products::ProductRecord phone = testing_support::sampleProduct("3003", "PUHELIN X/");
        phone.unit = "KPL";
        data.addProduct(phone);
        sale::saleWindow(*t).myylista.addItem(" KUITTI");
        // Added last, so this is the row whose tail, 7-8, shows up in the expected warranty
        // number.
        sale::saleWindow(*t).myylista.addItem(" Y=1234567-8");
    }
    void sold(const std::string& code, const std::string& text, const char* quantity,
              int16_t months) {
        sale::SaleLineRecord line;
        line.itemCode = code;
        line.lineText = text;
        line.quantity = *Currency::parse(quantity);
        line.warrantyMonths = months;
        // The count is raised first and its new value is the index, so it keeps naming the last
        // line filled.
        t->sale.line(++t->sale.previousSaleLineCount) = line;
    }
    // What the printer got of each certificate: its lines.
    std::vector<std::vector<std::string>> printed() const {
        std::vector<std::vector<std::string>> certificates;
        for (const auto& job : queues.jobs) {
            std::string bytes = job.bytes;
            EXPECT_TRUE(bytes.ends_with("\r\n\x0c"));
            // Only the form feed goes. The final line break stays, so the last row is closed like
            // the others: "A\r\nB\r\n" is cut at 0 and 3, and the loop ends at 6 without an extra
            // empty row.
            bytes.resize(bytes.size() - 1);
            std::vector<std::string> lines;
            for (std::size_t at = 0; at < bytes.size();) {
                const std::size_t end = bytes.find("\r\n", at);
                lines.push_back(bytes.substr(at, end - at));
                at = end + 2;
            }
            certificates.push_back(lines);
        }
        return certificates;
    }

    testing_support::ProductDataSet data;
};

TEST(WarrantyCertificate, ASerialNumberedProductGetsItsCertificateFromANewTemplate) {
    WarrantyTill w;
    w.sold("3003", "PUHELIN X/ 3566", "1", 24);
    composeWarrantyCertificates(*w);

    // The data folder had no template put there by the test; the composing wrote one, with the 24
    // months in both its name and its text.
    EXPECT_EQ(readBytes(w->dataFolder + "TAKUU.24"), "   Takuuaika on 24 kk ostopäivästä\r\n"_w);
    const std::vector<std::string> expected = {
        " **********  TAKUUTODISTUS  ********* ",
        kBlankRow,
        "              KAUPPA OY               ",
        "                KATU 1                ",
        kBlankRow,
        " TUOTE .. : 3003         ",
        " NIMI ... : PUHELIN X ",
        " TUNNUS . : 3566",
        " M\x8e\x8eR\x8e .. : 1 KPL",
        kBlankRow,
        "    Takuuaika on 24 kk ostopäivästä"_w,
        kBlankRow,
        kSingleRuleRow,
        " Takuunro7-8",
        kSingleRuleRow,
    };
    // An assertion that stops the test, since the next check indexes the first certificate.
    ASSERT_EQ(w.printed().size(), 1u);
    EXPECT_EQ(w.printed()[0], expected);
    EXPECT_EQ(core::menuWindow(*w).L[5].listCount(), 0);
}

TEST(WarrantyCertificate, OneCertificatePerLineWithAWarrantyAndAQuantityAboveZero) {
    WarrantyTill w;
    // The extension is the number of months, so both 12-month certificates below take their text
    // from this file.
    writeBytes(w->dataFolder + "TAKUU.12", "Oma takuuteksti\r\nToinen rivi\r\n");
    w.sold("3003", "PUHELIN X/", "3", 12);
    w.sold("3003", "PUHELIN X/", "1", 0);       // no warranty
    w.sold("3003", "PUHELIN X/ 77", "-1", 12);  // a return
    w.sold("9999", "POISTUNUT TUOTE", "0.5", 12);
    composeWarrantyCertificates(*w);

    // An edited template is used as it stands and never written again.
    EXPECT_EQ(readBytes(w->dataFolder + "TAKUU.12"), "Oma takuuteksti\r\nToinen rivi\r\n");
    const auto certificates = w.printed();
    ASSERT_EQ(certificates.size(), 2u);
    // Skips the title, the shop header and the blanks around them, five rows in all. No TUNNUS row
    // follows the name, because nothing stands after the slash in this line's text.
    const std::vector<std::string> three(certificates[0].begin() + 5, certificates[0].begin() + 11);
    EXPECT_EQ(three,
              (std::vector<std::string>{" TUOTE .. : 3003         ", " NIMI ... : PUHELIN X ",
                                        " M\x8e\x8eR\x8e .. : 3 KPL", kBlankRow, " Oma takuuteksti",
                                        " Toinen rivi"}));
    // A product gone from the register: the line's text stands for its name.
    const std::vector<std::string> gone(certificates[1].begin() + 5, certificates[1].begin() + 8);
    // The second certificate comes from the fourth line sold, the two between having been passed
    // over. Without a product record there is no unit, so the quantity row ends in a blank, and
    // 0.5 is printed with a comma.
    EXPECT_EQ(gone,
              (std::vector<std::string>{" TUOTE .. : 9999         ", " NIMI ... : POISTUNUT TUOTE",
                                        " M\x8e\x8eR\x8e .. : 0,5 "}));
    EXPECT_EQ(core::menuWindow(*w).L[5].listCount(), 0);
}

}  // namespace
}  // namespace devices
