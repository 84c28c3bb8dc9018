/*
 * Checks the receipt rows, the picture views and the line selection of the sale window against
 * exact expected text, column by column. The fixture opens the window on a test till; tests then
 * put rows into myylista, either through composeSaleLineText or as plain numbered rows, run one
 * window action and read back the list, the picture or the entry fields. LineSelection builds on
 * that fixture with a 45-row receipt, where row numbers and sale line numbers differ. The till,
 * the list and the picture keep their contents between steps of one test, so many checks depend on
 * what the step before left behind.
 */
#include "sale/on_screen_receipt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/item_index.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_line_recall.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_frame_named.h"
#include "tests/support/product_data_set.h"
#include "tests/support/sale_lines.h"
#include "tests/support/till_fixture.h"

namespace sale {
namespace {

using namespace platform::literals;
using products::ProductRecord;
using testing_support::money;
using testing_support::textLine;
using Lines = std::vector<std::string>;

// Blanks are spelled out as counts in the expected rows so that column widths can be added up: "
// KAHVI" is 6 columns, and 32 blanks more fill the 38 printed ones.
std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

const std::string kBlank38 = blanks(38);
const std::string kRule = " ------------------------------------ ";

// Each test gets a new till and an open sale window. Helpers that fill the list replace its
// contents, while composeSaleLineText and addSaleLine add to what is there.
class OnScreenReceipt : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::writeNumberedMessages(*t);
        t->currentModule = '0';
        // A set clock keeps the results independent of the time at which the tests run.
        t.clock->set(45'000.5);
        w().show();
    }

    SaleWindow& w() { return saleWindow(*t); }
    // Copies myylista row by row with the marks behind column 38 included, so a comparison also
    // covers the columns that are not printed.
    Lines receipt() {
        Lines lines;
        for (int row = 0; row < w().myylista.listCount(); ++row)
            lines.push_back(w().myylista.list(row));
        return lines;
    }
    // Receipt lines first to last - 1.
    Lines part(int first, int last) {
        // The caller keeps 0 <= first <= last <= list length; the iterators are not checked.
        // part(25, 45) gives the 20 rows 25 to 44.
        const Lines all = receipt();
        return Lines(all.begin() + first, all.begin() + last);
    }
    // The list is cleared first because composeSaleLineText appends; without that, the rows of an
    // earlier case would stand before the new ones.
    Lines composed(const SaleLineRecord& line) {
        w().myylista.clear();
        composeSaleLineText(*t, line);
        return receipt();
    }
    // A receipt of `count` numbered lines, none of which starts a sale line.
    void fill(ui::ListBox& list, int count) {
        list.clear();
        // Numbering from 0 makes the text equal the list row: "RIVI 25" stands on row 25, so a
        // view's first text tells where the view starts.
        for (int n = 0; n < count; ++n) list.addItem("RIVI " + std::to_string(n));
    }
    // Here the last number is included, unlike in part(): numbered(25, 44) is 20 rows.
    static Lines numbered(int first, int last) {
        Lines lines;
        for (int n = first; n <= last; ++n) lines.push_back("RIVI " + std::to_string(n));
        return lines;
    }
    // The sale line as the entry stores it, and its line in the sale.
    SaleLineRecord& addSaleLine(const SaleLineRecord& line) {
        // The count goes up first because its new value is the number of the line being stored:
        // the first sale line is number 1. The reference returned is to the stored record, which
        // callers can pass on to composeSaleLineText.
        ++t->sale.saleLineCount;
        return t->sale.line(t->sale.saleLineCount) = line;
    }

