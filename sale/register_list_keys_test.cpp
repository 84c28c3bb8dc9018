#include "search/register_list_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "core/main_window.h"
#include "core/record_files.h"
#include "customers/benefit_window.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "sale/sale_window.h"
#include "search/search_openers.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/register_data_set.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace search {
namespace {

using platform::literals::operator""_w;
using testing_support::padded;

class RegisterListKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::RegisterDataSet data;
        data.product("100", "VASARA").alertLimit = 1;
        data.product("200", "SAHA").alertLimit = 1;
        data.key("AVIRTANEN", "VIRTANEN OY\r\nKATU 1");
        data.key("HMEIKÄ"_w, "MEIKÄ OY\r\nKATU 1"_w);
        data.key("HTYHJÄ"_w, "");
        data.key("RTYÖKALUT"_w);
        data.key("SRAUTA");
        data.write(t.folder->path());
        core::manageDataFiles(*t, 0);
        testing_support::writeNumberedMessages(*t);
        core::mainWindow(*t).show();
        t.app.form<sale::SaleWindow>(*t);
        t.app.form<products::ProductWindow>(*t);
        t.app.form<goodsin::GoodsReceiptWindow>(*t);
        t.app.form<customers::BenefitWindow>(*t);
    }

    ui::TextBox& field(const std::string& form, const std::string& name, int index = -1) {
        ui::Form* window = t.app.findForm(form);
        window->show();
        return dynamic_cast<ui::TextBox&>(*window->findControl(name, index));
    }
    // A field's text, read without bringing its window forward.
    std::string shownText(const std::string& form, const std::string& name) {
        return platform::trimRight(
            dynamic_cast<ui::TextBox&>(*t.app.findForm(form)->findControl(name)).text());
    }
    ui::ListBox& list() { return searchWindow(*t).haen; }
    // What the module's window passes when it opens the list of the kind.
    RegisterListCaller callerOf(char module, const std::string& kind) {
        if (module == '0') return t.app.existingForm<sale::SaleWindow>()->registerListCaller(kind);
        if (module == '1')
            return t.app.existingForm<products::ProductWindow>()->registerListCaller(kind);
        return t.app.existingForm<goodsin::GoodsReceiptWindow>()->registerListCaller(kind);
    }

    // Opens the list of the field as its window does; the script runs while it is shown.
    void open(char module, ui::TextBox& box, const std::function<void()>& script) {
        t->currentModule = module;
        // The product's fields are open only while a product is taken.
        if (module == '1' && box.name() == "tryh") {
            auto* products = t.app.existingForm<products::ProductWindow>();
            products->enableEntryFields(*t, true);
            products->Tkoodi1.setText("100");
        }
        box.setEnabled(true);
        box.setFocus();
        const std::string name = box.name();
        const std::string kind = name.starts_with("Tkoodi") ? "T"
                                 : name == "akoodi0"        ? "A"
                                 : name == "akoodi2"        ? "H"
                                 : name == "aryhma"         ? "C"
                                 : name == "tryhma"         ? "G"
                                 : box.index() == 0         ? "R"
                                                            : "S";
        std::optional<std::string_view> searchKind;
        if (kind != "T") searchKind = kind;
        t.driver.whenModal("cfhae", script);
        openFromField(*t, kind, searchKind, box.text(), callerOf(module, kind), 0);
        EXPECT_FALSE(searchWindow(*t).visible());
        EXPECT_EQ(t->search.searchKind, "");
    }

    testing_support::TestTill t;
};

TEST_F(RegisterListKeysTest, BrowsingAProductListPreviewsEachRowAndEnterPicksTheCurrentOne) {
    ui::TextBox& code = field("cfmyy", "Tkoodi0");
    open('0', code, [&] {
        EXPECT_TRUE(searchWindow(*t).browsingList());
        EXPECT_EQ(list().listIndex(), 0);
        EXPECT_EQ(code.text(), padded("100", 13));
        EXPECT_EQ(code.backColor(), ui::kBlack);
        EXPECT_EQ(t->search.searchPickPending, -1);
        t.driver.pressKey(ui::kKeyDown);
        EXPECT_EQ(code.text(), padded("200", 13));
        // No jump to a letter: "1" would find no row starting with it, "S" would.
        t.driver.typeText("S1");
        EXPECT_EQ(list().listIndex(), 1);
        t.driver.pressKey(ui::kKeyReturn);
    });
    EXPECT_EQ(code.text(), padded("200", 13));
    EXPECT_TRUE(code.enabled());
    // The picked product stands in the line in full, and the cashier goes on where it still
    // needs input, as after a code typed.
    EXPECT_EQ(shownText("cfmyy", "Tnimi"), "SAHA");
    EXPECT_NE(t.driver.focusedName(), "Tkoodi0");
    EXPECT_TRUE(t.driver.focused()->inSight());
    // The closing took the list's marks away.
    EXPECT_EQ(t.app.existingForm<sale::SaleWindow>()->Nuoli[12].caption(), ">");
}

