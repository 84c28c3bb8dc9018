/*
 * Drives saveProductFromForm through the product window: a test types into the fields, saves
 * inside a write-mode bracket and reads the data files back from disk. Expected records are built
 * by hand and mostly compared byte for byte, so a field changed by mistake shows up too. The
 * fixture stores one product in known keys and sets the clock to a fixed time, which the save
 * stamps into records and events. The tests go from changes written in place through versions, new
 * products and inventory lines to refused saves, other callers and a save cut off midway.
 */
#include "products/product_save.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/item_index.h"
#include "core/key_record.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "devices/devices_state.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "products/serial_number_dialogs.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using namespace platform::literals;
using core::LogRecord;
using core::LogRecordType;
using platform::Currency;
using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::sampleProduct;

// The quarter is exact in binary, so stored times can be compared byte for byte.
constexpr double kSaveTime = 45'600.25;

Currency units(int64_t n) {
    return Currency::fromUnits(n);
}

// The product window over a data set with the groups G1 and G2, the class C1 and the product
// "1001" in G1 and C1 (stock 5 at 6.00, price 10.00), found and shown as the code field shows it.
class ProductSave : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::writeNumberedMessages(*t);
        t->app = &t.app;
        // The two-argument save takes its caller letter from here; "1" is the product window
        // itself, which gets the event log and the focus in the code field.
        t->currentModule = '1';
        t->signIn.sellerName = "MAIJA MYYJÄ"_w;
        t.clock->set(kSaveTime);
        // The keys come before the product because the product stores their record numbers. "H*"
        // is the supplier a new product gets when the form names none.
        supplierHeader = data.addKey("H*");
        g1 = data.addKey("RG1");
        g2 = data.addKey("RG2");
        c1 = data.addKey("SC1");
        ProductRecord coffee = sampleProduct("1001", "KAHVI");
        coffee.groupKeyRecord = g1;
        coffee.classKeyRecord = c1;
        // With an empty journal chain, the first event of this product must carry link 0.
        coffee.lastLogRecord = 0;
        // Kept as it was before any save; the tests derive their expected records from this copy.
        stored = coffee;
        w().show();
        shown(coffee);
    }

    ProductWindow& w() { return t.app.form<ProductWindow>(*t); }
    // The product added and shown in the window.
    void shown(const ProductRecord& product) {
        data.addAndFind(product);
        w().showFoundItem(*t);
    }
    // A product typed in for a code not in the register.
    void typedNew(const std::string& code, const std::string& stock, const std::string& average) {
        w().Tkoodi1.setText(code);
        w().TNIMI1.setText("UUSI TUOTE");
        w().mpanot.setText("");
        // In the order of tryh: group, class, sales price, unit, VAT percent, average price,
        // stock, alert limit, a field the save does not read into the record, second price. The
        // blanks for average price and stock are filled just below.
        const char* fields[] = {"G1", "C1", "2.50", "KPL", "24", "", "", "1", "", "0.00"};
        for (int n = 0; n <= kSecondPriceField; ++n) w().tryh[n].setText(fields[n]);
        w().tryh[kAveragePriceField].setText(average);
        w().tryh[kStockField].setText(stock);
        // The interval is a member of the window and not one of its texts, so it is set apart from
        // them.
        w().inventoryIntervalDays = 365;
        // The save builds a new record on top of the current product. Zeros here keep the product
        // shown earlier from lending it values the form does not set, such as expected goods.
        t->currentProduct = ProductRecord{};
    }
    // Without the bracket saveProductFromForm throws. The commit comes before the return, so the
    // files can be read as soon as this is back, and work put off until after the commit has been
    // released.
    ProductSaveOutcome save() {
        core::WriteModeScope bracket(*t);
        const ProductSaveOutcome outcome = saveProductFromForm(*t, w());
        bracket.commit();
        return outcome;
    }
    std::string file(const std::string& name) { return readBytes(t.folder->file(name)); }
    std::vector<LogRecord> journal() { return recordsOf<LogRecord>(file("DALMO.004")); }
    std::vector<ProductRecord> items() { return recordsOf<ProductRecord>(file("DALMO.002")); }
    std::vector<ProductRecord> versions() { return recordsOf<ProductRecord>(file("DALMO.003")); }
    // Record numbers start at 1.
    core::KeyRecord key(int32_t number) {
        return recordsOf<core::KeyRecord>(file("DALMO.005")).at(number - 1);
    }
    // A register event of this save as the journal must hold it.
    LogRecord event(LogRecordType type, const std::string& code, int32_t link) {
        // The amounts stay zero: an event of the register carries no voucher number of its own and
        // no figures.
        LogRecord record;
        record.setType(type);
        record.voucherNumber = "000000";
        record.lineNumber = "000";
        record.eventTime = kSaveTime;
        record.storeId = "01";
        record.tillId = "01";
        record.userCode = t->signIn.sellerCode;
        record.itemCode = code;
        record.productChainLink = link;
        return record;
    }
    LogRecord inventoryLine(const std::string& code, const std::string& voucher, int32_t link,
                            Currency stock, Currency average, Currency oldStock,
                            Currency oldAverage) {
        LogRecord record = event(LogRecordType::InventoryLine, code, link);
        record.voucherNumber = voucher;
        // The change in stock value. From 5 at 6.00 to 8 at 6.00 it is 48.00 - 30.00 = 18.00.
        record.amount1 = stock * average - oldStock * oldAverage;
        record.amount2 = average;
        record.amount3 = stock;
        record.amount4 = oldStock;
        record.amount5 = oldAverage;
        return record;
    }
    // The stored product as a save writes it back with no other change.
    ProductRecord touched(ProductRecord product) {
        // A save from the product window moves the inventory date even when stock and average
        // price stay the same; an import would leave it.
        product.inventoryDate = kSaveTime;
        product.lastTouchedAt = kSaveTime;
        product.storeId = "01";
        product.recordedBy = t->signIn.sellerCode;
        return product;
    }
    std::vector<std::string> receipt() {
        std::vector<std::string> lines;
        for (int n = 0; n < w().tuolista.listCount(); ++n) lines.push_back(w().tuolista.list(n));
        return lines;
    }

    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
    ProductRecord stored;
    int32_t supplierHeader = 0;
    int32_t g1 = 0;
    int32_t g2 = 0;
    int32_t c1 = 0;
};

