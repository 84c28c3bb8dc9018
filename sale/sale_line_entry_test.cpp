/*
 * Runs the line entry against a test till and checks what it leaves in the sale, the window, the
 * message boxes and the customer display. The fixture finds a product so that the line fields are
 * filled as in the window, types quantity or price over them, calls the entry and checks the sale
 * invariants after the entries its helpers make. Refusals are tested by taking a snapshot of the
 * sale before the call and comparing it afterwards. Most larger tests walk a table of cases on one
 * till, so sale lines, registry values and window state carry over from case to case unless the
 * loop resets them.
 */
#include "sale/sale_line_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/item_index.h"
#include "core/key_register.h"
#include "core/till.h"
#include "devices/customer_display.h"
#include "devices/devices_state.h"
#include "invoicing/invoice_window.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "sale/free_text_dialog.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/sale_invariants.h"
#include "tests/support/till_fixture.h"

namespace sale {
namespace {

using namespace platform::literals;
using platform::Currency;
using products::ProductRecord;
using testing_support::expectSaleInvariants;
using testing_support::money;
using testing_support::numberedPrompt;
using testing_support::sampleProduct;

// Everything of the sale that a refused line must leave as it was.
struct SaleSnapshot {
    // Copies values out of the till rather than keeping references, so a snapshot stays as it was
    // while the sale goes on and two of them can be compared at any time.
    explicit SaleSnapshot(core::Till& till) {
        // Walks the whole vector, not just saleLineCount records. Slot 0 and records beyond the
        // count are compared too, so a refused entry that wiped, added or reordered old records is
        // noticed even when the count is unchanged. The records are encoded to bytes so that whole
        // records are compared without naming their fields.
        for (const SaleLineRecord& line : till.sale.saleLines) {
            const auto bytes = platform::encodeRecord(line);
            lines.emplace_back(bytes.begin(), bytes.end());
        }
        count = till.sale.saleLineCount;
        vat = till.sale.saleVatTotals;
        SaleWindow& w = saleWindow(till);
        // What the cashier sees, kept as strings in one vector so that a test can compare this
        // part alone. The selected line is among the values, so a snapshot must be taken after the
        // selection is set, or the selection itself would count as a difference.
        shown = {core::formatTwoDecimals(till.sale.payment.exactTotal),
                 core::formatTwoDecimals(till.sale.payment.totalToPay),
                 w.Annettu[2].text(),
                 std::to_string(w.keptFacts().selectedLine),
                 w.akoodi0.text(),
                 w.hasGoodsLines() ? "goods lines" : "no goods lines"};
        for (int row = 0; row < w.myylista.listCount(); ++row)
            receipt.push_back(w.myylista.list(row));
    }
    // Member by member comparison: a field added to the struct takes part in the refusal checks
    // without further code.
    bool operator==(const SaleSnapshot&) const = default;

