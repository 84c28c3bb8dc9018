#include "search/search_openers.h"

#include <gtest/gtest.h>

#include <string>

#include "cards/card_window.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "sale/sale_window.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "users/personnel_window.h"

namespace search {
namespace {

using namespace platform::literals;
using testing_support::TestTill;

// What the search state was while the list was shown.
struct Opening {
    std::string searchKind;
    std::string fieldText;
    int16_t shift = -1;
    bool operator==(const Opening&) const = default;
};

void PrintTo(const Opening& o, std::ostream* out) {
    *out << "{'" << o.searchKind << "', '" << o.fieldText << "', " << o.shift << "}";
}

class SearchOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::RegisterDataSet{}.write(t.folder->path());
        core::manageDataFiles(*t, 0);
        core::mainWindow(*t).show();
        t.app.form<sale::SaleWindow>(*t);
        t.app.form<products::ProductWindow>(*t);
        t.app.form<goodsin::GoodsReceiptWindow>(*t);
        t.app.form<users::PersonnelWindow>(*t);
        t.app.form<cards::CardWindow>(*t);
    }

    ui::TextBox& field(const std::string& form, const std::string& name, int index = -1) {
        ui::Form* window = t.app.findForm(form);
        window->show();
        return dynamic_cast<ui::TextBox&>(*window->findControl(name, index));
    }
    // Expects the next key or click to open the list.
    void expectOpening() {
        opened.reset();
        t.driver.whenModal("cfhae", [this] {
            opened = Opening{t->search.searchKind, t->search.searchFieldText,
                             t->search.searchShiftState};
            searchWindow(*t).poistun();
        });
    }
    void press(ui::TextBox& box, int key, int shift) {
        box.setFocus();
        t.driver.pressKey(key, shift);
    }

    TestTill t;
    std::optional<Opening> opened;
};

TEST_F(SearchOpenerTest, TheSearchKeysOfARegisterFieldOpenItsListWithTheFieldsText) {
    const struct {
        const char* form;
        const char* name;
        int index;
        int key;
        const char* searchKind;  // as it stands at the opening
    } cases[] = {
        {"cfmyy", "akoodi0", -1, 60, "A"},  {"cfmyy", "aryhma", 11, 62, "C"},
        {"cftuo", "Tkoodi1", -1, 226, "Q"}, {"cftuo", "tryh", 0, 60, "R"},
        {"cftuo", "tryh", 1, 62, "S"},      {"cfost", "Tkoodi2", -1, 226, "Q"},
        {"cfost", "akoodi2", -1, 60, "H"},  {"cfost", "tryhma", 11, 62, "G"},
        {"cfmja", "Tkoodi5", -1, 226, "Q"}, {"cfkor", "Tkoodi9", -1, 60, "Q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.name + "(" + std::to_string(c.index) + ")");
        ui::TextBox& box = field(c.form, c.name, c.index);
        // The product's fields are open only while a product is taken.
        if (std::string_view(c.form) == "cftuo") {
            t.app.form<products::ProductWindow>(*t).enableEntryFields(*t, true);
        }
        // The sale's start leaves its customer code disabled until the cashier goes up to it.
        box.setEnabled(true);
        // A code field empties its form when it gets the focus: the text comes after.
        box.setFocus();
        box.setText(" AB C  ");
        // The product, person and card fields leave the kind as it was.
        t->search.searchKind = "Q";
        expectOpening();
        press(box, c.key, ui::kShiftMask);
        EXPECT_EQ(opened, (Opening{c.searchKind, " AB C", ui::kShiftMask}));
        // The key typed nothing (the product code is padded as the list takes the focus; the
        // personnel register empties its form when its code gets the focus back).
        if (std::string_view(c.form) != "cfmja") {
            EXPECT_EQ(platform::trimRight(box.text()), " AB C");
        }
    }
    // Other keys type as usual.
    ui::TextBox& code = field("cftuo", "Tkoodi1");
    code.setText("");
    press(code, ui::kKeyA, 0);
    // The product code takes capitals.
    EXPECT_EQ(code.text(), "A");
}

TEST_F(SearchOpenerTest, TheCustomerKeyStartsAfreshWhileTheArrowKeepsTheFieldsAndTheShiftState) {
    auto& sale = t.app.form<sale::SaleWindow>(*t);
    sale.show();
    t->currentModule = '0';
    for (ui::TextBox* box : {&sale.asrek[0], &sale.asrek[1], &sale.aryhma[10], &sale.aryhma[11]})
        box->setText("VANHA");
    sale.Chkp[0].setValue(ui::kChecked);
    sale.akoodi0.setEnabled(true);
    int frameHeight = 0;
    t.driver.whenModal("cfhae", [&] {
        frameHeight = sale.Asframe.height();
        searchWindow(*t).poistun();
    });
    press(sale.akoodi0, 226, ui::kShiftMask);
    EXPECT_EQ(frameHeight, 6330);
    EXPECT_EQ(sale.Asframe.height(), 1150);
    EXPECT_EQ(sale.asrek[0].text() + sale.asrek[1].text() + sale.aryhma[10].text() +
                  sale.aryhma[11].text(),
              "");
    EXPECT_EQ(sale.Chkp[0].value(), ui::kUnchecked);

    sale.asrek[0].setText("VANHA");
    expectOpening();
    // The close hid the arrow; it is clicked where it shows.
    sale.Nuoli[10].setVisible(true);
    t.driver.click(sale.Nuoli[10]);
    EXPECT_EQ(opened, (Opening{"A", "", ui::kShiftMask}));
    EXPECT_EQ(sale.asrek[0].text(), "VANHA");

    // A shop that locks the customer groups lists no passive group, whatever the key.
    t->registry.set("Asiakas", "Asryhmälukko"_w, "On");
    expectOpening();
    press(sale.aryhma[11], 62, ui::kShiftMask);
    EXPECT_EQ(opened, (Opening{"C", "", 0}));
    expectOpening();
    sale.Nuoli[22].setVisible(true);
    t.driver.click(sale.Nuoli[22]);
    EXPECT_EQ(opened, (Opening{"C", "", 0}));
}

TEST_F(SearchOpenerTest, ThePickUpVariantSearchesSuppliersByTheirAddress) {
    auto& goods = t.app.form<goodsin::GoodsReceiptWindow>(*t);
    goods.show();
    goods.torek[0].setText("Tie 2 ");
    // Not in the plain goods receipt, and never from the notes.
    press(goods.torek[0], 60, 0);
    t->installationVariant = "ZUZEDIZ";
    press(goods.torek[1], 60, 0);
    expectOpening();
    press(goods.torek[0], 62, ui::kShiftMask);
    EXPECT_EQ(opened, (Opening{"N", "TIE 2", ui::kShiftMask}));
}

}  // namespace
}  // namespace search