// Notes are not among the fields whose change opens a version, and stock and average price are as
// stored. So there is no "V" event, no archived record and no inventory line, and the receipt
// stays empty.
TEST_F(ProductSave, NotesAloneAreWrittenInPlaceWithoutAnEvent) {
    const std::size_t events = journal().size();
    w().mpanot.setText("UUSI MUISTIINPANO");
    EXPECT_EQ(save(), ProductSaveOutcome::Saved);

    ProductRecord expected = touched(stored);
    expected.notes = "UUSI MUISTIINPANO";
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(bytesOf(items()[0]), bytesOf(expected));
    EXPECT_EQ(journal().size(), events);
    EXPECT_TRUE(versions().empty());
    EXPECT_TRUE(w().tuolista.listCount() == 0);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi1");
}

TEST_F(ProductSave, ANewPriceOpensAVersionAndAPriceAndStockAlsoCountTheStock) {
    w().tryh[kSalesPriceField].setText("12.00");
    save();
    const std::vector<LogRecord> events = journal();
    // Journal records are numbered from 1, so the size of the journal is the number of its last
    // event.
    const auto v = static_cast<int32_t>(events.size());
    EXPECT_EQ(bytesOf(events.back()), bytesOf(event(LogRecordType::ItemChanged, "1001", 0)));
    ASSERT_EQ(versions().size(), 1u);
    // The archived version keeps the old price, store and seller; its inventory date tells when it
    // was replaced.
    ProductRecord archived = stored;
    archived.inventoryDate = kSaveTime;
    archived.lastTouchedAt = kSaveTime;
    EXPECT_EQ(bytesOf(versions()[0]), bytesOf(archived));
    ProductRecord current = touched(stored);
    current.salesPrice = units(12);
    current.previousVersion = 1;
    current.validFrom = kSaveTime;
    current.lastLogRecord = v;
    EXPECT_EQ(bytesOf(items()[0]), bytesOf(current));

    // Price and stock together: "V", then "I" linked to it, which becomes the product's latest.
    w().tryh[kSalesPriceField].setText("13.00");
    w().tryh[kStockField].setText("8");
    save();
    const std::vector<LogRecord> after = journal();
    ASSERT_EQ(after.size(), events.size() + 2);
    // Two events were added, so the "V" has the last number but one, at index v2 - 1, and the "I"
    // has number v2 + 1.
    const auto v2 = static_cast<int32_t>(after.size()) - 1;
    EXPECT_EQ(after[v2 - 1].type(), LogRecordType::ItemChanged);
    EXPECT_EQ(after[v2 - 1].productChainLink, v);
    EXPECT_EQ(bytesOf(after.back()),
              bytesOf(inventoryLine("1001", "000001", v2, units(8), units(6), units(5), units(6))));
    EXPECT_EQ(items()[0].lastLogRecord, v2 + 1);
    EXPECT_EQ(items()[0].previousVersion, 2);
    // Advancing the series by 0 reads it without using a number: one inventory voucher has been
    // taken, although there were two saves.
    EXPECT_EQ(core::advanceNumberSeries(*t, 3, 0), 1);
}

