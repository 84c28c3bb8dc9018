/*
 * Checks the questions of sale_line_checks.h against a test till with its own product data set.
 * The tests set the product, the window's fields and the sale lines directly, without going
 * through the line entry, and then compare the returned text or the boxes shown. Boxes pile up
 * over a test's cases, so each case compares the count before and after its call.
 */
#include "sale/sale_line_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/till_fixture.h"

namespace sale {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::numberedPrompt;

class SaleLineChecks : public testing::Test {
  protected:
    // The numbered messages must be in place before a check shows one, as the tests compare
    // prompts with their texts.
    void SetUp() override {
        testing_support::writeNumberedMessages(*t);
        t->currentModule = '0';
        window().show();
    }
    SaleWindow& window() { return saleWindow(*t); }
    // Makes these lines the whole sale by counting up again from 0. Only code, text and quantity
    // are set, the three values that the checks read from a line.
    void sell(const std::vector<std::pair<std::string, int>>& lines, const std::string& code) {
        SaleState& sale = t->sale;
        sale.saleLineCount = 0;
        for (const auto& [text, quantity] : lines) {
            SaleLineRecord& line = sale.line(++sale.saleLineCount);
            line.itemCode = code;
            line.lineText = text;
            line.quantity = Currency::fromUnits(quantity);
        }
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }

    testing_support::TestTill t;
    // Built from the till, so it has to be declared after it.
    testing_support::ProductDataSet data{t};
};

TEST_F(SaleLineChecks, ASerialIsSoldOnlyOnceAndOnlyFromStock) {
    // IMEI111 is listed twice, once with blanks around it, so two pieces are in stock. The
    // lower-case imei222 is there to show that letter case matters.
    testing_support::writeBytes(t.folder->file("PUH1.SER"),
                                "  IMEI111  \r\nIMEI111\r\nimei222\r\nIMEI333\r\n");
    const std::string sold = "PUHELIN /IMEI111";
    const std::string returned = "PUHELIN /IMEI111";
    const std::string notInStock = " Annettua sarjanumeroa ei löydy varastosta "_w;
    const std::string singly = " Näitä tuotteita voidaan myydä vain yksittäiskappalein "_w;
    struct Case {
        std::string code;
        std::string serial;
        std::string quantity;
        std::vector<std::pair<std::string, int>> lines;
        std::string answer;
    };
    // With two pieces of IMEI111 listed, one sale line leaves one to sell, two leave none, and a
    // return line brings one back. "1.0" is refused because the quantity is compared as text. PUH2
    // has no serial list, so nothing of it is in stock.
    const std::vector<Case> cases = {
        {"PUH1", "IMEI111", "1", {}, ""},
        {"PUH1", "IMEI111", "1", {{sold, 1}}, ""},
        {"PUH1", "IMEI111", "1", {{sold, 1}, {sold, 1}}, notInStock},
        {"PUH1", "IMEI111", "1", {{sold, 1}, {sold, 1}, {returned, -1}}, ""},
        {"PUH1", " IMEI333 ", "1", {}, ""},
        {"PUH1", "IMEI222", "1", {}, notInStock},
        {"PUH1", "IMEI999", "-1", {{sold, 1}}, ""},
        {"PUH1", "IMEI111", "2", {}, singly},
        {"PUH1", "IMEI111", "1.0", {}, singly},
        {"PUH1", "", "1", {}, " Anna tuotteen sarjanumero "},
        {"PUH1", "   ", "-1", {}, " Anna tuotteen sarjanumero "},
        {"PUH2", "IMEI111", "1", {}, notInStock},
    };
    for (const Case& c : cases) {
        t->currentProduct.code = c.code;
        window().Mkpl.setText(c.quantity);
        sell(c.lines, c.code);
        EXPECT_EQ(checkSerialNumberAtSale(*t, c.serial), c.answer)
            << c.code << " " << c.serial << " " << c.quantity << " " << c.lines.size();
    }
    // Lines of another product with the same serial do not count.
    t->currentProduct.code = "PUH1";
    window().Mkpl.setText("1");
    sell({{sold, 1}, {sold, 1}}, "PUH9");
    EXPECT_EQ(checkSerialNumberAtSale(*t, "IMEI111"), "");
}

TEST_F(SaleLineChecks, TheCreditLimitOfTheCustomersNotes) {
    struct Case {
        const char* notes;
        int64_t balanceRaw;
        bool warned;
    };
    // Raw amounts carry four decimals: -5'000'000 is 500.00 owed, exactly the limit, and
    // -5'000'100 is 500.01, the first cent over it. The last case has a positive balance, so
    // nothing is owed.
    const Case cases[] = {
        {"lr=500", -5'000'000, false},      {"LR=500", -5'000'100, true},
        {"ME=1 Lr=500 ", -6'000'000, true}, {"LR=0", -90'000'000, false},
        {"", -90'000'000, false},           {"LR=500", 1'000'000, false},
    };
    const int32_t customer = data.addKey("A100", "Asiakas Oy");
    for (const Case& c : cases) {
        customers::KeyInfoRecord info;
        info.notesText = c.notes;
        // The record is written inside a write bracket of its own, which is committed before the
        // check reads the notes back.
        core::WriteModeScope bracket(*t);
        core::writeRecord(t->files.at(core::kKeyInfoSlot), customer, info);
        bracket.commit();
        // Makes A100 the customer found last, whose record number checkCreditLimit uses to find
        // the notes.
        core::findOrCreateKeyRecord(*t, "A100");
        const std::size_t before = t.boxes.shown().size();
        checkCreditLimit(*t, Currency::fromRaw(c.balanceRaw));
        ASSERT_EQ(t.boxes.shown().size() - before, c.warned ? 1u : 0u) << c.notes;
        if (c.warned) {
            EXPECT_EQ(t.boxes.shown().back().prompt, numberedPrompt(131));
        }
    }
}

TEST_F(SaleLineChecks, ALowMarginIsWarnedOf) {
    struct Case {
        const char* setting;
        const char* price;
        int64_t purchaseCents;
        char separator;
        bool selecting;
        const char* warning;
    };
    // With 24 % VAT and a purchase price of 10.00, a price of 12.40 is 10.00 net, no margin at
    // all, and 14.59 is about 11.77 net, a margin just over the 15 % minimum. The four last cases
    // each switch the warning off in one way: no setting, no purchase price, no sales price, or a
    // selected line.
    const Case cases[] = {
        {"15", "12.40", 1000, ',', false, " Myyntihinta on 0,0 % alle hankintahinnan "},
        {"15", "14.26", 1000, ',', false, " Myyntikate on vain 13,0 % "},
        {"15", "14.26", 1000, '.', false, " Myyntikate on vain 13.0 % "},
        {"15", "11.00", 1000, ',', false, " Myyntihinta on 11,3 % alle hankintahinnan "},
        {"15", "14.59", 1000, ',', false, nullptr},
        {"", "12.40", 1000, ',', false, nullptr},
        {"15", "12.40", 0, ',', false, nullptr},
        {"15", "0", 1000, ',', false, nullptr},
        {"15", "12.40", 1000, ',', true, nullptr},
    };
    for (const Case& c : cases) {
        t.registry->set("Asiakas", "Katevaroitus", c.setting);
        // Affects the number shown in the warning; the price is typed with a point in every case.
        t->systemDecimalSeparator = c.separator;
        t->currentProduct.vatPercent = 24;
        // Cents times 100 gives the four-decimal raw value: 1000 cents become 100,000, which is
        // 10.00.
        t->currentProduct.averagePrice = Currency::fromRaw(c.purchaseCents * 100);
        window().Mhinta.setText(c.price);
        // The colour of myykuitti tells the check whether a line is being entered or is selected.
        window().myykuitti.setBackColor(c.selecting ? ui::rgb(255, 255, 225)
                                                    : SaleWindow::kLineEntryColour);
        const std::size_t before = t.boxes.shown().size();
        warnLowMargin(*t);
        if (c.warning == nullptr) {
            EXPECT_EQ(t.boxes.shown().size(), before) << c.price << " " << c.setting;
            continue;
        }
        ASSERT_EQ(t.boxes.shown().size(), before + 1) << c.price;
        EXPECT_EQ(t.boxes.shown().back().prompt, c.warning);
        EXPECT_EQ(t.boxes.shown().back().title, " Katevaroitus ");
        EXPECT_EQ(ui::iconOf(t.boxes.shown().back().style), ui::kIconInformation);
    }
}

TEST_F(SaleLineChecks, InternalSalesAndTheLinesOfTheSale) {
    // The marks must match in upper case, and SIS alone, without the slash or "=0%", is not
    // enough.
    const std::pair<const char*, bool> groups[] = {
        {"KONSERNI/SIS", true}, {"SIS=0%", true}, {"konserni/sis", false}, {"SIS", false}};
    for (const auto& [group, internal] : groups) {
        window().aryhma[11].setText(group);
        EXPECT_EQ(isInternalSale(*t), internal) << group;
    }

    sell({{"HUOM", 0}, {"TOIMITUS", 0}}, "");
    EXPECT_EQ(getSaleLineCount(*t), 2);
    EXPECT_FALSE(hasCodedSaleLines(*t));
    t->sale.line(3).itemCode = "1001";
    EXPECT_FALSE(hasCodedSaleLines(*t));  // line 3 is not in the sale yet
    t->sale.saleLineCount = 3;
    EXPECT_TRUE(hasCodedSaleLines(*t));
    // The coded record stays in memory, yet an emptied sale must not find it.
    t->sale.saleLineCount = 0;
    EXPECT_EQ(getSaleLineCount(*t), 0);
    EXPECT_FALSE(hasCodedSaleLines(*t));
}

}  // namespace
}  // namespace sale