    std::vector<std::string> lines;
    int16_t count = 0;
    // Indexed by the VAT percent itself, 0 to 100, hence 101 elements.
    std::array<Currency, 101> vat{};
    std::vector<std::string> shown;
    std::vector<std::string> receipt;
};

// Fixture with a fresh till and two products whose prices the expected sums build on: coffee 1001
// at 12.40 and tea 1002 at 3.00. Coffee keeps the sample product's VAT of 24 percent, so its net
// price is 12.40 / 1.24 = 10.00, while tea has 14 percent and so falls into another VAT total.
class SaleEntry : public testing::Test {
  protected:
    void SetUp() override {
        // The numbered messages have to exist before an entry is refused, since the tests compare
        // box prompts with numberedPrompt.
        testing_support::writeNumberedMessages(*t);
        t->currentModule = '0';
        // A fixed time, so that the opening of a sale can be recognised by the transaction time it
        // stamps.
        t.clock->set(45'000.5);
        w().show();
        ProductRecord coffee = sampleProduct("1001", "KAHVI");
        coffee.unit = "PKT";
        coffee.salesPrice = money("12.40");
        data.addProduct(coffee);
        ProductRecord tea = sampleProduct("1002", "TEE");
        tea.salesPrice = money("3.00");
        tea.vatPercent = 14;
        data.addProduct(tea);
    }

    SaleWindow& w() { return saleWindow(*t); }
    // The product found by its code and shown as the next line, as the code field does.
    void find(const std::string& code) {
        // A result above zero means the product was found. ASSERT_GT returns from this helper
        // alone when it fails; the code passed as its message tells which product was sought.
        ASSERT_GT(core::holdFoundItem(*t, core::findItemByCode(*t, code)), 0) << code;
        products::showFoundItem(*t);
    }
    // A product line with the quantity (and a price typed over the product's).
    void enter(const std::string& code, const std::string& quantity,
               const std::string& price = "") {
        // The product comes first because showing it fills the line fields; price and quantity
        // typed earlier would be overwritten. The line selected on the receipt is not touched
        // here, so a test may select a line and then call this to replace or delete it.
        find(code);
        if (!price.empty()) w().Mhinta.setText(price);
        w().Mkpl.setText(quantity);
        enterSaleLine(*t);
        expectSaleInvariants(*t, code + " x " + quantity);
    }
    void enterText(const std::string& text) {
        // An empty product code is what makes the entry take the dialog's text instead of a
        // product, so the code field is cleared before the call.
        w().Tkoodi0.setText("");
        t.app.form<FreeTextDialog>(*t).kysytxt.setText(text);
        enterSaleLine(*t);
        expectSaleInvariants(*t, "text " + text);
    }
    // The price is left to the sample product's 10.00, which the totals of the replacement test
    // count on.
    void addProduct(const std::string& code, const std::string& notes, int16_t vat = 24) {
        ProductRecord product = sampleProduct(code, "TUOTE " + code);
        product.notes = notes;
        product.vatPercent = vat;
        data.addProduct(product);
    }
    // Lines are counted from 1 and slot 0 is no sale line, so n is used as the index without a
    // shift. at() throws when a test asks for a line that was never entered.
    const SaleLineRecord& line(int n) { return t->sale.saleLines.at(static_cast<std::size_t>(n)); }
    std::vector<std::string> codes() {
        std::vector<std::string> all;
        // Goes by saleLineCount, not the vector's size, because records of an earlier sale may
        // still lie beyond the count. A text line gives an empty string.
        for (int n = 1; n <= t->sale.saleLineCount; ++n) all.push_back(line(n).itemCode.trimmed());
        return all;
    }
    // The prompts of the boxes shown since the last call.
    std::vector<std::string> boxes() {
        std::vector<std::string> prompts;
        for (std::size_t i = seenBoxes; i < t.boxes.shown().size(); ++i)
            prompts.push_back(t.boxes.shown()[i].prompt);
        // Moving the mark makes the next call start after these boxes. A test that skips a call
        // gets the earlier prompts together with the later ones.
        seenBoxes = t.boxes.shown().size();
        return prompts;
    }
    std::string focused() const { return t.driver.focusedName(); }

    testing_support::TestTill t;
    // Built from t, so it must stay declared after it: members are constructed in the order of
    // their declaration.
    testing_support::ProductDataSet data{t};
    std::size_t seenBoxes = 0;
};

TEST_F(SaleEntry, ASaleOpensSumsTheSameLineAndDropsItAgain) {
    // What the previous sale left behind.
    t->sale.saleVatTotals[24] = money("99");
    // The old totals of 99 must be gone after the first entry; if the opening kept them, the later
    // sums of 24.80 and 0.00 would not come out.
    setExactTotal(*t, "99.00");
    w().Annettu[2].setText("99.00");
    t.registry->set("Asiakas", "Rivisummaus", "On");

    enter("1001", "1");
    EXPECT_EQ(t->sale.saleLineCount, 1);
    EXPECT_EQ(t->transactionTime, 45'000.5);
    // The opening started the receipt afresh: one header, then the line.
    ASSERT_EQ(w().myylista.listCount(), 6);
    EXPECT_EQ(w().myylista.list(2), " TUOTE     HINTAERITTELY     YHTEENSÄ "_w);
    EXPECT_EQ(w().myylista.list(4), " KAHVI" + std::string(32, ' ') + "     *");
    EXPECT_EQ(w().akoodi0.text(), "*");
    EXPECT_TRUE(w().hasGoodsLines());
    EXPECT_EQ(focused(), "Tkoodi0");
    EXPECT_EQ(w().Mkpl.text(), "");  // the line fields are emptied

    enter("1001", "1");
    EXPECT_EQ(t->sale.saleLineCount, 1);
    EXPECT_EQ(line(1).quantity, Currency::fromUnits(2));
    EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.exactTotal), "24.80");
    // 2 - 2 = 0, so the summed line disappears instead of staying with quantity zero, and with no
    // product line left the goods flag falls too.
    enter("1001", "-2");
    EXPECT_EQ(t->sale.saleLineCount, 0);
    EXPECT_FALSE(w().hasGoodsLines());
    EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.exactTotal), "0.00");