TEST_F(ProductSave, ANewProductWithStockIsCreatedAndCounted) {
    const std::size_t before = journal().size();
    typedNew("2002", "5", "2.00");
    save();
    const std::vector<LogRecord> events = journal();
    ASSERT_EQ(events.size(), before + 2);
    // The "P" event takes the next journal number and starts the chain with link 0. The inventory
    // line links to it and becomes the product's latest event, p + 1.
    const auto p = static_cast<int32_t>(before) + 1;
    EXPECT_EQ(bytesOf(events[p - 1]), bytesOf(event(LogRecordType::ItemCreated, "2002", 0)));
    const LogRecord count =
        inventoryLine("2002", "000001", p, units(5), units(2), Currency{}, Currency{});
    EXPECT_EQ(count.amount1, units(10));
    EXPECT_EQ(bytesOf(events.back()), bytesOf(count));

    ProductRecord expected;
    expected.code = "2002";
    expected.name = "UUSI TUOTE";
    expected.unit = "KPL";
    expected.groupKeyRecord = g1;
    expected.classKeyRecord = c1;
    expected.alertLimit = 1;
    expected.salesPrice = Currency::fromRaw(25'000);
    expected.vatPercent = 24;
    expected.stockQuantity = units(5);
    expected.averagePrice = units(2);
    expected.stockMode = "K";
    // No supplier was named, so the header key stands in.
    expected.supplierKeyRecord = supplierHeader;
    expected.inventoryDate = kSaveTime;
    expected.validFrom = kSaveTime;
    expected.lastTouchedAt = kSaveTime;
    expected.storeId = "01";
    expected.recordedBy = t->signIn.sellerCode;
    expected.lastLogRecord = p + 1;
    expected.inventoryIntervalDays = 365;
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(bytesOf(items()[1]), bytesOf(expected));
    EXPECT_EQ(core::findItemByCode(*t, "2002").recordNumber, 2);

    const std::vector<std::string> lines = receipt();
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], " ******** INVENTOINTIKUITTI ********* ");
    // The last ten lines are two for the product, old and new figures, and eight of the closing
    // block with the total, the seller and the date.
    const std::size_t first = lines.size() - 10;
    EXPECT_EQ(lines[first], " UUSI TUOTE               0      0.00");
    EXPECT_EQ(lines[first + 1], " =  2002                  5      2.00");
    EXPECT_EQ(lines[first + 3], " Yhteensä                       10.00 "_w);
    EXPECT_EQ(lines[first + 7], core::centreReceiptLine("MAIJA MYYJÄ"_w));
    EXPECT_EQ(lines.back(), " INVENTOINTITOSITE  " + core::formatDateShort(kSaveTime) + " " +
                                core::formatTime(kSaveTime) + " ");
    for (const std::string& line : lines) EXPECT_LE(line.size(), 38u) << line;

    // The next product counted takes the closing block's place, which sums both.
    typedNew("2003", "1", "0.50");
    save();
    const std::vector<std::string> both = receipt();
    // The eight closing lines are replaced and not repeated, so the receipt grows by the two
    // product lines alone and the total moves from first + 3 to first + 5. It adds 1 x 0.50 to the
    // 10.00 before.
    EXPECT_EQ(both.size(), lines.size() + 2);
    EXPECT_EQ(both[first + 2], " UUSI TUOTE               0      0.00");
    EXPECT_EQ(both[first + 5], " Yhteensä                       10.50 "_w);
    EXPECT_EQ(t->devices.inventoryVoucherTotal, Currency::fromRaw(105'000));
}

// A text with an amount of zero gives its first character as the mode: "EI LASKETA" gives "E" and
// "0" gives "0". An empty text counts as "E", and an amount other than zero gives "K".
TEST_F(ProductSave, TheStockTextDecidesTheStockModeAndWhetherItIsCounted) {
    struct Case {
        const char* stock;
        const char* mode;
        bool counted;
    };
    int code = 3000;
    for (const Case& c : {Case{"EI LASKETA", "E", false}, Case{"", "E", false},
                          Case{"0", "0", false}, Case{"12", "K", true}}) {
        const std::size_t before = journal().size();
        // A fresh code makes the product new in each round, and an average price of zero leaves
        // the stock alone to decide whether a line is booked.
        typedNew(std::to_string(++code), c.stock, "0.00");
        save();
        EXPECT_EQ(items().back().stockMode.view(), c.mode) << c.stock;
        // A new product has its "P" event in any case; the inventory line is the second.
        EXPECT_EQ(journal().size(), before + (c.counted ? 2 : 1)) << c.stock;
        EXPECT_EQ(journal().back().type(),
                  c.counted ? LogRecordType::InventoryLine : LogRecordType::ItemCreated);
    }
}

// The text is split around the "=" into unit, quantity and measure. The measure keeps its trailing
// blanks, which fill its three characters.
TEST_F(ProductSave, AUnitWithPackContentIsStoredInItsThreeFields) {
    w().tryh[kUnitField].setText("KPL = 0.5 l  ");
    save();
    const ProductRecord product = items()[0];
    EXPECT_EQ(product.unit.view(), "KPL");
    EXPECT_EQ(platform::trimRight(product.contentQuantity.view()), "0.5");
    EXPECT_EQ(product.contentUnit.view(), "l  ");
}

TEST_F(ProductSave, AGroupLeftByItsLastListedProductBecomesPassive) {
    w().tryh[kGroupField].setText("G2");
    save();
    // When the old group is checked the product is still stored in it and counts once. That is
    // below two, so G1 becomes passive.
    EXPECT_TRUE(key(g1).isPassive());
    EXPECT_FALSE(key(g2).isPassive());

    // Another listed product still in G1 keeps it active.
    ProductRecord tea = sampleProduct("1002", "TEE");
    // The first product is in G2 since the save above, so with this one and the next the group has
    // three products before one leaves.
    tea.groupKeyRecord = g2;
    data.addProduct(tea);
    ProductRecord juice = sampleProduct("1003", "MEHU");
    juice.groupKeyRecord = g2;
    shown(juice);
    w().tryh[kGroupField].setText("G1");
    save();
    EXPECT_FALSE(key(g2).isPassive());
    // G1 was passive since the first save; saving a product into it makes it active again.
    EXPECT_FALSE(key(g1).isPassive());
}

TEST_F(ProductSave, ADroppedFormReplacesTheProductsSavedOneUnderItsFileName) {
    ProductRecord slashed = sampleProduct("A/1", "OSA");
    shown(slashed);
    // The "/" of the code cannot stand in a file name and appears as "%2F". Both forms exist
    // beforehand, so the rename has to replace the older one.
    testing_support::writeBytes(t->dataFolder + "A%2F1.0IF", "uusi");
    testing_support::writeBytes(t->dataFolder + "A%2F1.0IM", "vanha");
    save();
    EXPECT_FALSE(platform::fileExists(t->dataFolder + "A%2F1.0IF"));
    EXPECT_EQ(readBytes(t->dataFolder + "A%2F1.0IM"), "uusi");
}

TEST_F(ProductSave, ACodeWithAControlCharacterIsRefusedAndNothingWritten) {
    const std::string items = file("DALMO.002");
    const std::string events = file("DALMO.004");
    // The rest of the form could be saved, which leaves the tab in the code as the reason for the
    // refusal.
    typedNew("20\t02", "5", "2.00");
    EXPECT_EQ(save(), ProductSaveOutcome::CodeRefused);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt,
              "Tuotekoodissa on ohjausmerkkejä, joita koodiin ei voi tallentaa. "
              "Tuotetta ei tallennettu."_w);
    // The code is checked before any key, record or event is written, so both files must be the
    // same byte for byte.
    EXPECT_EQ(file("DALMO.002"), items);
    EXPECT_EQ(file("DALMO.004"), events);
}

