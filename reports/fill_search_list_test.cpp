/*
 * Opens the search list over small registers of each kind and checks its rows character by
 * character, with their marks, their number and the state of the screen while it fills. SetUp
 * prepares the records, open() writes and loads them, and rows() then sets the search field, names
 * the calling window and opens the list, whose rows are read while the modal window is up. The
 * letter passed chooses the register. The current module chooses the caller: 3 and 4 get limit
 * lists with selection marks, other values the register lists.
 */
#include "search/fill_search_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cards/card_window.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "customers/benefit_window.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "search/open_search_list.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"

namespace search {
namespace {

using platform::Currency;
using namespace platform::literals;
using testing_support::padded;
using testing_support::RegisterDataSet;
using testing_support::TestTill;
using testing_support::writeBytes;

// The no-break space of Windows-1252, which divides name from address in a row. It is a different
// byte from the blanks that pad the columns, so the two cannot be swapped in an expected row.
const std::string nb = "\xA0";

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

// A register of each kind with the entries the list rules tell apart.
class SearchListTest : public ::testing::Test {
  protected:
    // The records stay in memory until open() writes them, so a test can still replace them or
    // change the till. The keys get their record numbers in the order they are added, A* 1 to S*
    // 12, and the expected rows name these numbers: a key put in between moves all that follow.
    void SetUp() override {
        data.person("ABC", "ANNA AHO");
        data.person("XYZ", "BERTIL BERG");
        products::ProductRecord& hammer = data.product("100", "VASARA");
        // The alert limit alone brings this product into the list without shift; 300 gets there by
        // its stock, which need only differ from zero.
        hammer.alertLimit = 1;
        hammer.notes = "kova teräs"_w;
        data.product("200", "NAULA");  // no alert limit, no stock
        data.product("300", "RUUVI").stockQuantity = Currency::fromUnits(-2);

        data.key("A*");
        // Passive, but the balance keeps it in the list without shift. The row shows the amount
        // with its sign turned: raw -255'000 appears as 25.50.
        core::KeyRecord& owing = data.key("AVIRTANEN", "VIRTANEN OY\r\nKATU 1", "laskulle");
        owing.passiveFlag = "1";
        owing.amount = Currency::fromRaw(-255'000);
        data.key("AKOSKINEN", "KOSKINEN\r\n").passiveFlag = "1";  // has a collective line file
        // Passive with neither a balance nor a collective line file, so it is listed with shift
        // only and carries (P).
        data.key("ALAHTINEN", "LAHTINEN").passiveFlag = "1";
        // The name after the register letter has 25 letters. With the divider that leaves 3 of the
        // 29 columns for the address, hence PIT.
        data.key("APITKANIMINENASIAKASYRITYS", "PITKA\r\nX");
        data.key("H*");
        data.key("HTUKKU", "TUKKU OY\r\nTIE 2").lastEventRecord = 5;
        // Unlike a customer, a passive supplier with an amount is still listed with shift only.
        core::KeyRecord& old = data.key("HVANHA", "VANHA\r\n");
        old.passiveFlag = "1";
        old.amount = Currency::fromRaw(3);
        data.key("R*").lastEventRecord = 1;
        data.key("RTYOKALUT");
        data.key("RVANHAT").passiveFlag = "1";
        data.key("S*");
        // The 3 in the file name is the record number of KOSKINEN, whose row gets the \xA9 mark
        // and no (P).
        writeBytes(t.folder->file("K000003.0KL"), "line\r\n");
        writeBytes(t.folder->file("DALMO.009"),
                   "4000000000VISA\r\n"
                   "5000000000MASTERCARD\r\n"
                   "# not a card line\r\n");
    }

    // The registers must be on disk before they are opened, and the card lines are loaded last.
    // Changes to the data after this call reach no file, so a test makes its own before it.
    void open() {
        data.write(t.folder->path());
        core::manageDataFiles(*t, 0);
        t.app.form<cards::CardWindow>(*t).lue009(*t);
    }

    // The window has two list boxes and shows one of them; the rows are in the visible one.
    ui::ListBox& shownList() {
        SearchWindow& window = searchWindow(*t);
        return window.haex.visible() ? window.haex : window.haen;
    }

    // As the window of the module opens a list: the report and campaign windows their limit
    // lists, the others a register list.
    void openedFromModule() {
        SearchWindow& window = searchWindow(*t);
        if (t->currentModule == '3') {
            window.openedFrom(t.app.form<reports::ReportWindow>(*t).limitListCaller());
        } else if (t->currentModule == '4') {
            window.openedFrom(t.app.form<customers::BenefitWindow>(*t).limitListCaller(*t));
        } else {
            window.openedFrom(RegisterListCaller{});
        }
    }

    // The rows the list shows when the field holds `text` and the key has `shift`; the list is
    // closed as its handlers do.
    std::vector<std::string> rows(const std::string& kind, const std::string& text = "",
                                  int16_t shift = 0) {
        // The field text, the shift state and the caller have to be in place before the list
        // opens, since filling it depends on them.
        return rowsOpenedBy([&] {
            t->search.searchFieldText = text;
            t->search.searchShiftState = shift;
            openedFromModule();
            openSearchList(*t, kind);
        });
    }
    // Runs any action that brings up the list and returns its rows. The parameter hides the
    // fixture's open() here.
    std::vector<std::string> rowsOpenedBy(const std::function<void()>& open) {
        std::vector<std::string> shown;
        // Set before the action runs, because a modal window returns only once it is closed: this
        // handler reads the rows and then closes it.
        t.driver.whenModal("cfhae", [&] {
            const ui::ListBox& list = shownList();
            for (int row = 0; row < list.listCount(); ++row) shown.push_back(list.list(row));
            SearchWindow& window = searchWindow(*t);
            // Measured while the window is up, for the tests that check its size afterwards.
            shownListWidth = list.width();
            shownRightEdge = window.left() + window.width();
            // Each list box has its own closing handler, so the visible one decides which is
            // called.
            window.haex.visible() ? window.poistux() : window.poistun();
        });
        open();
        return shown;
    }

    TestTill t;
    RegisterDataSet data;
    // Both belong to the list shown last and are in twips; opening another list overwrites them.
    int shownListWidth = 0;
    int shownRightEdge = 0;
};

// The code stands twice, as a column and as the key that ends the row. The key starts in column 44
// here, in the person rows and in the rows of a text search, whatever order the columns before it
// take.
std::string productRow(const std::string& code, const std::string& name) {
    return " " + padded(code, 13) + " " + padded(name, 25) + "   " + padded(code, 13);
}
// The status is nine columns wide, either an amount, (P) or blank, so the number starts in column
// 43, as it does for suppliers.
std::string customerRow(const std::string& text, const std::string& mark, const std::string& status,
                        const std::string& number) {
    return padded(text, 29) + nb + mark + status + "  " + number;
}
std::string supplierRow(const std::string& text, const std::string& mark,
                        const std::string& number) {
    return padded(text, 29) + nb + blanks(7) + mark + "  " + number;
}
// The number starts in column 47, four further right than for customers and suppliers.
std::string groupRow(const std::string& name, const std::string& mark, const std::string& number) {
    return padded(name, 25) + nb + blanks(12) + mark + blanks(5) + number;
}

TEST_F(SearchListTest, EveryKindListsItsRowsColumnByColumn) {
    open();
    const std::string personPrefix(10, '\x01');
    const std::string aHeader = "*" + nb;  // a blank address block takes the rest of the text
    const std::string longName = "PITKANIMINENASIAKASYRITYS";
    // The rules the cases tell apart: without shift only active entries are listed, and a text
    // narrows that list without widening it, so NAULA, LAHTINEN and VANHAT are not found by their
    // own names. The text may match inside a word, KALU in TYOKALUT, or in the notes. Capitals
    // find small letters, KOVA in "kova teräs", but a text typed in small letters finds nothing.
    // Rows come in the order of the names, not of the record numbers.
    const struct {
        const char* kind;
        const char* text;
        int16_t shift;
        std::vector<std::string> rows;
    } cases[] = {
        {"T", "", 0, {productRow("100", "VASARA"), productRow("300", "RUUVI")}},
        {"T",
         "",
         1,
         {productRow("100", "VASARA"), productRow("200", "NAULA"), productRow("300", "RUUVI")}},
        {"T",
         "KOVA",
         0,
         {" " + padded("VASARA", 25) + " " + padded("100", 13) + "   " + padded("100", 13)}},
        {"T", "kova", 0, {}},
        {"T", "NAULA", 0, {}},
        {"M",
         "",
         0,
         {"ABC  " + padded("ANNA AHO", 25) + blanks(13) + "ABC",
          "XYZ  " + padded("BERTIL BERG", 25) + blanks(13) + "XYZ"}},
        {"M", " BERG ", 0, {padded("BERTIL BERG", 25) + "  XYZ" + blanks(13) + "XYZ"}},
        {"A",
         "",
         0,
         {customerRow(aHeader, " ", blanks(9), "000001"),
          customerRow("KOSKINEN" + nb + "KOSKINEN" + nb, "\xA9", blanks(9), "000003"),
          customerRow(longName + nb + "PIT", " ", blanks(9), "000005"),
          customerRow("VIRTANEN" + nb + "VIRTANEN OY" + nb, " ", "    25.50", "000002")}},
        {"A",
         "",
         1,
         {customerRow(aHeader, " ", blanks(9), "000001"),
          customerRow("KOSKINEN" + nb + "KOSKINEN" + nb, "\xA9", blanks(9), "000003"),
          customerRow("LAHTINEN" + nb + "LAHTINEN", " ", "     (P) ", "000004"),
          customerRow(longName + nb + "PIT", " ", blanks(9), "000005"),
          customerRow("VIRTANEN" + nb + "VIRTANEN OY" + nb, " ", "    25.50", "000002")}},
        {"A",
         "LASKU",
         0,
         {customerRow("VIRTANEN" + nb + "VIRTANEN OY" + nb, " ", "    25.50", "000002")}},
        {"A", "LAHTINEN", 0, {}},
        {"H",
         "",
         0,
         {supplierRow("*" + nb, "   ", "000006"),
          supplierRow("TUKKU" + nb + "TUKKU OY" + nb, "   ", "000007")}},
        {"H",
         "",
         1,
         {supplierRow("*" + nb, "   ", "000006"),
          supplierRow("TUKKU" + nb + "TUKKU OY" + nb, "   ", "000007"),
          supplierRow("VANHA" + nb + "VANHA" + nb, "(P)", "000008")}},
        {"N",
         "TIE",
         0,
         {padded("TUKKU" + nb + "TUKKU OY" + nb, 29) + nb + blanks(8) + "     000007"}},
        {"R",
         "",
         1,
         {groupRow("*", "   ", "000009"), groupRow("TYOKALUT", "   ", "000010"),
          groupRow("VANHAT", "(P)", "000011")}},
        {"R", "VANHAT", 0, {}},
        {"R", "KALU", 0, {groupRow("TYOKALUT", "   ", "000010")}},
        {"S", "", 0, {groupRow("*", "   ", "000012")}},
        {"K", "", 0, {padded("4000000000VISA", 70), padded("5000000000MASTERCARD", 70)}},
        {"K", "MASTER", 0, {padded("5000000000MASTERCARD", 70)}},
        {"X", "", 0, {}},
    };
    for (const auto& c : cases) {
        // The message names the case, and a failing one does not stop the rest.
        EXPECT_EQ(rows(c.kind, c.text, c.shift), c.rows)
            << c.kind << " '" << c.text << "' shift " << c.shift;
    }
}

TEST_F(SearchListTest, ThePickUpVariantMarksSuppliersAndFindsTwoWordsInEitherOrder) {
    t->installationVariant = "ZUZEDIZ";
    open();
    // The three mark columns are independent in this variant. Only VANHA has an amount, a mere raw
    // 3, and shows $; P stands for passive; # appears on the two suppliers whose last event record
    // is 0 and not on TUKKU, which has 5.
    EXPECT_EQ(rows("H", "", 1), (std::vector<std::string>{
                                    supplierRow("*" + nb, "  #", "000006"),
                                    supplierRow("TUKKU" + nb + "TUKKU OY" + nb, "   ", "000007"),
                                    supplierRow("VANHA" + nb + "VANHA" + nb, "$P#", "000008")}));
    // The address search keeps the plain marks.
    EXPECT_EQ(rows("N", "", 1).back(), supplierRow("VANHA" + nb + "VANHA" + nb, "(P)", "000008"));

    auto& goods = t.app.form<goodsin::GoodsReceiptWindow>(*t);
    // The supplier field opens the list with its text.
    const auto searchedBy = [&](const std::string& words) {
        // Goes through the window as a user would, with text in the focused field and a key press,
        // so the list is opened by the window's own handler instead of openSearchList().
        return rowsOpenedBy([&] {
            core::mainWindow(*t).show();
            goods.show();
            goods.akoodi2.setText(words);
            goods.akoodi2.setFocus();
            t.driver.pressKey(60, 0);
        });
    };
    for (const std::string words : {"TIE TUKKU", "TUKKU TIE", "TIE"}) {
        // Old texts are put back before each search. The three fields are compared as one string
        // below, so a leftover in any of them would show.
        goods.torek[0].setText("VANHA OSOITE");
        goods.torek[1].setText("MUISTIINPANO");
        goods.tryhma[11].setText("RYHMA");
        EXPECT_EQ(searchedBy(words), std::vector<std::string>{supplierRow(
                                         "TUKKU" + nb + "TUKKU OY" + nb, "   ", "000007")})
            << words;
        // The old supplier's texts went before the list opened; browsing shows the one found.
        EXPECT_EQ(goods.torek[0].text() + goods.torek[1].text() + goods.tryhma[11].text(),
                  "TUKKU OY\r\nTIE 2*");
    }
    // TIE belongs to TUKKU and VANHA to another supplier. All words must be found in the same one;
    // a match on either word would list TUKKU.
    EXPECT_TRUE(rows("H", "TIE VANHA").empty());
}

TEST_F(SearchListTest, TheLimitListsTakeTheirMarksFromTheCallingWindowInScanOrder) {
    open();
    // A selection entry is the register letter followed by the key: a product code, a six-digit
    // record number, or a person code behind ten bytes of 0x01. The rows end with the same text,
    // and a selected one has an X at both ends.
    t->reportEngine.limitSelection = {"T300", "A000002",
                                      std::string("M") + std::string(10, '\x01') + "XYZ"};
    t->currentModule = '3';
    const std::vector<std::string> products = rows("T");
    EXPECT_EQ(products,
              (std::vector<std::string>{"  " + padded("100", 13) + " " + padded("VASARA", 24) +
                                            "  " + padded("T100", 14) + " ",
                                        "X " + padded("300", 13) + " " + padded("RUUVI", 24) +
                                            "  " + padded("T300", 14) + "X"}));
    // Each row shows whole, up to its key and mark: 8 pixels (120 twips) a character of Courier
    // New 9.75, beside a scroll bar; the window grows to the left.
    const int registerRightEdge = [&] {
        // Opens a register list only to learn its right edge, then returns to the report module
        // for the checks that follow.
        t->currentModule = '1';
        rows("T");
        t->currentModule = '3';
        return shownRightEdge;
    }();
    // Opened again because the lambda left the measures of the register list behind. A row has 2 +
    // 13 + 1 + 24 + 2 + 14 + 1 = 57 characters, so the list must be at least 57 * 120 + 255 = 7095
    // twips wide.
    ASSERT_EQ(rows("T").size(), 2u);
    EXPECT_GE(shownListWidth, static_cast<int>(products[0].size()) * 120 + 255);
    EXPECT_EQ(shownRightEdge, registerRightEdge);
    EXPECT_EQ(rows("M")[1], "X XYZ " + padded("BERTIL BERG", 25) + blanks(10) + "M" +
                                std::string(10, '\x01') + "XYZX");
    // A customer with a balance counts as active; no collective line file rule.
    const std::vector<std::string> customers = rows("A");
    // These are the header, the long name and VIRTANEN. KOSKINEN is missing, though its file keeps
    // it in the register list.
    ASSERT_EQ(customers.size(), 3u);
    EXPECT_EQ(customers[2], "X " + padded("VIRTANEN" + nb + "VIRTANEN OY" + nb, 34) + blanks(5) +
                                blanks(6) + "A000002X");
    // With shift KOSKINEN appears as passive. In the filtered row below, the status takes nine
    // columns instead of five, which moves the key four to the right.
    EXPECT_EQ(rows("A", "", 1)[1], "  " + padded("KOSKINEN" + nb + "KOSKINEN" + nb, 34) + " (P) " +
                                       blanks(6) + "A000003 ");
    // The filter of customers looks into the address and notes too.
    EXPECT_EQ(rows("A", "KOSKINEN", 1),
              std::vector<std::string>{"  " + padded("KOSKINEN" + nb + "KOSKINEN" + nb, 34) +
                                       "  (P)    " + blanks(6) + "A000003 "});
    EXPECT_EQ(rows("A", "LASKULLE").size(), 1u);

    auto& benefits = t.app.form<customers::BenefitWindow>(*t);
    // The campaign window keeps a selection of its own. The report's selection still holds T300,
    // yet product 300 shows no mark in this module.
    benefits.selection = {"R000010"};
    t->currentModule = '4';
    EXPECT_EQ(rows("R")[1],
              "X " + padded("TYOKALUT" + nb, 34) + blanks(5) + blanks(6) + "R000010X");
    EXPECT_EQ(rows("T")[1].front(), ' ');
}

TEST_F(SearchListTest, WhileTheListFillsTheHourglassAndTheWaitingHelpShow) {
    open();
    // None of these start values is an expected one, so a handler that never ran makes the checks
    // at the end fail.
    int pointer = -1;
    int16_t help = 0;
    int current = -2;
    // As the filling leaves them, before the list's focus takes them over.
    ui::ListBox& list = searchWindow(*t).haex;
    const auto gotFocus = list.onGotFocus;
    // Wraps the list's own focus handler, which must still run after the values are taken: the
    // modal check below expects the default pointer and help 35 again.
    list.onGotFocus = [&] {
        pointer = t.app.screen().mousePointer();
        help = t->lastFieldHelp;
        gotFocus();
    };
    t.driver.whenModal("cfhae", [&] {
        current = searchWindow(*t).haex.listIndex();
        EXPECT_EQ(t.app.screen().mousePointer(), ui::kPointerDefault);
        EXPECT_EQ(t->lastFieldHelp, 35);
        searchWindow(*t).poistux();
    });
    t->currentModule = '3';
    openedFromModule();
    openSearchList(*t, "R");
    // The wrapper refers to locals of this test, while the window belongs to the fixture and
    // outlives them.
    list.onGotFocus = gotFocus;
    EXPECT_EQ(pointer, ui::kPointerHourglass);
    EXPECT_EQ(help, 45);
    // A limit list starts on its first row.
    EXPECT_EQ(current, 0);
}

TEST_F(SearchListTest, AFilteredListStopsAfter30001RowsAndTheCardFilterAfter30001Lines) {
    constexpr int kMany = 30'005;
    // Drops the records of SetUp, so the counts below come from this test's products alone. The
    // card file is written over as well.
    data = RegisterDataSet{};
    std::string cardLines = "0000000000MUU\r\n";
    for (int i = 0; i < kMany; ++i) {
        // Starting at 100'000 gives all numbers six digits; with four zeros they make the ten
        // digits that begin a card line. The alert limit lists the products without shift.
        const std::string number = std::to_string(100'000 + i);
        data.product(number, "TUOTE").alertLimit = 1;
        cardLines += number + "0000VISA\r\n";
    }
    writeBytes(t.folder->file("DALMO.009"), cardLines);
    open();
    // All 30'005 products match, so it is the limit that ends the list. Without a text there is no
    // limit, as the next check shows.
    EXPECT_EQ(rows("T", "TUOTE").size(), 30'001u);
    EXPECT_EQ(rows("T").size(), static_cast<std::size_t>(kMany));
    // The card filter counts the lines it looks at: the first of them does not match.
    EXPECT_EQ(rows("K", "VISA").size(), 30'000u);
    // The 30'005 VISA lines and the MUU line before them.
    EXPECT_EQ(rows("K").size(), static_cast<std::size_t>(kMany) + 1);
}

}  // namespace
}  // namespace search