    enter("1002", "2");
    // Taken with two teas in the sale. Two coffees are then added and taken off again, after which
    // the VAT totals and the shown values must be back to exactly these.
    const SaleSnapshot withTea(*t);
    enter("1001", "1");
    enter("1001", "1");
    ASSERT_EQ(t->sale.saleLineCount, 2);
    EXPECT_EQ(t->sale.saleVatTotals[24], money("24.80"));
    EXPECT_EQ(t->sale.saleVatTotals[14], money("6.00"));
    enter("1001", "-2");
    EXPECT_EQ(SaleSnapshot(*t).vat, withTea.vat);
    EXPECT_EQ(SaleSnapshot(*t).shown, withTea.shown);
    EXPECT_TRUE(w().hasGoodsLines());

    // Another price, or another line in between, gives a line of its own.
    enter("1001", "1");
    enter("1001", "1", "11.00");
    enter("1002", "1");
    enter("1001", "1");
    EXPECT_EQ(codes(), (std::vector<std::string>{"1002", "1001", "1001", "1002", "1001"}));
    // 2 x 3.00 + 12.40 + 11.00 + 3.00 + 12.40 = 44.80.
    EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.exactTotal), "44.80");
    EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.totalToPay), "44.80");
    // 44.80 + 3.03 = 47.83, while the amount to pay is rounded to the nearest five cents, 47.85.
    // The earlier 44.80 is a multiple of five cents, so there both totals agree.
    enter("1002", "1", "3.03");
    EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.exactTotal), "47.83");
    EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.totalToPay), "47.85");

    // Without summing every entry is a line.
    t.registry->set("Asiakas", "Rivisummaus", "Ei");
    // Same code, text and price as the line before, which would be summed with the setting on. The
    // five lines above, the 3.03 line and this one make seven.
    enter("1002", "1", "3.03");
    EXPECT_EQ(t->sale.saleLineCount, 7);
}

