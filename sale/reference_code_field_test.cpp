#include "sale/reference_code_field.h"

#include <gtest/gtest.h>

#include <string>

#include "core/till.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/sale_line_till.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using platform::Currency;
using testing_support::numberedPrompt;
using testing_support::sampleProduct;

// A bank bar code: the amount in cents at 16-23, the reference at 24-43.
std::string bankBarCode(const std::string& cents, const std::string& reference) {
    std::string code = "4" + std::string(14, '1') + cents + reference;
    code.resize(54, '0');
    return code;
}

class ReferenceCapture : public testing::Test, protected testing_support::SaleLineTill {
  protected:
    // The product asking for a reference shown as the next line, and its name handed over.
    void showAndHandOver(const std::string& name, const char* price = "0.00") {
        products::ProductRecord product = sampleProduct(std::to_string(++lastCode), name);
        product.salesPrice = *Currency::parse(price);
        data.addAndFind(product);
        products::showFoundItem(*t);
        w().Tnimi.setFocus();
        type("?");
        ASSERT_EQ(focused(), "pkoodi");
    }
    std::string lastMessage() {
        return t.boxes.shown().empty() ? "" : t.boxes.shown().back().prompt;
    }

    int lastCode = 1000;
};

// A scanned bank bar code enters the line at once, or sends the cashier back to the name.
TEST_F(ReferenceCapture, ABankBarCodeEntersTheLineAtOnce) {
    struct Case {
        const char* step;
        std::string name;
        std::string code;
        int message;  // 0: the line is entered
        const char* lineName;
    } cases[] = {
        {"price and reference", "LASKU/", bankBarCode("00012550", std::string(17, '0') + "123"), 0,
         "LASKU/123"},
        {"all-zero reference", "LASKU/", bankBarCode("00012550", std::string(20, '0')), 146, ""},
        {"bad check digit", "LASKU/", bankBarCode("00012550", std::string(17, '0') + "124"), 146,
         ""},
        {"letters in the code", "LASKU/", bankBarCode("0001A550", std::string(17, '0') + "12X"),
         146, ""},
        // A product's own name has at most 25 characters: with a 12-digit reference 37.
        {"name too long", std::string(25, 'N'),
         bankBarCode("00001000", std::string(8, '0') + "123456789012"), 152, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.step);
        t.boxes.clear();
        const int16_t linesBefore = t->sale.saleLineCount;
        showAndHandOver(row.name);
        ASSERT_EQ(row.code.size(), 54U);
        w().pkoodi.setText(row.code);
        EXPECT_EQ(w().Tnimi.backColor(), ui::kBlack);
        press(ui::kKeyReturn);
        EXPECT_EQ(w().pkoodi.text(), "");
        EXPECT_FALSE(w().pkoodi.enabled());
        EXPECT_EQ(w().serialAwaited(), false);
        if (row.message != 0) {
            EXPECT_EQ(lastMessage(), numberedPrompt(row.message));
            EXPECT_EQ(focused(), "Tnimi");
            EXPECT_EQ(t->sale.saleLineCount, linesBefore);
            continue;
        }
        EXPECT_TRUE(t.boxes.shown().empty());
        ASSERT_EQ(t->sale.saleLineCount, linesBefore + 1);
        const SaleLineRecord& line = t->sale.line(t->sale.saleLineCount);
        EXPECT_EQ(platform::trimRight(line.lineText.view()), row.lineName);
        EXPECT_EQ(line.unitPrice, *Currency::parse("125.50"));
        EXPECT_EQ(line.quantity, *Currency::parse("1"));
        EXPECT_EQ(focused(), "Tkoodi0");
    }
}

// A text typed by hand is appended to the name and the line goes on at its next field.
TEST_F(ReferenceCapture, ATypedTextIsAppendedToTheName) {
    struct Case {
        const char* step;
        const char* service;  // "Viitepalvelu"
        const char* price;
        const char* typed;
        int message;
        const char* name;
        const char* next;
    } cases[] = {
        {"priced", "", "10.00", "ABC 1", 0, "LASKU/ABC 1", "Mkpl"},
        {"no price", "", "0.00", "X", 0, "LASKU/X", "Mhinta"},
        {"too long", "", "10.00", "123456789012345678901234567890123", 152, "LASKU/", "Tnimi"},
        {"reference service without a reference", "731", "10.00", "123", 146, "LASKU/", "Tnimi"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.step);
        t.boxes.clear();
        t->registry.set("Asiakas", "Viitepalvelu", row.service);
        showAndHandOver("LASKU/", row.price);
        type(row.typed);
        press(ui::kKeyDown);
        EXPECT_EQ(lastMessage(), row.message == 0 ? "" : numberedPrompt(row.message));
        EXPECT_EQ(w().Tnimi.text(), row.name);
        EXPECT_EQ(focused(), row.next);
        EXPECT_FALSE(w().pkoodi.enabled());
        EXPECT_EQ(w().pkoodi.text(), "");
    }
}

// Esc does nothing, Up goes back to the discount.
TEST_F(ReferenceCapture, EscStaysAndUpGoesToTheDiscount) {
    showAndHandOver("LASKU/");
    type("12");
    press(ui::kKeyEscape);
    EXPECT_EQ(focused(), "pkoodi");
    EXPECT_EQ(w().pkoodi.text(), "12");
    press(ui::kKeyUp);
    EXPECT_EQ(focused(), "ale");
    EXPECT_EQ(w().Tnimi.backColor(), ui::kWhite);
}

}  // namespace
}  // namespace sale
