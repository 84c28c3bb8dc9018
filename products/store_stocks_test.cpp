/*
 * Shows the store-stock dialog over small files built here byte by byte and compares its lines
 * with texts put together independently of the dialog. The fixture's show() registers what the
 * user does before it opens the dialog, because the call returns only after the dialog has closed.
 * The tests cover a short list closed from Ok, a long one that scrolls, what is read again at a
 * second showing, and files that are missing, empty or cut short.
 */
#include "products/store_stocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/store_stocks_dialog.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using namespace platform::literals;
using testing_support::TestTill;
using testing_support::writeBytes;

struct StoreStockRow {
    std::string code;
    // Counts from 1 and refers to the place of the name in the store list.
    int store;
    int64_t raw;  // ten-thousandths
};

std::string storeNameRecords(const std::vector<std::string>& names) {
    // Each name is padded or cut to 13 characters and followed by CR LF, which gives records of 15
    // bytes.
    std::string bytes;
    for (const std::string& name : names)
        bytes += (name + std::string(13, ' ')).substr(0, 13) + "\r\n";
    return bytes;
}

// The 24-byte records, sorted by their key as the outside program writes them.
std::string storeStockRecords(std::vector<StoreStockRow> rows) {
    std::vector<std::string> records;
    for (const StoreStockRow& row : rows) {
        std::string record = (row.code + std::string(13, ' ')).substr(0, 13);
        // Two zeros in front and the last three characters kept: 3 becomes "003" and 30 becomes
        // "0030", then "030".
        const std::string number = "00" + std::to_string(row.store);
        record += number.substr(number.size() - 3);
        // Lowest byte first. The value is shifted as unsigned, so a negative quantity gives its
        // two's complement bytes.
        for (int byte = 0; byte < 8; ++byte) {
            record += static_cast<char>((static_cast<uint64_t>(row.raw) >> (8 * byte)) & 0xFF);
        }
        records.push_back(record);
    }
    // Strings compare by unsigned bytes, the order in which the dialog searches. The key stands
    // first in each record, so it decides the order, and the rows can be given in any order.
    std::sort(records.begin(), records.end());
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    return bytes;
}

std::string storeLine(const std::string& name, const std::string& quantity) {
    // The name fills 20 characters and the quantity ends at the 29th. The min keeps the padding
    // from wrapping to a huge count when a quantity is longer than 9.
    return (name + std::string(20, ' ')).substr(0, 20) +
           std::string(9 - std::min<std::size_t>(9, quantity.size()), ' ') + quantity;
}

class StoreStocks : public testing::Test {
  protected:
    void lay(const std::vector<std::string>& names, const std::vector<StoreStockRow>& rows) {
        writeBytes(t->dataFolder + "Varasto.Lst", storeNameRecords(names));
        writeBytes(t->dataFolder + "Varasto.Dat", storeStockRecords(rows));
    }
    StoreStocksDialog& dialog() { return t.app.form<StoreStocksDialog>(*t); }
    std::vector<std::string> lines() {
        std::vector<std::string> shown;
        for (int row = 0; row < dialog().Lista.listCount(); ++row) {
            shown.push_back(dialog().Lista.list(row));
        }
        return shown;
    }
    // Shows the dialog for the code; `user` looks at it and closes it.
    void show(const std::string& code, const std::function<void()>& user) {
        // Runs while the dialog is open. The flag is -1 for that time and has to be back at 0
        // afterwards.
        t.driver.whenModal("cdlas", [&] {
            EXPECT_EQ(t->dialogOpenFlag, -1);
            user();
        });
        showStoreStocks(*t, code);
        // Shows that the script did run: had the dialog not opened, the checks inside it would
        // have been skipped without a failure.
        EXPECT_EQ(t.backend.pendingModalScripts(), 0);
        EXPECT_EQ(t->dialogOpenFlag, 0);
        EXPECT_FALSE(dialog().visible());
    }

    TestTill t;
};

