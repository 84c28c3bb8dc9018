/*
 * Checks how a confirmed new product reaches the data files. The tests fill the dialog directly
 * and call confirmNewProduct, without going through the keys. A save touches several files
 * together: the event in DALMO.004, the product in DALMO.002, its entry in DALMO.001 and the
 * longest code length in DALMO.000. The tests compare these byte by byte or record by record, stop
 * the save at each change, and try codes that must write nothing.
 */
#include "products/new_product.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/index_entry.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/new_product_dialog.h"
#include "products/products_state.h"
#include "sale/sale_window.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::bytesOf;
using testing_support::numberedPrompt;
using testing_support::ProductDataSet;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::sampleProduct;
using testing_support::TestTill;

// The clock is set to this one value, so the time fields of the expected records can be compared
// exactly.
constexpr double kTime = 45'300.5;

// A data set of store 01 at till 01 with the group KAHVIT, the class JUOMAT and the product
// "1001", and the new-product dialog filled as the user left it for the code.
class QuickCreation : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::writeNumberedMessages(*t);
        // The record numbers are kept because the product refers to its group and class by them.
        group = data.addKey("RKAHVIT");
        productClass = data.addKey("SJUOMAT");
        data.addProduct(sampleProduct("1001", "TEE"));
        t.app.form<sale::SaleWindow>(*t);
        t->currentModule = '0';
        t.clock->set(kTime);
    }

    // The list rows are right only for this fixture: row 0 is "*" and its single group and class
    // stand in row 1. A further key in SetUp could move them.
    NewProductDialog& filled(const std::string& code) {
        NewProductDialog& dialog = t.app.form<NewProductDialog>(*t);
        dialog.code = code;
        dialog.TNIMI1.setText("KAHVI TUMMA");
        dialog.lstTry.setListIndex(1);  // KAHVIT after "*"
        dialog.lstTlu.setListIndex(1);  // JUOMAT
        dialog.yks.setText("PKT");
        dialog.alv.setText("14");
        dialog.txtMyh.setText("5.95");
        dialog.txtOsh.setText("3.1");
        dialog.txtHal.setText("1");
        return dialog;
    }
    std::string file(const std::string& name) { return readBytes(t.folder->file(name)); }

    TestTill t;
    ProductDataSet data{t};
    int32_t group = 0;
    int32_t productClass = 0;
};