TEST_F(SaleEntry, LimitsRefuseTheLineAndLeaveTheSaleAsItWas) {
    // These set the borders used below: a line may reach 100 x 10 = 1000 and the sale 10 x 150 =
    // 1500.
    t->controlRecord.maxLineAmount = money("10");
    t->controlRecord.maxSaleTotal = money("150");
    enter("1002", "1", "1000");  // exactly 100 x the line limit
    ASSERT_EQ(t->sale.saleLineCount, 1);

    struct Case {
        const char* name;
        const char* selected;
        const char* quantity;
        const char* price;
        int message;
    };
    const Case cases[] = {
        {"line amount", "", "1", "1000.0001", 4},
        {"line amount of a quantity", "", "1000.0001", "1", 4},
        {"negative line amount", "", "-1", "1000.0001", 4},
        {"sale total", "", "1", "500.01", 5},
        {"sale total with the replaced line still in it", "1", "1", "600", 5},
        {"no quantity", "", "0.00004", "1", 6},
        {"no number", "", "kpl", "1", 6},
    };
    for (const Case& c : cases) {
        find("1001");
        if (*c.selected != 0) w().setSelectedLine(std::stoi(c.selected));
        w().Mhinta.setText(c.price);
        w().Mkpl.setText(c.quantity);
        const SaleSnapshot before(*t);
        enterSaleLine(*t);
        EXPECT_EQ(boxes(), std::vector<std::string>{numberedPrompt(c.message)}) << c.name;
        EXPECT_EQ(focused(), "Mkpl") << c.name;
        EXPECT_TRUE(SaleSnapshot(*t) == before) << c.name;
        w().setSelectedLine(2);
    }
    enter("1002", "1", "500");  // the total exactly 10 x the sale limit
    EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.exactTotal), "1500.00");
    EXPECT_EQ(boxes(), std::vector<std::string>{});

    // A refused first line keeps the lines of the sale just committed for its receipts.
    t->sale.saleLineCount = 0;
    find("1001");
    w().Mkpl.setText("0");
    const SaleSnapshot committed(*t);
    enterSaleLine(*t);
    EXPECT_TRUE(SaleSnapshot(*t) == committed);
    // Slot 0 and the two old lines are still there: emptying the vector belongs to the opening of
    // a sale, which a refused first line must not reach.
    EXPECT_EQ(t->sale.saleLines.size(), 3u);
}

TEST_F(SaleEntry, ASelectedLineIsReplacedOrDeleted) {
    addProduct("2001", "LT=1002");
    enter("1001", "1");
    enter("2001", "1");  // brings 1002 with it
    enter("1001", "2", "11.00");
    ASSERT_EQ(codes(), (std::vector<std::string>{"1001", "2001", "1002", "1001"}));

    // The selected line goes, but the 1002 that its link brought stays as a line of its own. The
    // total is then 12.40 + 3.00 + 22.00 = 37.40.
    w().setSelectedLine(2);
    enter("2001", "0");
    EXPECT_EQ(codes(), (std::vector<std::string>{"1001", "1002", "1001"}));
    EXPECT_EQ(line(3).lineTotal, money("22.00"));
    EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.exactTotal), "37.40");

    w().setSelectedLine(1);
    find("2001");
    w().Mkpl.setText("3");
    enterSaleLine(*t);
    expectSaleInvariants(*t, "replaced");
    EXPECT_EQ(codes(), (std::vector<std::string>{"2001", "1002", "1001"}));  // no link followed
    EXPECT_EQ(line(1).quantity, Currency::fromUnits(3));

    // A text line replacing a product line takes its amount away; an appended one adds nothing.
    w().setSelectedLine(3);
    // Before this the sale is 3 x 10.00 + 3.00 + 22.00 = 55.00; the text takes the place of the
    // 22.00 line and leaves 33.00.
    enterText("TOIMITETAAN MAANANTAINA");
    EXPECT_EQ(codes(), (std::vector<std::string>{"2001", "1002", ""}));
    EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.exactTotal), "33.00");
    // Kept to show that a text line sends nothing new to the customer display.
    const std::string display = t->devices.customerDisplayBuffer;
    // The line fields are locked until a product is found; a free text typed from the price field.
    w().enableEntryFields(*t, true);
    w().Mhinta.setFocus();
    enterText("KIITOS");
    ASSERT_EQ(t->sale.saleLineCount, 4);
    EXPECT_EQ(line(4).lineText.trimmed(), "KIITOS");
    EXPECT_EQ(line(4).unit.trimmed(), "0");
    EXPECT_EQ(line(4).lineTotal, Currency{});
    EXPECT_EQ(line(4).benefitKeyRecord, 0);
    EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.exactTotal), "33.00");
    EXPECT_EQ(t->devices.customerDisplayBuffer, display);
    EXPECT_EQ(focused(), "Mhinta");
    EXPECT_EQ(t.app.form<FreeTextDialog>(*t).kysytxt.text(), "");
}