TEST_F(StoreStocks, ThreeStoresShowEveryStoreAndCloseOnAnyKeyOnOk) {
    // Store 2 has rows for codes that merely resemble "ABC": longer, shorter and with a leading
    // blank. None of them may match, so its line shows 0. The 25'000 of store 1 is 2.5, written
    // with the decimal comma.
    lay({"Keskusta", "Itä"_w, "Satama"}, {{"ABC", 1, 25'000},
                                          {"ABC", 3, 70'000},
                                          {"ABCD", 2, 10'000},
                                          {" ABC", 2, 10'000},
                                          {"AB", 2, 10'000}});
    show("ABC", [&] {
        EXPECT_EQ(dialog().caption(), " Tuotevarastot myymälöittäin"_w);
        EXPECT_EQ(dialog().productCode, "ABC");
        EXPECT_EQ(lines(),
                  (std::vector<std::string>{storeLine(" Keskusta", "2,5"), storeLine(" Itä"_w, "0"),
                                            storeLine(" Satama", "7")}));
        // Three rows of 300, and 900 more for the window around them.
        EXPECT_EQ(dialog().Lista.height(), 900);
        EXPECT_EQ(dialog().height(), 1800);
        EXPECT_EQ(dialog().Lista.fontName(), "Courier New");
        // The list passes the focus on to Ok and loses its selection, so the key pressed below
        // reaches the button.
        EXPECT_EQ(t.driver.focusedName(), "Command");
        EXPECT_EQ(dialog().Lista.listIndex(), -1);
        t.driver.pressKey('X');
    });
    // Clicking Ok closes it too.
    show("ABC", [&] { EXPECT_TRUE(t.driver.click(dialog().Command)); });
}

TEST_F(StoreStocks, ThirtyStoresScrollInTheListAndAnyOtherKeyCloses) {
    std::vector<std::string> names;
    std::vector<StoreStockRow> rows;
    // 30 is above the 24 rows shown at once, so this list has to scroll. Each store's quantity
    // equals its number, which would reveal a line paired with the wrong store.
    for (int store = 1; store <= 30; ++store) {
        names.push_back("Myymala " + std::to_string(store));
        rows.push_back({"6410000000017", store, store * 10'000LL});
    }
    lay(names, rows);
    show("6410000000017", [&] {
        ASSERT_EQ(lines().size(), 30u);
        // The name starts at the first column: a list of more than 24 stores has no indent.
        EXPECT_EQ(lines()[29], storeLine("Myymala 30", "30"));
        // 24 rows of 300, not 30.
        EXPECT_EQ(dialog().Lista.height(), 7200);
        EXPECT_FALSE(dialog().Command.enabled());
        EXPECT_EQ(t.driver.focusedName(), "Lista");
        // The first press goes from no selection to row 0, so 29 presses end at row 28. That row
        // lies below the first 24, so the list must have scrolled.
        for (int step = 0; step < 29; ++step) t.driver.pressKey(ui::kKeyDown);
        EXPECT_TRUE(dialog().visible());
        EXPECT_EQ(dialog().Lista.listIndex(), 28);
        EXPECT_GT(dialog().Lista.topIndex(), 0);
        t.driver.pressKey(ui::kKeyUp);
        EXPECT_EQ(dialog().Lista.listIndex(), 27);
        t.driver.pressKey(ui::kKeyReturn);
    });
}

// The stock table is read again at every showing; the store list only when the dialog loads.
TEST_F(StoreStocks, QuantitiesAreReadAfreshAndStoresOncePerRun) {
    lay({"Keskusta"}, {{"ABC", 1, 10'000}});
    t->systemDecimalSeparator = '.';
    show("ABC", [&] {
        EXPECT_EQ(lines(), std::vector<std::string>{storeLine(" Keskusta", "1")});
        t.driver.pressKey(ui::kKeySpace);
    });
    // Both files change, but the dialog stays loaded: the single line keeps the old name, the
    // second store does not appear, and the quantity is the new one, -123'456 ten-thousandths.
    lay({"Toinen", "Kolmas"}, {{"ABC", 1, -123'456}, {"ABC", 2, 5'000}});
    show("ABC", [&] {
        EXPECT_EQ(lines(), std::vector<std::string>{storeLine(" Keskusta", "-12.3456")});
        t.driver.pressKey(ui::kKeySpace);
    });
}

TEST_F(StoreStocks, BrokenOrMissingFiles) {
    struct Case {
        const char* name;
        std::optional<std::string> list;
        std::optional<std::string> table;
        std::string code;
        // Lines shown, or nullopt when nothing opens.
        std::optional<std::vector<std::string>> lines;
    };
    const std::string oneStore = storeNameRecords({"Keskusta"});
    // Two rows for one listed store: the row of store 2 must not add a line.
    const std::string table = storeStockRecords({{"ABC", 1, 40'000}, {"ABC", 2, 20'000}});
    // The damaged sizes round down to whole records: 15 + 4 bytes of names are one store, and 48 +
    // 10 bytes of stock are two records. The overlong code has its "Z" at the 14th character, so
    // the 13 kept are "ABC" and blanks and find the same stock.
    const std::vector<Case> cases = {
        {"a blank code", oneStore, table, "   ", std::nullopt},
        {"no store list", std::nullopt, table, "ABC", std::nullopt},
        {"an empty store list", "", table, "ABC", std::vector<std::string>{}},
        {"a short last store", oneStore + "Sata", table, "ABC",
         std::vector<std::string>{storeLine(" Keskusta", "4")}},
        {"no stock table", oneStore, std::nullopt, "ABC",
         std::vector<std::string>{storeLine(" Keskusta", "0")}},
        {"a torn last record", oneStore, table + std::string(10, 'X'), "ABC",
         std::vector<std::string>{storeLine(" Keskusta", "4")}},
        {"a code longer than the key", oneStore, table, "ABC          Z",
         std::vector<std::string>{storeLine(" Keskusta", "4")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, since a case without a file writes none and would otherwise read the one
        // of the case before.
        for (const char* name : {"Varasto.Lst", "Varasto.Dat"}) {
            platform::deleteFile(t->dataFolder + name);
        }
        if (c.list) writeBytes(t->dataFolder + "Varasto.Lst", *c.list);
        if (c.table) writeBytes(t->dataFolder + "Varasto.Dat", *c.table);
        // Each case as a new run: the store list is read when the dialog loads.
        if (t.app.existingForm<StoreStocksDialog>() != nullptr) dialog().unload();
        // Called directly, because show() would wait for a dialog that does not open. These cases
        // stand first in the list, before another one has created the dialog, so its absence can
        // be checked.
        if (!c.lines) {
            showStoreStocks(*t, c.code);
            EXPECT_EQ(t.app.existingForm<StoreStocksDialog>(), nullptr);
            continue;
        }
        show(c.code, [&] {
            EXPECT_EQ(lines(), *c.lines);
            t.driver.pressKey(ui::kKeyEscape);
        });
    }
}

}  // namespace
}  // namespace products