TEST_F(QuickCreation, WritesTheEventTheProductAndItsIndexEntry) {
    // With no goods receipt behind it, the product's supplier is expected to be the key "*", and
    // the product must hold this record's number.
    const int32_t supplierHeader = data.addKey("H*");
    // Taken before the save, so that only what the save adds is compared, whatever the fixture has
    // already written.
    const std::string journalBefore = file("DALMO.004");
    filled("KV-123456").confirmNewProduct();

    const std::string journal = file("DALMO.004");
    ASSERT_EQ(journal.size(), journalBefore.size() + core::LogRecord::kSize);
    // Records are numbered from 1, so the number of the last one equals the count: with the file
    // four records long, the event is number 4.
    const auto eventNumber = static_cast<int32_t>(journal.size() / core::LogRecord::kSize);
    core::LogRecord event;
    event.setType(core::LogRecordType::ItemCreated);
    event.voucherNumber = "000000";
    event.lineNumber = "000";
    event.eventTime = kTime;
    event.storeId = "01";
    event.tillId = "01";
    event.userCode = "SYS";
    event.itemCode = "KV-123456";
    EXPECT_EQ(journal.substr(journalBefore.size()), bytesOf(event));

    ProductRecord expected;
    expected.code = "KV-123456";
    expected.name = "KAHVI TUMMA";
    expected.unit = "PKT";
    expected.groupKeyRecord = group;
    expected.classKeyRecord = productClass;
    expected.alertLimit = 1;
    // The typed 5.95 in 1/10,000. The average price 3.1 becomes 31,000 in the same way.
    expected.salesPrice = Currency::fromRaw(59'500);
    expected.vatPercent = 14;
    expected.averagePrice = Currency::fromRaw(31'000);
    expected.stockMode = "E";
    expected.supplierKeyRecord = supplierHeader;
    expected.inventoryDate = kTime;
    expected.validFrom = kTime;
    expected.lastTouchedAt = kTime;
    expected.storeId = "01";
    expected.recordedBy = "SYS";
    // Ties the product to the event just written, so the two must agree on its number.
    expected.lastLogRecord = eventNumber;
    expected.inventoryIntervalDays = 365;
    const std::string items = file("DALMO.002");
    ASSERT_EQ(items.size(), 2 * ProductRecord::kSize);
    // Skips the record of "1001" and compares the second one whole, padding included. A field not
    // set above must therefore hold its default value in the file too.
    EXPECT_EQ(items.substr(ProductRecord::kSize), bytesOf(expected));

    const auto index = recordsOf<core::IndexEntryRecord>(file("DALMO.001"));
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[1].key.trimmed(), "KV-123456");
    // Counted from 1, as the event number is: "1001" is record 1.
    EXPECT_EQ(index[1].recordNumber, 2);
    // A code longer than any before raises the length that the code fields accept.
    const auto control = recordsOf<core::ControlRecord>(file("DALMO.000"));
    // "KV-123456" has nine characters, "1001" only four.
    EXPECT_EQ(control.at(0).longestCodeLength, 9);
    EXPECT_EQ(t->products.newProductDialogResult, "");
    EXPECT_TRUE(t.boxes.shown().empty());
}

// A save killed at any change, clean or torn, leaves after the next start the product with its
// event, index entry and code length, or nothing of it.
TEST_F(QuickCreation, IsSavedWholeOrNotAtAll) {
    filled("KV-123456");
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            t.app.form<NewProductDialog>(*t).confirmNewProduct();
        },
        [&] { return testing_support::freshStartIsQuiet(t); }, testing_support::isDataSetFile);
    // Guards against an empty success: with hardly any changes to stop at, a count of no broken
    // saves would prove little.
    EXPECT_GT(table.points, 5);
    EXPECT_EQ(table.broken, 0) << table.describe();
    std::printf("product save: %s\n", table.describe().c_str());
}

// Refuses a code that is taken and two with control characters, and checks for each that the files
// are unchanged, that one message is shown and what the caller is told.
TEST_F(QuickCreation, ACodeInUseOrWithControlCharactersMakesNothing) {
    struct Case {
        std::string code;
        std::string prompt;
        // Stays empty for the code in use, since the caller goes on with the product that holds
        // it. A code that cannot be stored ends as a cancel, "X".
        const char* result;
    };
    const std::vector<Case> cases = {
        {"1001", numberedPrompt(130), ""},
        {"10\t01",
         "Tuotekoodissa on ohjausmerkkejä, joita koodiin ei voi tallentaa. "
         "Uutta tuotetta ei perustettu."_w,
         "X"},
        {std::string(10, '\x01') + "SYS",
         "Tuotekoodissa on ohjausmerkkejä, joita koodiin ei voi "
         "tallentaa. Uutta tuotetta ei perustettu."_w,
         "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The messages and the result are cleared for each case, so that none passes on what the
        // one before it left.
        t.boxes.clear();
        t->products.newProductDialogResult = "";
        // Joined into one text and compared with the same files after the attempt, so a single
        // byte written to any of them fails the case.
        const std::string before = file("DALMO.001") + file("DALMO.002") + file("DALMO.004") +
                                   file("DALMO.005") + file("DALMO.006");
        filled(c.code).confirmNewProduct();

        EXPECT_EQ(file("DALMO.001") + file("DALMO.002") + file("DALMO.004") + file("DALMO.005") +
                      file("DALMO.006"),
                  before);
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].prompt, c.prompt);
        EXPECT_EQ(t->products.newProductDialogResult, c.result);
        // The caller shows the product that holds the code.
        if (c.code == "1001") {
            EXPECT_EQ(t->currentProduct.name.trimmed(), "TEE");
        }
        // The dialog's values are kept for the next code all the same.
        EXPECT_EQ(file("tuote.tmp").substr(0, 13), "KAHVI TUMMA\r\n");
        // Removed so that the next case has to write the file itself.
        std::remove(t.folder->file("tuote.tmp").c_str());
    }
}

}  // namespace
}  // namespace products