TEST_F(SaleEntry, ACustomerWithoutVatBuysAtNetPrices) {
    struct Case {
        const char* group;
        const char* notes;
        const char* alvTapa;
        const char* typedPrice;
        const char* price;
        int16_t vat;
    };
    // Net price comes from dividing by the product's VAT: 12.40 / 1.24 = 10.00 and a typed 24.80 /
    // 1.24 = 20.00. The group text is matched in either case of letters, and notes without a VAT
    // id change nothing. With AlvTapa set the price stays at 12.40 though the line's VAT is still
    // 0.
    const Case cases[] = {
        {"VIENTI =0%", "", "", "", "10.00", 0},
        {"vienti =0%", "", "", "", "10.00", 0},
        {"", "Vat=SE5566\r\nLR=100", "", "", "10.00", 0},
        {"", "#R", "", "", "12.40", 24},
        {"VIENTI =0%", "", "Brutto", "", "12.40", 0},
        {"VIENTI =0%", "", "", "24.80", "20.00", 0},
    };
    for (const Case& c : cases) {
        w().aryhma[11].setText(c.group);
        w().asrek[1].setText(c.notes);
        t.registry->set("Asiakas", "AlvTapa", c.alvTapa);
        find("1001");
        if (*c.typedPrice != 0) w().Mhinta.setText(c.typedPrice);
        // With no typed price the list price follows the line price. With a typed one the list
        // price is still the product's own, made net, 10.00, and lastPriceText keeps the product's
        // 12.40.
        const bool listed = *c.typedPrice == 0;
        w().Mkpl.setText("1");
        enterSaleLine(*t);
        expectSaleInvariants(*t, c.group);
        // The last line is the one just entered, whether the entry appended it or was added to the
        // line before.
        const SaleLineRecord& entered = line(t->sale.saleLineCount);
        EXPECT_EQ(entered.unitPrice, money(c.price)) << c.group << c.notes << c.alvTapa;
        EXPECT_EQ(entered.listPrice, money(listed ? c.price : "10.00")) << c.group;
        EXPECT_EQ(entered.vatPercent, c.vat) << c.group << c.notes;
        EXPECT_EQ(t->sale.lastPriceText, listed ? c.price : "12.40") << c.group;
    }
    EXPECT_EQ(t.app.form<invoicing::InvoiceWindow>(*t).printMode(), "S");
}

TEST_F(SaleEntry, TheF12RateAppliesToOneLineAndABadVatPercentIsRefused) {
    // The rate stands in the sale and is shown in a caption. The first line uses it up: the rate
    // returns to 0 and the caption is emptied and hidden, so tea gets its own 14 percent again.
    t->sale.exportSaleVatRate = 10;
    w().MYtxt[1].setCaption("ALV 10%");
    w().MYtxt[1].setVisible(true);
    enter("1001", "1");
    enter("1002", "1");
    EXPECT_EQ(line(1).vatPercent, 10);
    EXPECT_EQ(line(2).vatPercent, 14);
    EXPECT_EQ(t->sale.saleVatTotals[10], money("12.40"));
    EXPECT_EQ(t->sale.exportSaleVatRate, 0);
    EXPECT_FALSE(w().MYtxt[1].visible());
    EXPECT_EQ(w().MYtxt[1].caption(), "");

    // The percent is the index into the VAT totals, so 101 and -5 both fall outside the array and
    // have to be refused before anything is added up.
    for (const int16_t vat : {int16_t{101}, int16_t{-5}}) {
        addProduct("30" + std::to_string(vat), "", vat);
        find("30" + std::to_string(vat));
        w().Mkpl.setText("1");
        const SaleSnapshot before(*t);
        enterSaleLine(*t);
        // Counts the boxes since the start of the test, as boxes() is not used here: one after the
        // first percent, two after the second.
        ASSERT_EQ(t.boxes.shown().size(), 1u + (vat < 0 ? 1 : 0)) << vat;
        EXPECT_EQ(t.boxes.shown().back().title, " VIRHETILANNE");
        EXPECT_NE(t.boxes.shown().back().prompt.find(std::to_string(vat)), std::string::npos);
        EXPECT_TRUE(SaleSnapshot(*t) == before) << vat;
        EXPECT_EQ(focused(), "Mkpl");
    }
}