// A product picked from the list stands in full in every window that opens the list: its name
// beside the code, and the focus where that window goes on after a code typed.
TEST_F(RegisterListKeysTest, APickedProductIsShownInFullInEveryWindowThatListsProducts) {
    const struct {
        char module;
        const char* form;
        const char* code;
        const char* name;
    } cases[] = {
        {'0', "cfmyy", "Tkoodi0", "Tnimi"},
        {'1', "cftuo", "Tkoodi1", "TNIMI1"},
        {'2', "cfost", "Tkoodi2", "TNIMI2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ui::TextBox& code = field(c.form, c.code);
        code.setText("");
        open(c.module, code, [&] {
            t.driver.pressKey(ui::kKeyDown);
            t.driver.pressKey(ui::kKeyReturn);
        });
        EXPECT_EQ(platform::trim(code.text()), "200");
        EXPECT_EQ(shownText(c.form, c.name), "SAHA");
        ASSERT_NE(t.driver.focused(), nullptr);
        EXPECT_EQ(t.driver.focused()->form().name(), c.form);
        EXPECT_TRUE(t.driver.focused()->inSight());
    }
}

TEST_F(RegisterListKeysTest, EachPickKeyAndTheDoubleClickTakeTheRowIntoTheProductWindow) {
    ui::TextBox& code = field("cftuo", "Tkoodi1");
    for (const int key : {int{ui::kKeyReturn}, 60, 62, int{ui::kKeyLessGreater}, 0}) {
        SCOPED_TRACE(key);
        code.setText("");
        open('1', code, [&] {
            t.driver.pressKey(ui::kKeyDown);
            if (key == 0) {
                t.driver.doubleClickItem(list(), 1);
            } else {
                t.driver.pressKey(key);
            }
        });
        EXPECT_EQ(code.text(), padded("200", 13));
        EXPECT_EQ(t.driver.focusedName(), "Tkoodi1");
    }
}

TEST_F(RegisterListKeysTest, APickFillsTheCallingFieldAndMovesOnAsTheWindowExpects) {
    const struct {
        char module;
        const char* form;
        const char* name;
        int index;
        int downs;
        const char* value;
        const char* next;  // the field first in the tab order and focused
    } cases[] = {
        {'1', "cftuo", "tryh", 0, 0, "TYÖKALUT", "tryh(1)"},
        {'1', "cftuo", "tryh", 1, 0, "RAUTA", "tryh(2)"},
        {'0', "cfmyy", "akoodi0", -1, 0, "VIRTANEN", "Tkoodi0"},
        {'2', "cfost", "akoodi2", -1, 0, "MEIKÄ", "Tkoodi2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ui::TextBox& own = field(c.form, c.name, c.index);
        own.setText("");
        open(c.module, own, [&] {
            for (int i = 0; i < c.downs; ++i) t.driver.pressKey(ui::kKeyDown);
            t.driver.pressKey(ui::kKeyReturn);
        });
        EXPECT_EQ(platform::trimRight(own.text()), platform::w(c.value));
        // The goods receipt's supplier code has the focus back, which its fields show.
        const bool showsFocus = c.module == '2';
        EXPECT_EQ(own.backColor(), showsFocus ? ui::kBlack : ui::kWhite);
        EXPECT_EQ(own.foreColor(), showsFocus ? ui::kWhite : ui::kBlack);
        const std::string next = c.next;
        const std::size_t paren = next.find('(');
        const ui::Control* nextField = t.app.findForm(c.form)->findControl(
            next.substr(0, paren),
            paren == std::string::npos ? -1 : std::stoi(next.substr(paren + 1)));
        EXPECT_EQ(nextField->tabIndex(), 0);
        if (c.module == '1') {
            EXPECT_EQ(t.driver.focusedName(), next);
        }
    }
    // The parties: the address block shown while browsing, the frame named after its first line,
    // and the product line of the window started afresh.
    EXPECT_EQ(field("cfmyy", "asrek", 0).text(), "VIRTANEN OY\r\nKATU 1");
    EXPECT_EQ(dynamic_cast<ui::Frame&>(*t.app.findForm("cfmyy")->findControl("Asframe")).caption(),
              "VIRTANEN OY");
    EXPECT_EQ(dynamic_cast<ui::Frame&>(*t.app.findForm("cfost")->findControl("toFrame")).caption(),
              "MEIKÄ OY"_w);
    // The sale's product code takes the keys after a customer is picked, so it shows the focus
    // and, as a product code does once left, its 13 places.
    for (const char* code : {"Tkoodi0", "Tkoodi2"}) {
        const bool sale = code[6] == '0';
        const ui::TextBox& box = field(sale ? "cfmyy" : "cfost", code);
        EXPECT_EQ(platform::trimRight(box.text()), "");
        EXPECT_TRUE(box.enabled());
        EXPECT_EQ(box.backColor(), sale ? ui::kBlack : ui::kWhite);
    }

    // A supplier without an address block: the frame says what it is.
    ui::TextBox& supplier = field("cfost", "akoodi2");
    supplier.setText("");
    open('2', supplier, [&] {
        t.driver.pressKey(ui::kKeyDown);
        t.driver.pressKey(ui::kKeyReturn);
    });
    EXPECT_EQ(supplier.text(), "TYHJÄ"_w);
    EXPECT_EQ(dynamic_cast<ui::Frame&>(*t.app.findForm("cfost")->findControl("toFrame")).caption(),
              "Toimittaja");
}

TEST_F(RegisterListKeysTest, EscGivesTheCallingFieldBackItsTextOrEmptiesTheCodeField) {
    const struct {
        char module;
        const char* form;
        const char* name;
        int index;
        const char* typed;
        const char* after;
    } cases[] = {
        {'0', "cfmyy", "akoodi0", -1, "VIR  ", "VIR"}, {'0', "cfmyy", "aryhma", 11, "", ""},
        {'1', "cftuo", "tryh", 0, "TY", "TY"},         {'1', "cftuo", "tryh", 1, "", ""},
        {'2', "cfost", "akoodi2", -1, "ME ", "ME"},    {'2', "cfost", "tryhma", 11, "X", "X"},
        {'0', "cfmyy", "Tkoodi0", -1, "", ""},         {'1', "cftuo", "Tkoodi1", -1, "", ""},
        {'2', "cfost", "Tkoodi2", -1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.typed);
        ui::TextBox& own = field(c.form, c.name, c.index);
        own.setText(platform::w(c.typed));
        own.setTag("7");
        open(c.module, own, [&] {
            t.driver.pressKey(ui::kKeyDown);
            t.driver.pressKey(ui::kKeyEscape);
        });
        EXPECT_EQ(own.text(), platform::w(c.after));
        EXPECT_TRUE(own.enabled());
        // The code fields of the sale and the product window, the sale's customer group, the
        // product's own fields and every field of the goods receipt show the focus when it comes
        // back to them; every other calling field its normal colours.
        const bool saleLineField =
            std::string_view(c.name) == "Tkoodi0" || std::string_view(c.name) == "akoodi0" ||
            std::string_view(c.name) == "aryhma" || std::string_view(c.name) == "Tkoodi1" ||
            std::string_view(c.name) == "tryh" || c.module == '2';
        EXPECT_EQ(own.backColor(), saleLineField ? ui::kBlack : ui::kWhite);
        EXPECT_EQ(t.driver.focusedName(),
                  c.index < 0 ? std::string(c.name)
                              : std::string(c.name) + "(" + std::to_string(c.index) + ")");
    }
    // What the customer preview filled stays.
    EXPECT_EQ(field("cfmyy", "asrek", 0).text(), "VIRTANEN OY\r\nKATU 1");
}

TEST_F(RegisterListKeysTest, AListOfMoreThan29999RowsSaysSoWhenItGetsTheFocus) {
    SearchWindow& window = searchWindow(*t);
    t->currentModule = 'M';
    for (const int rows : {29999, 30000}) {
        SCOPED_TRACE(rows);
        t.boxes.clear();
        window.haen.clear();
        for (int row = 0; row < rows; ++row) window.haen.addItem(std::to_string(100000 + row));
        registerListGotFocus(*t, window);
        EXPECT_EQ(t.boxes.shown().size(), rows == 30000 ? 1u : 0u);
        if (!t.boxes.shown().empty()) {
            EXPECT_EQ(t.boxes.shown()[0].prompt, testing_support::numberedPrompt(122));
        }
        EXPECT_EQ(window.haen.listIndex(), 0);
    }
}

TEST_F(RegisterListKeysTest, PrintScreenInTheProductWindowPrintsTheBrowsedProductsLabel) {
    const std::string job = t.folder->path() + "argox.txt";
    const auto printed = [&] {
        std::ifstream in(job, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    t->registry.set("Argox", "Portti", "LPT9");
    ui::TextBox& code = field("cftuo", "Tkoodi1");
    for (const char* kateInfo : {"", "ZUDARA"}) {
        t->registry.set("Asiakas", "KateInfo", kateInfo);
        std::filesystem::remove(job);
        open('1', code, [&] {
            // Over what the preview showed: the price and VAT as the user corrected them.
            auto& products = *t.app.existingForm<products::ProductWindow>();
            products.tryh[2].setText("12.40");
            products.tryh[4].setText("24");
            t.driver.pressKey(ui::kKeySnapshot);
            t.driver.pressKey(ui::kKeyEscape);
        });
        const std::string label = printed();
        EXPECT_NE(label.find("VASARA"), std::string::npos) << label;
        EXPECT_NE(label.find(std::string(kateInfo).empty() ? "12.40" : "10.00"), std::string::npos)
            << label;
    }
    // From the sale window nothing.
    std::filesystem::remove(job);
    open('0', field("cfmyy", "Tkoodi0"), [&] {
        t.driver.pressKey(ui::kKeySnapshot);
        t.driver.pressKey(ui::kKeyEscape);
    });
    EXPECT_FALSE(std::filesystem::exists(job));
}

}  // namespace
}  // namespace search