    // Must stay declared before data, which is constructed from it and has to be destroyed first.
    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
};

// A line without discount: the list price equals the unit price. A test wanting a discount raises
// listPrice and sets discountPercent afterwards. The unit is stored as "KPL" and expected on the
// receipt as "kpl".
SaleLineRecord productLine(const char* code, const char* text, const char* quantity,
                           const char* price) {
    SaleLineRecord line;
    line.itemCode = code;
    line.lineText = text;
    line.unit = "KPL";
    line.quantity = money(quantity);
    line.unitPrice = money(price);
    line.listPrice = money(price);
    // Worked out once from the arguments, so a later change of quantity or unitPrice would need a
    // new total. A return of -1 at 12.40 gives -12.40, and 0.1234 at 100.00 gives 12.34.
    line.lineTotal = line.quantity * line.unitPrice;
    line.vatPercent = 24;
    return line;
}

// The amount line in its columns: 1 blank, 2-9 quantity, 10 blank, 11-13 unit, 14-25 unit price,
// 26-37 amount, 38-43 the mark.
std::string amountLine(const std::string& quantity, const std::string& unit,
                       const std::string& price, const std::string& amount) {
    // Quantity, price and amount are set right-aligned. The subtractions are unsigned, so quantity
    // may have at most 8 characters and price and amount at most 12; unit is not padded and must
    // have exactly 3. The widths 1 + 8 + 1 + 3 + 12 + 12 make 37, which puts the mark at column
    // 38.
    return " " + blanks(8 - quantity.size()) + quantity + " " + unit + blanks(12 - price.size()) +
           price + blanks(12 - amount.size()) + amount + "    *T";
}

TEST_F(OnScreenReceipt, SaleLineTexts) {
    // The expected class row is " KAHVIT": the leading S of the key is not shown.
    const int32_t classRecord = data.addKey("SKAHVIT");
    // Three lines of text, of which the receipt is expected to show the first alone.
    const int32_t supplierRecord = data.addKey("H100", "Tukku Oy\r\nKatu 1\r\n00100 Helsinki");
    // 6 + 32 + 6 = 44 columns with the start mark; plainName is equally wide with blanks in its
    // place. The plain form is expected when an optional row before the name has already led to a
    // marked blank row.
    const std::string markedName = " KAHVI" + blanks(32) + "     *";
    const std::string plainName = " KAHVI" + blanks(38);

    SaleLineRecord discounted = productLine("1001", "KAHVI", "2", "9.00");
    // The total stays 2 x 9.00 = 18.00 from productLine. The receipt shows 2 x 10.00 = 20.00 and
    // then -2.00, which add up to it again; in an internal sale the same record shows 9.00 and
    // 18.00.
    discounted.listPrice = money("10.00");
    discounted.discountPercent = 10;
    // The leading blanks are deliberate: the name row is expected to start with a single blank all
    // the same.
    SaleLineRecord withKeys = productLine("1001", "  KAHVI", "1", "12.40");
    withKeys.classKeyRecord = classRecord;
    withKeys.supplierKeyRecord = supplierRecord;
    withKeys.noteText = "LUOMU";
    SaleLineRecord withoutKeys = productLine("1001", "KAHVI", "1", "12.40");
    SaleLineRecord endingInStars = withoutKeys;
    endingInStars.supplierKeyRecord = data.addKey("H200", std::string(42, 'X') + "****\r\nKatu 2");
    endingInStars.noteText = "VARO LASIA!!!!*";

    struct Case {
        const char* label;
        SaleLineRecord line;
        // The "Kuitit" keys switched on for the case; the loop turns the others off.
        std::vector<const char*> optionalLines;
        // Goes into aryhma[11]; "10/SIS" makes the sale internal.
        const char* customerGroup;
        Lines expected;
    };
    const Case cases[] = {
        {"text line, even with the optional lines on",
         textLine("KIITOS KÄYNNISTÄ"_w),
         {"Tuoteluokkarivi", "Toimittaja", "Muistiinpanot"},
         "",
         {" KIITOS KÄYNNISTÄ"_w + blanks(21) + "     *"}},
        {"whole quantity",
         productLine("1001", "KAHVI", "2", "12.40"),
         {},
         "",
         {markedName, amountLine("2", "kpl", "12.40", "24.80")}},
        {"quantity with a half",
         productLine("1001", "KAHVI", "1.5", "12.40"),
         {},
         "",
         {markedName, amountLine("1.5", "kpl", "12.40", "18.60")}},
        {"quantity with four decimals",
         productLine("1001", "KAHVI", "0.1234", "100.00"),
         {},
         "",
         {markedName, amountLine("0.1234", "kpl", "100.00", "12.34")}},
        {"a return",
         productLine("1001", "KAHVI", "-1", "12.40"),
         {},
         "",
         {markedName, amountLine("-1", "kpl", "12.40", "-12.40")}},
        {"discount: list price and its amount, then the discount",
         discounted,
         {},
         "",
         {markedName, amountLine("2", "kpl", "10.00", "20.00"),
          "      Alennus 10 %" + blanks(7) + blanks(7) + "-2.00    *A"}},
        {"internal sale: no discount shown",
         discounted,
         {},
         "10/SIS",
         {markedName, amountLine("2", "kpl", "9.00", "18.00")}},
        {"every optional line: one start mark for the sale line",
         withKeys,
         {"Tuoteluokkarivi", "Toimittaja", "Muistiinpanot"},
         "",
         {kBlank38 + "     *", " KAHVIT" + blanks(37), blanks(44), " Tukku Oy" + blanks(35),
          blanks(44), " LUOMU" + blanks(10), plainName, amountLine("1", "kpl", "12.40", "12.40")}},
        {"a note or a name ending in the start mark's star",
         endingInStars,
         {"Toimittaja", "Muistiinpanot"},
         "",
         {kBlank38 + "     *", " " + std::string(42, 'X') + " ", blanks(44), " VARO LASIA!!!!* ",
          plainName, amountLine("1", "kpl", "12.40", "12.40")}},
        {"supplier line of a line without supplier",
         withoutKeys,
         {"Toimittaja"},
         "",
         {kBlank38 + "     *", " *" + blanks(42), plainName,
          amountLine("1", "kpl", "12.40", "12.40")}},
        {"class line of a line without class",
         withoutKeys,
         {"Tuoteluokkarivi"},
         "",
         {kBlank38 + "     *", " *" + blanks(42), plainName,
          amountLine("1", "kpl", "12.40", "12.40")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All three switches are turned off before each case, since the registry keeps what the
        // case before had set.
        for (const char* key : {"Tuoteluokkarivi", "Toimittaja", "Muistiinpanot"})
            t.registry->set("Kuitit", key, "Ei");
        for (const char* key : c.optionalLines) t.registry->set("Kuitit", key, "On");
        // Set even when empty, or the internal sale's group would carry over into the cases after
        // it.
        w().aryhma[11].setText(c.customerGroup);
        EXPECT_EQ(composed(c.line), c.expected);
    }

    // Only "On" exactly switches a line on.
    t.registry->set("Kuitit", "Tuoteluokkarivi", "on");
    // Relies on the last case having left the other two switches at "Ei" and the customer group
    // empty, so that "on" is the one setting under test.
    EXPECT_EQ(composed(withoutKeys), (Lines{markedName, amountLine("1", "kpl", "12.40", "12.40")}));
}

TEST_F(OnScreenReceipt, TheHeaderStartsTheReceiptAndTheStatement) {
    t->shopHeader1 = "KAUPPA OY";
    // A header line of blanks alone is left out: the expected header has two text rows and the
    // closing blank row.
    t->shopHeader2 = "  ";
    t->shopHeader3 = "PUH 123";
    const Lines header = {"              KAUPPA OY               ",
                          "               PUH 123                ", kBlank38};
    // An old row and a foreign caption are planted so that the checks prove both are replaced when
    // a receipt starts.
    w().myylista.addItem("EDELLINEN");
    w().piFrame.setCaption("Tapahtumat");
    w().myyots(*t, 0);
    Lines expected = header;
    expected.push_back(" TUOTE     HINTAERITTELY     YHTEENSÄ "_w);
    expected.push_back(kRule);
    EXPECT_EQ(receipt(), expected);
    EXPECT_EQ(w().piFrame.caption(), "Kuitti");
    EXPECT_EQ(w().myykuitti.lines(), expected);

    // In this mode the title between the two rules depends on the payment frame being shown, so
    // each pass opens its frame before starting the receipt.
    t->sale.paymentOnlyMode = -1;
    for (const char* caption : {"Korttimaksu", "Käteisnosto"}) {
        sale::showPaymentFrame(*t, w(), testing_support::paymentFrameNamed(platform::w(caption)));
        w().myyots(*t, 0);
        expected = header;
        expected.push_back(kRule);
        expected.push_back(std::string(caption) == "Korttimaksu"
                               ? "       OSASUMMAN MAKSU KORTILLA       "
                               : "       KÄTEISKUITTI NOSTO/PANO        "_w);
        expected.push_back(kRule);
        expected.push_back(kBlank38);
        EXPECT_EQ(receipt(), expected) << caption;
    }

    // The statement gets the shop header only, and nothing is shown.
    const Lines shown = w().myykuitti.lines();
    // The old row has to disappear from myylistb, while the picture and myylista stay as the last
    // pass of the loop left them.
    w().myylistb.addItem("VANHA");
    w().myyots(*t, 1);
    Lines statement;
    for (int row = 0; row < w().myylistb.listCount(); ++row)
        statement.push_back(w().myylistb.list(row));
    EXPECT_EQ(statement, header);
    EXPECT_EQ(w().myykuitti.lines(), shown);
    EXPECT_EQ(receipt(), expected);
    w().myyots(*t, 2);
    EXPECT_EQ(receipt(), expected);
}

// With 30 rows a view shows the last 22 - offset of them: offset 0 starts at row 8, -1 at row 7
// and 2 at row 10.
TEST_F(OnScreenReceipt, ViewsShowTheEndOfTheirList) {
    ui::PictureBox& picture = w().myykuitti;
    fill(w().myylista, 30);
    struct View {
        int16_t offset;
        int16_t keep;
        Lines shown;
    };
    // With keep 1 the picture is not cleared: the 20 new rows overwrite the top of the 25 old
    // ones, and old rows 20 to 24 remain below.
    Lines keptBelow = numbered(10, 29);
    for (int n = 20; n < 25; ++n) keptBelow.push_back("VANHA");
    for (const View& view :
         {View{0, 0, numbered(8, 29)}, View{-1, 0, numbered(7, 29)}, View{2, 1, keptBelow}}) {
        picture.cls();
        // Printed anew for each view, so that the views with keep 0 prove that they clear the
        // picture: 22 or 23 rows remain of the 25.
        for (int n = 0; n < 25; ++n) picture.print("VANHA");
        w().myynayta(*t, view.offset, view.keep);
        EXPECT_EQ(picture.lines(), view.shown) << view.offset << "," << view.keep;
    }
    // Printing goes on under the last line shown.
    EXPECT_EQ(picture.currentY(), 20 * picture.textHeight());

    fill(w().myylistb, 30);
    w().previewAccountStatement();
    // The statement is shown as with offset -1, in 23 rows; a list shorter than that is shown
    // whole from its first row.
    EXPECT_EQ(picture.lines(), numbered(7, 29));
    fill(w().myylistb, 10);
    w().previewAccountStatement();
    EXPECT_EQ(picture.lines(), numbered(0, 9));

    fill(w().myylista, 5);
    w().myynayta(*t, 0, 0);
    EXPECT_EQ(picture.lines(), numbered(0, 4));
}

TEST_F(OnScreenReceipt, ScrolledView) {
    ui::PictureBox& picture = w().myykuitti;
    const Lines continued = {kBlank38, blanks(26) + " ... jatkuu ", kBlank38};
    const Lines untouched = {"ENNALLAAN"};
    // A known text in the picture tells a step that draws nothing from one that clears or prints.
    const auto reset = [&] {
        picture.cls();
        picture.print("ENNALLAAN");
    };

    // An empty receipt gives the picture to the customer's history, which without a customer
    // stays empty.
    for (const int16_t step : {20, -20, 10000, -10000}) {
        reset();
        scrollSaleReceipt(*t, step);
        EXPECT_TRUE(picture.lines().empty()) << step;
    }

    fill(w().myylista, 18);
    reset();
    scrollSaleReceipt(*t, 5);
    EXPECT_EQ(picture.lines(), untouched);

    fill(w().myylista, 45);
    reset();
    scrollSaleReceipt(*t, 5);
    // The last 20 of 45 rows start at row 25; 5 back gives rows 20 to 39, and three rows with the
    // continuation text follow.
    Lines expected = numbered(20, 39);
    expected.insert(expected.end(), continued.begin(), continued.end());
    EXPECT_EQ(picture.lines(), expected);
    EXPECT_EQ(t->sale.receiptScrollOffset, 5);

    // Past the start: the first 20 lines, the offset kept at the start.
    scrollSaleReceipt(*t, 10000);
    expected = numbered(0, 19);
    expected.insert(expected.end(), continued.begin(), continued.end());
    EXPECT_EQ(picture.lines(), expected);
    // The offset stops at 45 - 20 = 25, where the view starts at row 0. Without that limit a later
    // step towards the end would first have to work off the excess.
    EXPECT_EQ(t->sale.receiptScrollOffset, 25);

    // Step 0 only forgets the offset.
    reset();
    scrollSaleReceipt(*t, 0);
    EXPECT_EQ(t->sale.receiptScrollOffset, 0);
    EXPECT_EQ(picture.lines(), untouched);

    // Past the end: the end of the receipt and the subtotal under it.
    scrollSaleReceipt(*t, 3);
    // The subtotal row takes its amount from this element, which is set by hand as no sale has
    // been entered.
    t->sale.saleLines[0].lineTotal = money("12.30");
    scrollSaleReceipt(*t, -10000);
    EXPECT_EQ(t->sale.receiptScrollOffset, 0);
    const Lines shown = picture.lines();
    // Guards the indexing below. The size is not compared exactly because the end view may leave
    // older rows under the subtotal.
    ASSERT_GE(shown.size(), 22u);
    EXPECT_EQ(Lines(shown.begin(), shown.begin() + 20), numbered(25, 44));
    EXPECT_EQ(shown[20], kRule);
    EXPECT_EQ(shown[21], " Välisumma           euro       12.30 "_w);
}

// A receipt of 45 lines: a header of 6, two text lines, the discounted product line 3 on lines
// 8 to 10, and 34 more text lines.
class LineSelection : public OnScreenReceipt {
  protected:
    // The three header texts must be set before myyots starts the receipt. None is blank, so they
    // give three rows, and with the blank row, the title and the rule the header takes rows 0 to
    // 5.
    void SetUp() override {
        OnScreenReceipt::SetUp();
        ProductRecord coffee = testing_support::sampleProduct("1001", "KAHVI");
        coffee.salesPrice = money("10.00");
        data.addProduct(coffee);
        t->shopHeader1 = "KAUPPA";
        t->shopHeader2 = "KATU 1";
        t->shopHeader3 = "HELSINKI";
        w().myyots(*t, 0);
        SaleLineRecord discounted = productLine("1001", "KAHVI", "2", "9.00");
        discounted.listPrice = money("10.00");
        discounted.discountPercent = 10;
        const std::vector<SaleLineRecord> lines = {textLine("ALKU"), textLine("TOINEN"),
                                                   discounted};
        for (const SaleLineRecord& line : lines) composeSaleLineText(*t, addSaleLine(line));
        for (int n = 4; n <= 37; ++n)
            composeSaleLineText(*t, addSaleLine(textLine("TEKSTI " + std::to_string(n))));
        t->sale.saleLines[0].lineTotal = money("18.00");
        // One past the 37 sale lines, the value that stands for line entry with nothing selected.
        w().setSelectedLine(38);
    }

    // The rows of the picture whose text is bold dark blue.
    std::vector<int> selectedRows() {
        // Returns picture rows, counted from the top of the view and not of the list. A printed
        // row that is neither bold dark blue nor plain black fails the test here, so half-applied
        // formatting does not go unnoticed.
        std::vector<int> rows;
        for (int row = 0; row < static_cast<int>(w().myykuitti.lines().size()); ++row) {
            const ui::PrintedRow* printed = w().myykuitti.row(row);
            if (printed == nullptr) continue;
            const bool selected = printed->bold && printed->foreColor == ui::rgb(0, 0, 128);
            EXPECT_TRUE(selected || (!printed->bold && printed->foreColor == ui::kBlack)) << row;
            if (selected) rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(LineSelection, TheSelectedLineIsShownInItsWindowAndRecalled) {
    ASSERT_EQ(w().myylista.listCount(), 45);
    w().setSelectedLine(2);
    w().myytos(*t, 1);
    EXPECT_EQ(w().keptFacts().selectedLine, 3);
    const Lines shown = w().myykuitti.lines();
    ASSERT_EQ(shown.size(), 23u);
    // The view starts at list row 5, so the product line's rows 8 to 10 come out as picture rows 3
    // to 5 and all three are highlighted.
    EXPECT_EQ(Lines(shown.begin(), shown.begin() + 20), part(5, 25));
    EXPECT_EQ(Lines(shown.begin() + 20, shown.end()),
              (Lines{kBlank38, blanks(26) + " ... jatkuu ", kBlank38}));
    EXPECT_EQ(selectedRows(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(w().myykuitti.backColor(), ui::kColorInfoBackground);
    EXPECT_EQ(w().myykuitti.foreColor(), ui::kBlack);
    // The bold and blue of the selected rows must not stay on as the picture's own settings, or
    // later printing would inherit them.
    EXPECT_FALSE(w().myykuitti.fontBold());
    // The line in the fields.
    EXPECT_EQ(w().recalledLineCode(), "1001");
    EXPECT_EQ(w().Tnimi.text(), "KAHVI");
    EXPECT_EQ(w().Mkpl.text(), "2");
    EXPECT_EQ(w().ale.text(), "10");
    // The list price goes into ovhtxt and the discounted unit price into Mhinta.
    EXPECT_EQ(w().ovhtxt.text(), "10.00");
    EXPECT_EQ(w().Mhinta.text(), "9.00");
    EXPECT_EQ(t->lastFieldHelp, 154);

    // Up on the first line stays there.
    w().myytos(*t, -1);
    w().myytos(*t, -1);
    EXPECT_EQ(w().keptFacts().selectedLine, 1);
    const Lines first = w().myykuitti.lines();
    w().myytos(*t, -1);
    EXPECT_EQ(w().keptFacts().selectedLine, 1);
    EXPECT_EQ(w().myykuitti.lines(), first);
    EXPECT_EQ(selectedRows(), (std::vector<int>{1}));
    // A text line empties the fields.
    EXPECT_EQ(w().recalledLineCode(), "");
    EXPECT_EQ(w().Tnimi.text(), "");

    // Home selects the first line from anywhere; an empty tag counts as none selected.
    w().setSelectedLine(30);
    w().myytos(*t, 0);
    EXPECT_EQ(w().keptFacts().selectedLine, 1);
    w().setSelectedLine(0);
    w().myytos(*t, 1);
    EXPECT_EQ(w().keptFacts().selectedLine, 1);
}

TEST_F(LineSelection, TheLastLinesWindowEndsWithTheSubtotal) {
    w().setSelectedLine(36);
    w().myytos(*t, 1);
    const Lines shown = w().myykuitti.lines();
    ASSERT_GE(shown.size(), 22u);
    EXPECT_EQ(Lines(shown.begin(), shown.begin() + 20), part(25, 45));
    EXPECT_EQ(shown[20], kRule);
    EXPECT_EQ(shown[21], " Välisumma           euro       18.00 "_w);
    EXPECT_EQ(selectedRows(), (std::vector<int>{19}));
}

TEST_F(LineSelection, SteppingPastTheLastLineReturnsToLineEntry) {
    w().setSelectedLine(37);
    w().myytos(*t, 0);
    w().setSelectedLine(37);
    // Leftovers of a recalled line, planted to show that the return to line entry empties the
    // fields and disables the name.
    w().Tkoodi0.setText("TEKSTI");
    w().setRecalledLineCode("X");
    w().Tnimi.setEnabled(true);
    w().myytos(*t, 1);
    EXPECT_EQ(w().keptFacts().selectedLine, 38);
    EXPECT_EQ(w().myykuitti.backColor(), SaleWindow::kLineEntryColour);
    EXPECT_EQ(w().Tkoodi0.text(), "");
    EXPECT_EQ(w().recalledLineCode(), "");
    EXPECT_FALSE(w().Tnimi.enabled());
    EXPECT_EQ(t->lastFieldHelp, 92);
    const Lines shown = w().myykuitti.lines();
    ASSERT_GE(shown.size(), 22u);
    EXPECT_EQ(Lines(shown.begin(), shown.begin() + 20), part(25, 45));
    EXPECT_EQ(shown[21], " Välisumma           euro       18.00 "_w);
    EXPECT_TRUE(selectedRows().empty());

    // A tag beyond the sale, and a sale without lines, leave the selection the same way.
    w().setSelectedLine(99);
    w().myytos(*t, -1);
    // The step is not counted from 99: a number beyond the sale goes to the line after the last,
    // 37 + 1. With no lines at all that is 0 + 1.
    EXPECT_EQ(w().keptFacts().selectedLine, 38);
    t->sale.saleLineCount = 0;
    w().myylista.clear();
    w().myytos(*t, 0);
    EXPECT_EQ(w().keptFacts().selectedLine, 1);
}

// The recall of a product line entered without VAT for a customer buying net of it.
TEST_F(OnScreenReceipt, ARecalledLineWithoutVatShowsThePricesWithTheProductsVat) {
    ProductRecord coffee = testing_support::sampleProduct("1001", "KAHVI");
    data.addProduct(coffee);
    SaleLineRecord line = productLine("1001", "KAHVI ERIKOIS", "1.5", "10.00");
    // Replaces the 24 that productLine sets. The product's VAT then has to be added for display:
    // 10.00 x 1.24 = 12.40.
    line.vatPercent = 0;
    // Not composed into myylista: this recall works from the stored record and the selected line
    // number.
    addSaleLine(line);
    w().setSelectedLine(1);
    // The found-item display shows no margin of its own.
    t.registry->set("Asiakas", "KateInfo", "Ei");

    // The basis of the margin checked at the end: (10.00 - 8.00) / 10.00 = 20.0 %.
    w().showComparisonPrice(platform::Currency::fromUnits(8));
    // Hidden beforehand, so that the first recall can be seen to leave it hidden and the second to
    // show it.
    w().Labvalsum[0].setVisible(false);
    recallSelectedSaleLine(*t);
    EXPECT_EQ(w().recalledLineCode(), "1001");
    EXPECT_EQ(platform::trim(w().Tkoodi0.text()), "1001");
    EXPECT_EQ(w().Tnimi.text(), "KAHVI ERIKOIS");
    EXPECT_EQ(w().Mkpl.text(), "1.5");
    // No discount leaves the field empty, not "0".
    EXPECT_EQ(w().ale.text(), "");
    EXPECT_EQ(w().Mhinta.text(), "12.40");
    EXPECT_EQ(w().ovhtxt.text(), "12.40");
    EXPECT_FALSE(w().Labvalsum[0].visible());
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");

    // With "AlvTapa" set the fields show the line's own prices and the margin.
    t.registry->set("Asiakas", "AlvTapa", "1");
    recallSelectedSaleLine(*t);
    EXPECT_EQ(w().Mhinta.text(), "10.00");
    EXPECT_EQ(w().ovhtxt.text(), "10.00");
    EXPECT_TRUE(w().Labvalsum[0].visible());
    EXPECT_EQ(w().Labvalsum[0].caption(), " 20.0");
}

}  // namespace
}  // namespace sale