TEST_F(SaleEntry, TheLineIsFilledFromTheFieldsAndTheProduct) {
    // The record a line falls back to when it has no customer benefit of its own; created here so
    // that its number is known for the expected values.
    const int32_t header = core::findOrCreateKeyRecord(*t, "D*");
    const int32_t supplier = data.addKey("H100");
    const int32_t productClass = data.addKey("SJUOMAT");
    struct Case {
        const char* notes;
        const char* benefitTag;
        const char* price;
        const char* quantity;
        const char* listPrice;
        const char* discount;
        int16_t warranty;
        int32_t benefit;
        const char* noteText;
        const char* lineTotal;
        const char* savedListPrice;
        const char* quantityStored;
        float savedDiscount;
    };
    // The note is the first line of the product notes cut to 15 characters, while the warranty
    // months are found anywhere in the notes and in either case of letters. 3 x 0.333 = 0.999
    // gives 1.00, and a list price of 0 gives way to the price. 1.00015 is stored as 1.0002. The
    // typed discount of 10 is replaced: (15.00 - 12.40) / 15.00 is 17.3 percent, stored as 17.
    const Case cases[] = {
        {"TAKUU=24", "7", "", "1", "", "", 24, 7, "TAKUU=24", "12.40", "12.40", "1", 0},
        {"Huolto: takuu=6 x", "", "", "2", "", "", 6, header, "Huolto: takuu=6", "24.80", "12.40",
         "2", 0},
        {"Ensimmäinen rivi joka on pitkä\r\ntoinen", "7", "0.333", "3", "0", "", 0, header,
         "Ensimmäinen riv", "1.00", "0.333", "3", 0},
        // The discount typed gives way to the one that list price and price make.
        {"  Tuore\r\nTAKUU=12", "", "", "1.00015", "15.00", "10", 12, header, "Tuore", "12.40",
         "15.00", "1.0002", 17},
        {"", "0", "", "0.5", "", "", 0, header, "", "6.20", "12.40", "0.5", 0},
    };
    for (const Case& c : cases) {
        t.registry->set("Asiakas", "Rivisummaus", "Ei");
        ProductRecord product = sampleProduct("4001", "MUKI");
        product.notes = platform::w(c.notes);
        // A code of its own for each case, 4010, 4011 and so on, taken from the growing line
        // count. Otherwise the lookup could find an earlier case's product with other notes.
        product.code = std::string("40") + std::to_string(t->sale.saleLineCount + 10);
        product.supplierKeyRecord = supplier;
        product.classKeyRecord = productClass;
        product.salesPrice = money("12.40");
        data.addProduct(product);
        find(product.code.trimmed());
        // Set after the product is shown and before a price is typed. The row that types 0.333
        // expects the D* record although tag 7 was set here; an empty tag reads as 0 and gives D*
        // too.
        w().setLineBenefitKeyRecord(std::atoll(c.benefitTag));
        if (*c.price != 0) w().Mhinta.setText(c.price);
        if (*c.listPrice != 0) w().ovhtxt.setText(c.listPrice);
        w().ale.setText(c.discount);
        w().Mkpl.setText(c.quantity);
        enterSaleLine(*t);
        expectSaleInvariants(*t, c.notes);
        const SaleLineRecord& l = line(t->sale.saleLineCount);
        EXPECT_EQ(l.itemCode, product.code) << c.notes;
        EXPECT_EQ(l.lineText.trimmed(), "MUKI") << c.notes;
        EXPECT_EQ(l.unit.trimmed(), "KPL");
        EXPECT_EQ(l.warrantyMonths, c.warranty) << c.notes;
        EXPECT_EQ(l.benefitKeyRecord, c.benefit) << c.notes;
        EXPECT_EQ(l.noteText.trimmed(), platform::w(c.noteText)) << c.notes;
        EXPECT_EQ(l.lineTotal, money(c.lineTotal)) << c.notes;
        EXPECT_EQ(l.listPrice, money(c.savedListPrice)) << c.notes;
        EXPECT_EQ(l.quantity, money(c.quantityStored)) << c.notes;
        EXPECT_EQ(l.discountPercent, c.savedDiscount) << c.notes;
        EXPECT_EQ(l.vatPercent, 24);
        EXPECT_EQ(l.classKeyRecord, productClass);
        EXPECT_EQ(l.supplierKeyRecord, supplier);
    }
}