TEST_F(ProductSave, TheImportAndTheCountFilesSaveWithTheirModuleLetters) {
    // The import: the supplier is the whole caption, the inventory base date stays.
    t->currentModule = kProductImportModule;
    w().supplierCode = "TUKKU1";
    // The notes do not touch stock or average price. A change of either would set the inventory
    // date even for an import.
    w().mpanot.setText("TUONTI");
    save();
    const ProductRecord imported = items()[0];
    // The supplier did not exist in the data set; the save created its key under "H" and the name.
    EXPECT_EQ(core::keyName(*t, imported.supplierKeyRecord), "TUKKU1");
    EXPECT_EQ(imported.inventoryDate, stored.inventoryDate);

    // The count files: the stock booked, no event log and no focus.
    t->currentModule = '2';
    w().supplierCode.reset();
    // The focus is put outside the code field first, so that a save moving it would be noticed.
    w().TNIMI1.setFocus();
    w().tryh[kStockField].setText("7");
    save();
    // The stock goes from 5 to 7, which books an inventory line and with it sets the inventory
    // date.
    EXPECT_EQ(items()[0].stockQuantity, units(7));
    EXPECT_EQ(items()[0].inventoryDate, kSaveTime);
    EXPECT_EQ(t.driver.focusedName(), "TNIMI1");
}

