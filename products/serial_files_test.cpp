/*
 * Kills the posting of serials at each change it makes to the product's two files, for a sale, a
 * return, a goods receipt and a count. Each case lays out a known stock and log, posts through the
 * same functions the program uses, and has the state after the next start judged.
 */
#include "products/serial_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/record_files.h"
#include "core/startup_check.h"
#include "products/serial_number_dialogs.h"
#include "products/serial_stock.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/product_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using testing_support::TestTill;
using testing_support::writeBytes;

// Every posting of serials killed at any change, clean or torn: the next start finds the old list
// and log or the new, and tells the user nothing.
TEST(SerialFilePostings, AKilledPostingLeavesTheOldListOrTheNew) {
    TestTill t;
    testing_support::ProductDataSet data{t};
    const std::string reference = "H000042-003\t05.03.2025";
    // Generic because PutData is not part of the dialogs' common base. The text is set directly,
    // so neither the key handling nor the check runs before the posting.
    const auto posted = [&](auto& dialog, const std::string& typed) {
        dialog.productCode = "3003";
        dialog.torek.setText(typed);
        dialog.PutData(reference);
    };
    struct Case {
        const char* name;
        std::string stock;
        std::function<void()> post;
    };
    // The goods receipt turns the stock C, S1 into N1, N2. The count turns C, S1, S2 into N1, S2,
    // logging C and S1 out and N1 in.
    const std::vector<Case> cases = {
        {"a sale", "S1\r\nS2\r\nS3\r\n",
         [&] { updateSerialStockAtSale(*t, 1, "3003", reference, "S2"); }},
        {"the last serial sold", "S2\r\n",
         [&] { updateSerialStockAtSale(*t, 1, "3003", reference, "S2"); }},
        {"a return", "", [&] { updateSerialStockAtSale(*t, -1, "3003", reference, "S2"); }},
        {"a goods receipt", "C\r\nS1\r\n",
         [&] { posted(t.app.form<GoodsReceiptSerialDialog>(*t), "-C\r\n-S1\r\nN1\r\n+N2"); }},
        {"a count", "C\r\nS1\r\nS2\r\n",
         [&] { posted(t.app.form<InventorySerialDialog>(*t), "S2\r\nN1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleted first, so that a case with empty stock starts without a file and not with the
        // one the case before it left.
        platform::deleteFile(t->dataFolder + "3003.SER");
        if (!c.stock.empty()) writeBytes(t->dataFolder + "3003.SER", c.stock);
        // The log already holds a line, so the append starts beyond zero and a rollback has
        // something to keep.
        writeBytes(t->dataFolder + "3003.LOG", "earlier\r\n");
        const auto table = testing_support::killAtEveryChange(
            t.folder->path(), [&] { t->files.closeAll(); },
            [&] {
                core::manageDataFiles(*t, 0);
                c.post();
            },
            [&] { return testing_support::freshStartIsQuiet(t); },
            [](const std::string& name) { return name.starts_with("3003."); });
        // Guards against a table with too few kill points to show anything.
        EXPECT_GT(table.points, 3);
        EXPECT_EQ(table.broken, 0) << table.describe();
        core::manageDataFiles(*t, 0);
    }
}

}  // namespace
}  // namespace products