TEST_F(SaleEntry, TheCustomerDisplayShowsTheLineAndTheTotal) {
    testing_support::PseudoTerminal display;
    t.registry->set("Kuitit", "DisplayPortti", "COM2");
    t.registry->set("Kuitit", "DisplayMerkistö"_w, "WIN");
    t.registry->set("Laitteet", "COM2", display.devicePath());
    ProductRecord cups = sampleProduct("5001", "KUPPI");
    cups.salesPrice = money("2.50");
    data.addProduct(cups);

    enter("1001", "1");
    // Two rows of 20 characters sent as one string: text and unit price, then the word for the
    // total and the sale total.
    EXPECT_EQ(display.received(), "KAHVI          12,40YHTEENSÄ       12,40"_w);
    enter("5001", "2");
    // With a quantity other than 1 the second row starts with quantity and unit instead. The price
    // shown is for one piece, 2.50, and the total is 12.40 + 2 x 2.50 = 17.40.
    EXPECT_EQ(display.received(), "KUPPI           2,502 KPL          17,40"_w);
    t->systemDecimalSeparator = '.';
    enter("1001", "-1");
    // The separator is read when the line is shown, so the change takes effect at once. 17.40 -
    // 12.40 = 5.00.
    EXPECT_EQ(display.received(), "KAHVI          12.40-1 PKT          5.00"_w);
}