TEST_F(ProductSave, ASerialProductPostsItsCountUnderTheVoucherItsLineTakes) {
    // This registry value, the note "IMEI" and the final "/" of the name set the product up as a
    // serial-numbered one.
    t->registry.set("Asiakas", "IMEI", "IMEI");
    testing_support::writeBytes(t->dataFolder + "1004.SER", "S1\r\n");
    ProductRecord phone = sampleProduct("1004", "PUHELIN/");
    phone.notes = "IMEI";
    phone.stockQuantity = units(1);
    phone.averagePrice = units(100);
    shown(phone);
    auto& cdser2 = t.app.form<InventorySerialDialog>(*t);
    cdser2.productCode = "1004";
    // The list is loaded before the text is replaced, so the dialog starts from S1 in stock and S2
    // is the one serial added.
    cdser2.GetList();
    cdser2.torek.setText("S1\r\nS2");
    // The count the dialog left: the stock text is unchanged, yet the serials make the line due.
    save();
    EXPECT_EQ(journal().back().type(), LogRecordType::InventoryLine);
    EXPECT_EQ(journal().back().voucherNumber.view(), "000001");
    // The serials are posted before the inventory line draws its voucher number, so their
    // reference has to foresee it: 000001 in both places.
    EXPECT_EQ(readBytes(t->dataFolder + "1004.LOG"),
              "I000001-001\t" + core::formatDateLong(kSaveTime) + "\t+\tS2\r\n");
    // Unloading waits for the commit, so that a save taken back still finds the counted serials in
    // the dialog.
    EXPECT_EQ(core::existingWindow<InventorySerialDialog>(*t)->isLoaded(), false);
}

// A save killed at any write, clean or torn, leaves after the next start the whole new version
// with its inventory line, or the product as it was.
TEST_F(ProductSave, IsSavedWholeOrNotAtAll) {
    // The price archives a version, the group makes G1 passive and the stock books an inventory
    // line, so this one save writes to the item, version, journal and key files.
    w().tryh[kSalesPriceField].setText("12.00");
    w().tryh[kGroupField].setText("G2");
    w().tryh[kStockField].setText("9");
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            save();
        },
        [&] { return testing_support::freshStartIsQuiet(t); }, testing_support::isDataSetFile);
    // Guards the test itself: with few places to stop at, finding nothing broken would prove
    // little.
    EXPECT_GT(table.points, 10);
    EXPECT_EQ(table.broken, 0) << table.describe();
    std::printf("product save: %s\n", table.describe().c_str());
}

}  // namespace
}  // namespace products