TEST_F(SaleEntry, LinkedProductsFollowTheLine) {
    addProduct("6001", "LT=6002=2");
    addProduct("6002", "");
    addProduct("6003", "Lisävaruste LT=6002 ja muuta"_w);
    addProduct("6004", "LT=6004");
    addProduct("6005", "LT=9999");
    addProduct("6006", "LT=6007");
    addProduct("6007", "LT=6006\r\n");
    addProduct("6008", "LT=6002=0,5");
    struct Case {
        const char* code;
        const char* quantity;
        std::vector<std::string> codes;
        std::vector<int64_t> quantities;
        int refusedLinks;
    };
    // A quantity in the link is fixed: -1 of 6001 still brings 2 of 6002. Without one the line's
    // own quantity is taken, 3 for 3. The last three rows each end in one refused link: a product
    // linking to itself, a code not in the register, and 6006 to 6007 and back to 6006.
    const std::vector<Case> cases = {
        {"6001", "1", {"6001", "6002"}, {1, 2}, 0},
        {"6001", "-1", {"6001", "6002"}, {-1, 2}, 0},
        {"6003", "3", {"6003", "6002"}, {3, 3}, 0},
        {"6004", "1", {"6004"}, {1}, 1},
        {"6005", "1", {"6005"}, {1}, 1},
        {"6006", "1", {"6006", "6007"}, {1, 1}, 1},
    };
    // Each case a sale of its own, as after a committed one.
    const auto newSale = [&] {
        // A count of zero makes the next entry open a new sale, so the last line of the previous
        // case cannot be summed with the next.
        t->sale.saleLineCount = 0;
        w().myylista.clear();
    };
    for (const Case& c : cases) {
        newSale();
        enter(c.code, c.quantity);
        EXPECT_EQ(codes(), c.codes) << c.code;
        for (std::size_t i = 0; i < c.quantities.size() && i < codes().size(); ++i)
            EXPECT_EQ(line(static_cast<int>(i) + 1).quantity, Currency::fromUnits(c.quantities[i]))
                << c.code;
        const std::vector<std::string> shown = boxes();
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(c.refusedLinks)) << c.code;
        for (const std::string& prompt : shown) EXPECT_EQ(prompt, numberedPrompt(129));
        EXPECT_EQ(focused(), "Tkoodi0") << c.code;
    }
    newSale();
    enter("6008", "1");
    // The quantity in the link may have a decimal comma.
    EXPECT_EQ(line(2).quantity, money("0.5"));

    // While the total is being changed in the payment frame, no links and no focus move.
    w().Annettu[2].setEnabled(true);
    // A focus unlike the usual Tkoodi0, so that the last check can tell whether the entry moved
    // it.
    w().Mkpl.setFocus();
    enter("6001", "1");
    EXPECT_EQ(codes(), (std::vector<std::string>{"6008", "6002", "6001"}));
    EXPECT_EQ(focused(), "Mkpl");
}

TEST_F(SaleEntry, ManyLinesAreWarnedOfAndTooManyAskThePayment) {
    addProduct("7001", "LT=1002");
    // A sale of text lines, as if they had been entered.
    const auto fill = [&](int16_t lines) {
        // Cuts the vector back to slot 0, which is no line, and clears the VAT totals, so that
        // nothing of the previous case adds to the filled sale.
        t->sale.saleLines.assign(1, SaleLineRecord{});
        t->sale.saleVatTotals.fill(Currency{});
        w().myylista.clear();
        for (int16_t n = 1; n <= lines; ++n) {
            t->sale.line(n).lineText = "RIVI";
            w().myylista.addItem(" RIVI      *");
        }
        t->sale.saleLineCount = lines;
        // Places the selection after the last line, so that the next entry is appended and does
        // not replace a line.
        w().setSelectedLine(lines + 1);
    };
    struct Case {
        int16_t before;
        std::vector<int> messages;
    };
    // The count after the entry decides: 799 lines give no warning, 800 gives the first, and 900
    // gives both.
    const Case cases[] = {{798, {}}, {799, {7}}, {899, {7, 8}}};
    for (const Case& c : cases) {
        fill(c.before);
        enter("1001", "1");
        std::vector<std::string> expected;
        for (int message : c.messages) expected.push_back(numberedPrompt(message));
        EXPECT_EQ(boxes(), expected) << c.before;
        EXPECT_EQ(focused(), "Tkoodi0");
        EXPECT_FALSE(w().maframe.visible());
    }
    fill(997);
    enter("7001", "1");
    EXPECT_EQ(boxes(),
              (std::vector<std::string>{numberedPrompt(7), numberedPrompt(8), numberedPrompt(9)}));
    EXPECT_EQ(t->sale.saleLineCount, 998);
    EXPECT_TRUE(w().maframe.visible());
    EXPECT_EQ(focused(), "Annettu(0)");
    EXPECT_EQ(w().myframe.height(), SaleWindow::kPaymentLineFrameHeight);
}

}  // namespace
}  // namespace sale
