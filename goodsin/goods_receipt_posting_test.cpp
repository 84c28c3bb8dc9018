#include "goodsin/goods_receipt_posting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/amount_format.h"
#include "core/field_value.h"
#include "core/file_table.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "devices/devices_state.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/inventory_dialog.h"
#include "goodsin/order_book_record.h"
#include "goodsin/order_books.h"
#include "goodsin/supplier_mail_file.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/serial_number_dialogs.h"
#include "tests/support/file_calls.h"
#include "tests/support/goods_code_till.h"
#include "tests/support/kill_table.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "ui/key_codes.h"

namespace goodsin {
namespace {

using namespace platform::literals;
using core::LogRecord;
using platform::Currency;
using testing_support::money;
using testing_support::numberedPrompt;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::sampleProduct;

std::string leftIn(const std::string& text, std::size_t width) {
    std::string cut = text.substr(0, width);
    cut.resize(width, ' ');
    return cut;
}

std::string rightIn(const std::string& text, std::size_t width) {
    return std::string(width - text.size(), ' ') + text;
}

// Supplier 42 (its chain ending in record 900) in front, purchase vouchers numbered up to 42, the
// clock at 05.03.2025 14:07:09 and product 1001 KAHVI with 10 in stock at 2.00.
class Posting : public testing::Test, public testing_support::GoodsCodeTill {
  protected:
    Posting() {
        t.clock->set(platform::dayNumber(2025, 3, 5) + (14 * 3600 + 7 * 60 + 9) / 86400.0);
        t->shopHeader1 = "KAUPPA";
        t->signIn.sellerName = "MATTI";
        t->signIn.sellerCode = "MAT";
        supplier = data.addKey("H42", "Tukku 42");
        setChainHead("H42", 900);
        core::enterWriteMode(*t);
        core::loadControlRecord(*t).purchaseVoucherSeries = 42;
        core::storeControlRecord(*t);
        core::leaveWriteMode(*t);
        w().akoodi2.setText("42");
        coffee = addStocked("1001", "KAHVI", "10", "2.00");
    }

    int32_t addStocked(const std::string& code, const std::string& name, const char* stock,
                       const char* average) {
        products::ProductRecord product = sampleProduct(code, name);
        product.stockQuantity = money(stock);
        product.averagePrice = money(average);
        return data.addProduct(product);
    }
    void setChainHead(const std::string& key, int32_t head) {
        core::enterWriteMode(*t);
        core::findOrCreateKeyRecord(*t, key);
        core::KeyRecord record = t->keyRecord;
        record.lastEventRecord = head;
        core::writeRecord(t->files.at(core::kKeyIndexSlot), t->lastKeyIndexPosition, record);
        core::writeRecord(t->files.at(core::kKeySlot), t->lastKeyRecordNumber, record);
        core::leaveWriteMode(*t);
    }
    // The product shown on the line, then its quantity, net price, total and the VAT per unit
    // as the line's fields leave them.
    void line(const std::string& code, const char* quantity, const char* price, const char* total,
              const char* vat = "0.6") {
        codeField();
        type(code + "\r");
        w().osto[0].setText(quantity);
        w().osto[1].setText(price);
        w().osto[2].setText(total);
        t->goodsin.line.vatPerUnit = core::amountValue(vat);
    }
    bool post() { return postGoodsReceiptLineStored(*t); }
    // Posts the line with each change of the data in turn failing, from the first, until a
    // posting goes through; `refused` checks each posting refused and opens the line again. The
    // number refused.
    int postThroughFailingChanges(const std::function<void()>& refused) {
        int failures = 0;
        for (int change = 1; change < 100; ++change) {
            SCOPED_TRACE("failing change " + std::to_string(change));
            t.boxes.clear();
            bool taken = false;
            {
                testing_support::FailingChange failing(change);
                taken = post();
            }
            if (taken) return failures;
            ++failures;
            refused();
        }
        ADD_FAILURE() << "no posting went through";
        return failures;
    }
    std::vector<LogRecord> journal() {
        return recordsOf<LogRecord>(readBytes(t->dataFolder + "DALMO.004"));
    }
    core::KeyRecord storedKey(int32_t number) {
        return recordsOf<core::KeyRecord>(readBytes(t->dataFolder + "DALMO.005"))
            .at(static_cast<std::size_t>(number - 1));
    }
    core::KeyRecord indexedKey(const std::string& key) {
        const int32_t position = core::findKeyIndexPosition(*t, key);
        return recordsOf<core::KeyRecord>(readBytes(t->dataFolder + "DALMO.006"))
            .at(static_cast<std::size_t>(position - 1));
    }
    InventoryDialog& inventory() { return t.app.form<InventoryDialog>(*t); }
    std::vector<std::string> inventoryVoucher() {
        std::vector<std::string> lines;
        for (int i = 0; i < w().ostlistb.listCount(); ++i) lines.push_back(w().ostlistb.list(i));
        return lines;
    }
    std::vector<std::string> bookRows(int32_t key) {
        const std::string path = orderBookPath(*t, key);
        std::vector<std::string> rows;
        if (!platform::fileExists(path)) return rows;
        for (const OrderBookRecord& r : recordsOf<OrderBookRecord>(readBytes(path))) {
            rows.push_back(r.itemCode.trimmed() + " " + core::formatAmount(r.quantity, 100) + "/" +
                           r.orderId.trimmed() + " " + core::formatAmount(r.price, 100));
        }
        return rows;
    }

    // The fresh start after a kill; a line that it finds not stored (the journal as long as
    // `journalBefore`) is posted again. True when the start had nothing to tell.
    bool restartAndPostAgain(std::size_t journalBefore, const std::function<void()>& prepare,
                             const std::function<void()>& postLine) {
        t->files.closeAll();
        core::manageDataFiles(*t, 0);
        core::checkDatabaseAtStart(*t);
        const bool quiet = t.boxes.shown().empty();
        t->files.closeAll();
        if (readBytes(t->dataFolder + "DALMO.004").size() == journalBefore) {
            prepare();
            postLine();
            t->files.closeAll();
        }
        return quiet;
    }

    // Five coffees onto ten, from a supplier whose memo names a mail address: a line that leaves
    // a label job (with a label folder set) and a mail line after its commit.
    void prepareMailedLine() {
        t->files.closeAll();
        t.boxes.clear();
        t->goodsin = GoodsInState{};
        t->devices.inventoryVoucherTotal = Currency();
        t->currentProduct = sampleProduct("1001", "KAHVI");
        w().ostlista.clear();
        w().ostlistb.clear();
        w().akoodi2.setText("42");
        t->goodsin.supplierLinePosted = false;
        w().torek[1].setText("MAILTO:ostot@tukku.fi");
        w().Tkoodi2.setText("1001");
        w().TNIMI2.setText("KAHVI");
        w().mpanot.setText("");
        w().showSalesPrice("10.00");
        t->goodsin.line.stockFound = core::amountValue("10");
        w().showStockCounted(core::amountValue("10"));
        w().osto[0].setText("5");
        w().osto[1].setText("2.50");
        w().osto[2].setText("12.50");
        t->goodsin.line.vatPerUnit = core::amountValue("0.6");
    }
    void postMailedLine() {
        core::manageDataFiles(*t, 0);
        ASSERT_TRUE(postGoodsReceiptLineStored(*t));
        ASSERT_TRUE(t.boxes.shown().empty());
    }
    // The data folder and the posting state put back as kept, the coffee line typed again.
    // The voucher's lists in the window and the inventory part's running total, which the print
    // owed since the lines were stored takes into its mark.
    struct VoucherLists {
        std::vector<std::string> voucher;
        std::vector<std::string> inventory;
        Currency inventoryTotal;
    };
    VoucherLists voucherLists() {
        VoucherLists lists{{}, {}, t->devices.inventoryVoucherTotal};
        for (int row = 0; row < w().ostlista.listCount(); ++row)
            lists.voucher.push_back(w().ostlista.list(row));
        for (int row = 0; row < w().ostlistb.listCount(); ++row)
            lists.inventory.push_back(w().ostlistb.list(row));
        return lists;
    }

    // The folder, the voucher's state and its lists back as they were.
    void lineAgainOn(const testing_support::FolderBytes& files, const GoodsInState& state,
                     const VoucherLists& lists) {
        t->files.closeAll();
        testing_support::restoreFolder(t.folder->path(), files);
        core::manageDataFiles(*t, 0);
        t->goodsin = state;
        w().ostlista.clear();
        for (const std::string& row : lists.voucher) w().ostlista.addItem(row);
        w().ostlistb.clear();
        for (const std::string& row : lists.inventory) w().ostlistb.addItem(row);
        t->devices.inventoryVoucherTotal = lists.inventoryTotal;
        line("1001", "5", "2.50", "12.50");
        w().showStockCounted(core::amountValue("16"));
        t.boxes.clear();
    }

    int32_t supplier = 0;
    int32_t coffee = 0;
};

TEST_F(Posting, OutsideTheBracketItThrowsAndWritesNothing) {
    line("1001", "5", "2.50", "12.50");
    const std::size_t before = journal().size();
    EXPECT_THROW(postGoodsReceiptLine(*t), std::logic_error);
    EXPECT_EQ(journal().size(), before);
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 0);
}

// The worked line: 5 at 2.50 onto 10 at 2.00.
TEST_F(Posting, ALineBooksThePurchaseTheProductAndTheSupplier) {
    line("1001", "5", "2.50", "12.50");
    const std::size_t before = journal().size();
    ASSERT_TRUE(post());
    const auto records = journal();
    ASSERT_EQ(records.size(), before + 1);
    const LogRecord& h = records.back();
    const auto number = static_cast<int32_t>(records.size());
    EXPECT_EQ(h.recordType.str(), "H");
    EXPECT_EQ(h.voucherNumber.str(), "000043");
    EXPECT_EQ(h.lineNumber.str(), "001");
    EXPECT_EQ(h.eventTime, t.clock->now());
    EXPECT_EQ(h.storeId.str() + h.tillId.str() + h.userCode.str(), "0101MAT");
    EXPECT_EQ(h.keyRecordNumber, supplier);
    EXPECT_EQ(h.itemCode.trimmed(), "1001");
    EXPECT_EQ(h.amount1, money("12.55"));
    EXPECT_EQ(h.amount2, money("2.50"));
    EXPECT_EQ(h.amount3, money("5"));
    EXPECT_EQ(h.amount4, money("10"));
    EXPECT_EQ(h.amount5, money("2.00"));
    EXPECT_EQ(h.attribute, -1);
    EXPECT_EQ(h.productChainLink, 0);
    EXPECT_TRUE(h.documentText.isBlank());
    EXPECT_EQ(h.accountEventKind, 0);
    EXPECT_EQ(h.link, 1550);
    EXPECT_EQ(h.extra, 900);

    const products::ProductRecord product = data.storedProduct(coffee);
    EXPECT_EQ(product.stockQuantity, money("15"));
    // 32.50 / 15 = 2.1666...
    EXPECT_EQ(product.averagePrice, money("2.17"));
    EXPECT_EQ(product.supplierKeyRecord, supplier);
    EXPECT_EQ(product.lastLogRecord, number);
    EXPECT_EQ(product.lastTouchedAt, t.clock->now());
    EXPECT_EQ(storedKey(supplier).lastEventRecord, number);
    EXPECT_EQ(testing_support::bytesOf(indexedKey("H42")),
              testing_support::bytesOf(storedKey(supplier)));
    EXPECT_EQ(t->goodsin.goodsReceiptTotal, money("12.50"));
    EXPECT_EQ(t->goodsin.goodsReceiptValue, money("15.50"));
    // No correction of the stock: no inventory voucher.
    EXPECT_EQ(t->goodsin.inventoryLineCount, 0);
    EXPECT_TRUE(inventoryVoucher().empty());

    // The line is emptied for the next product.
    EXPECT_TRUE(t->goodsin.supplierLinePosted);
    EXPECT_EQ(w().Tkoodi2.text(), "");
    EXPECT_EQ(focused(), "Tkoodi2");
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(w().osto[i].text(), "") << i;
}

TEST_F(Posting, CashNotesTheHeaderSupplierAndAUnitPriceInCents) {
    struct Case {
        const char* supplierCode;
        std::string notes;
        const char* quantity;
        const char* total;
        int16_t attribute;
        const char* unitPrice;
        const char* netTotal;
        const char* key;
    };
    const Case cases[] = {
        {"42", "Maksu käteinen"_w, "5", "12.50", 1, "2.50", "12.50", "H42"},
        {"*", "", "3", "10.00", -1, "3.33", "9.99", "H*"},
        // A new supplier gets its key.
        {"777", "", "2", "0.01", -1, "0.01", "0.02", "H777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supplierCode);
        t->goodsin = GoodsInState{};
        t->devices.inventoryVoucherTotal = Currency();
        w().akoodi2.setText(c.supplierCode);
        w().torek[1].setText(c.notes);
        line("1001", c.quantity, "1.00", c.total);
        ASSERT_TRUE(post());
        const LogRecord h = journal().back();
        EXPECT_EQ(h.attribute, c.attribute);
        EXPECT_EQ(h.amount2, money(c.unitPrice));
        EXPECT_EQ(t->goodsin.goodsReceiptTotal, money(c.netTotal));
        EXPECT_EQ(h.keyRecordNumber, core::findOrCreateKeyRecord(*t, c.key));
    }
}

// Each correction of the stock is an "I" record of its own number, written before the purchase.
TEST_F(Posting, CorrectionsOfTheStockAreInventoryRecordsBeforeThePurchase) {
    struct Case {
        const char* name;
        const char* stock;
        const char* average;
        const char* quantity;
        const char* total;
        // The "I" record: amount1..amount5; the product after the posting.
        std::vector<const char*> inventory;
        const char* stockAfter;
        const char* averageAfter;
        const char* purchaseAmount1;  // nullptr: no "H"
    };
    const Case cases[] = {
        {"sold below zero, bought to zero",
         "-5",
         "2.00",
         "5",
         "15.00",
         {"-5.00", "3.00", "-5", "-5", "2.00"},
         "0",
         "3.00",
         "15.00"},
        {"stock without an average price",
         "4",
         "0",
         "6",
         "15.00",
         {"10.00", "2.50", "4", "4", "0"},
         "10",
         "2.50",
         "15.00"},
    };
    int32_t inventoryNumber = core::loadControlRecord(*t).inventoryVoucherSeries;
    int lineNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string code = std::string("I") + std::to_string(++lineNumber);
        const int32_t product = addStocked(code, "TUOTE", c.stock, c.average);
        line(code, c.quantity, "1.00", c.total);
        const std::size_t before = journal().size();
        ASSERT_TRUE(post());
        const auto records = journal();
        ASSERT_EQ(records.size(), before + 2);
        const LogRecord& i = records[before];
        const LogRecord& h = records[before + 1];
        EXPECT_EQ(i.recordType.str(), "I");
        EXPECT_EQ(std::stoi(i.voucherNumber.str()), ++inventoryNumber);
        EXPECT_EQ(i.lineNumber.str(), "00" + std::to_string(lineNumber));
        EXPECT_EQ(i.keyRecordNumber, 0);
        EXPECT_EQ(i.attribute, 0);
        EXPECT_TRUE(i.documentText.isBlank());
        EXPECT_EQ(i.accountEventKind, 0);
        EXPECT_EQ(i.link, 0);
        EXPECT_EQ(i.extra, 0);
        const std::vector<Currency> amounts = {i.amount1, i.amount2, i.amount3, i.amount4,
                                               i.amount5};
        for (std::size_t n = 0; n < amounts.size(); ++n) {
            EXPECT_EQ(amounts[n], money(c.inventory[n])) << "amount" << n + 1;
        }
        EXPECT_EQ(h.recordType.str(), "H");
        EXPECT_EQ(h.productChainLink, static_cast<int32_t>(before + 1));
        EXPECT_EQ(h.amount1, money(c.purchaseAmount1));
        const products::ProductRecord stored = data.storedProduct(product);
        EXPECT_EQ(stored.stockQuantity, money(c.stockAfter));
        EXPECT_EQ(stored.averagePrice, money(c.averageAfter));
        EXPECT_EQ(stored.stockMode.str(), "0");
        EXPECT_EQ(stored.inventoryDate, t.clock->now());
    }
    EXPECT_EQ(core::loadControlRecord(*t).inventoryVoucherSeries, inventoryNumber);
    EXPECT_EQ(t->goodsin.inventoryLineCount, 2);
    EXPECT_EQ(t->devices.inventoryVoucherTotal, money("5.00"));
}

TEST_F(Posting, TheInventoryDialogsMonthAloneIsAnInventoryOfTheSameStock) {
    line("1001", "0", "2.00", "0.00");
    t->goodsin.line.nextInventory = "2026-01";
    t->goodsin.line.inventoryIntervalDays = 300;
    const std::size_t before = journal().size();
    ASSERT_TRUE(post());
    const auto records = journal();
    // Nothing received: no "H".
    ASSERT_EQ(records.size(), before + 1);
    const LogRecord& i = records.back();
    EXPECT_EQ(i.recordType.str(), "I");
    EXPECT_EQ(i.amount1, Currency());
    EXPECT_EQ(i.amount2, money("2.00"));
    EXPECT_EQ(i.amount3, money("10"));
    EXPECT_EQ(i.amount4, money("10"));
    const products::ProductRecord stored = data.storedProduct(coffee);
    EXPECT_EQ(stored.inventoryIntervalDays, 300);
    EXPECT_EQ(stored.inventoryDate, t.clock->now());
    EXPECT_EQ(stored.stockQuantity, money("10"));
    EXPECT_EQ(stored.lastLogRecord, static_cast<int32_t>(records.size()));
}

TEST_F(Posting, NothingOrGoodsReturnedChangeTheStockAsTheyShould) {
    // Nothing received: the stock and average stay, the supplier is set, a line of zeros.
    const int32_t empty = addStocked("2002", "TEE", "0", "0");
    line("2002", "0", "1.80", "0.00");
    std::size_t before = journal().size();
    ASSERT_TRUE(post());
    EXPECT_EQ(journal().size(), before);
    products::ProductRecord stored = data.storedProduct(empty);
    EXPECT_EQ(stored.stockQuantity, Currency());
    EXPECT_EQ(stored.averagePrice, money("1.80"));
    EXPECT_EQ(stored.supplierKeyRecord, supplier);
    EXPECT_EQ(voucher()[voucher().size() - 11], "          0 KPL       1.80       0.00");

    line("1001", "0", "2.50", "0.00");
    ASSERT_TRUE(post());
    stored = data.storedProduct(coffee);
    EXPECT_EQ(stored.stockQuantity, money("10"));
    EXPECT_EQ(stored.averagePrice, money("2.00"));

    // Goods returned: the stock lowered, the product's supplier kept.
    const int32_t other = data.addKey("H55");
    products::ProductRecord returned = sampleProduct("3003", "MEHU");
    returned.supplierKeyRecord = other;
    const int32_t juice = data.addProduct(returned);
    line("3003", "-2", "6.00", "-12.00");
    before = journal().size();
    ASSERT_TRUE(post());
    ASSERT_EQ(journal().size(), before + 1);
    EXPECT_EQ(journal().back().amount3, money("-2"));
    stored = data.storedProduct(juice);
    EXPECT_EQ(stored.stockQuantity, money("3"));
    EXPECT_EQ(stored.supplierKeyRecord, other);
}

// "12/AB1": the order book gets the row, the stock stays; and the row the quantity chose.
TEST_F(Posting, AnOrderLineGoesIntoTheBookNotTheStock) {
    t->registry.set("Barcode", "KelvoPath", t.folder->subfolder("tarrat"));
    w().torek[1].setText("MAILTO:ostot@tukku.fi");
    line("1001", "12/AB1", "2.50", "30.00");
    core::enterWriteMode(*t);
    updateSupplierOrderBook(*t, supplier, "1001", "10/1023", money("5"));
    core::leaveWriteMode(*t);
    t->goodsin.pendingOrderBooking = "6/1023";
    const std::size_t before = journal().size();
    ASSERT_TRUE(post());
    EXPECT_EQ(journal().size(), before);
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(bookRows(supplier), (std::vector<std::string>{"1001 6/1023 2.5", "1001 12/AB1 2.5"}));
    EXPECT_EQ(t->goodsin.pendingOrderBooking, "");
    const products::ProductRecord stored = data.storedProduct(coffee);
    EXPECT_EQ(stored.stockQuantity, money("10"));
    EXPECT_EQ(stored.averagePrice, money("2.00"));
    EXPECT_EQ(stored.supplierKeyRecord, supplier);
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 1);
    EXPECT_EQ(t->goodsin.goodsReceiptTotal, money("30.00"));
    EXPECT_EQ(voucher()[voucher().size() - 11],
              " " + leftIn("12/AB1", 15) + rightIn("2.50", 10) + rightIn("30.00", 11));
    EXPECT_TRUE(platform::listFolder(t.folder->file("tarrat/"), "*").empty());
    EXPECT_FALSE(platform::folderExists(t.folder->file("upload")));
}

TEST_F(Posting, AProductOutsideStockAccountingAsksWhetherToCountItsStock) {
    const std::string question =
        " Tämä tuote ei kuulu varastokirjanpidon piiriin. \r\n Käynnistetäänkö varastokirjanpito ? "_w;
    struct Case {
        const char* code;
        int answer;
        const char* type;
        const char* amount4;
        const char* stock;
        const char* mode;
    };
    for (const Case& c : {Case{"E1", ui::kAnswerNo, "h", "0", "0", "E"},
                          Case{"E2", ui::kAnswerYes, "H", "5", "8", "0"}}) {
        products::ProductRecord outside = sampleProduct(c.code, "PALVELU");
        outside.stockMode = "E";
        const int32_t product = data.addProduct(outside);
        line(c.code, "3", "6.00", "18.00");
        t.boxes.clear();
        t.boxes.queueAnswer(c.answer);
        ASSERT_TRUE(post());
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].prompt, question);
        EXPECT_EQ(t.boxes.shown()[0].title, " Kysymys ");
        EXPECT_EQ(t.boxes.shown()[0].style, ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2);
        const LogRecord h = journal().back();
        EXPECT_EQ(h.recordType.str(), c.type);
        EXPECT_EQ(h.amount4, money(c.amount4));
        const products::ProductRecord stored = data.storedProduct(product);
        EXPECT_EQ(stored.stockQuantity, money(c.stock));
        EXPECT_EQ(stored.stockMode.str(), c.mode);
    }
}

TEST_F(Posting, TheSerialsTypedForTheLineAreLoggedUnderItsPurchase) {
    t->registry.set("Asiakas", "IMEI", "IMEI");
    products::ProductRecord phone = sampleProduct("2001", "PUHELIN/");
    phone.notes = "IMEI-KOODIT";
    data.addProduct(phone);
    // Typed in the dialog that the quantity opens.
    t.driver.whenModal("cdser1", [&] {
        auto& serials = t.app.form<products::GoodsReceiptSerialDialog>(*t);
        serials.torek.setText("SN1\r\nSN2");
        serials.counted = {"2", products::SerialBoxExit::Down};
        serials.hide();
    });
    line("2001", "2", "100.00", "200.00");
    ASSERT_TRUE(post());
    EXPECT_EQ(readBytes(t->dataFolder + "2001.LOG"),
              "H000043-001\t05.03.2025\t+\tSN1\r\nH000043-001\t05.03.2025\t+\tSN2\r\n");
    const auto* serials = t.app.existingForm<products::GoodsReceiptSerialDialog>();
    EXPECT_TRUE(serials == nullptr || !serials->isLoaded());
}

// A code that another till purged after it was shown: nothing is written, the line stays.
TEST_F(Posting, AProductNoLongerInTheRegisterWritesNothing) {
    line("1001", "5", "2.50", "12.50");
    w().Tkoodi2.setText("PURETTU");
    w().osto[0].setText("5");
    const auto before = testing_support::folderBytes(t.folder->path());
    EXPECT_FALSE(post());
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(3)});
    EXPECT_EQ(testing_support::folderBytes(t.folder->path()), before);
    EXPECT_EQ(w().osto[0].text(), "5");
    EXPECT_EQ(platform::trim(w().Tkoodi2.text()), "PURETTU");
    EXPECT_EQ(focused(), "osto(0)");
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 0);
}

TEST_F(Posting, TheLimitsRefuseALineBeforeAnyWrite) {
    struct Case {
        const char* quantity;
        const char* total;
        int16_t message;  // 0: taken
        const char* focus;
    };
    // The limit 100: stock 10 plus the quantity, and 10 x 2.00 plus the total.
    const Case cases[] = {
        {"91", "0.00", 1, "osto(0)"},  {"-111", "0.00", 1, "osto(0)"},
        {"5", "80.01", 2, "osto(1)"},  {"5", "-120.01", 2, "osto(1)"},
        {"90", "80.00", 0, "Tkoodi2"},
    };
    core::enterWriteMode(*t);
    core::loadControlRecord(*t).maxPurchaseLineAmount = money("100");
    core::storeControlRecord(*t);
    core::leaveWriteMode(*t);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " " + c.total);
        t.boxes.clear();
        const std::size_t before = journal().size();
        line("1001", c.quantity, "1.00", c.total);
        EXPECT_EQ(post(), c.message == 0);
        EXPECT_EQ(focused(), c.focus);
        if (c.message == 0) continue;
        EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(c.message)});
        EXPECT_EQ(w().osto[5].text(), "10");
        EXPECT_EQ(journal().size(), before);
        EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 0);
    }
}

// Two lines make one voucher, its footer replaced by each; the print takes the number the lines
// carry.
TEST_F(Posting, TwoLinesMakeOneVoucherThatThePrintNumbers) {
    addStocked("2002", "TEE", "0", "0");
    line("1001", "5", "2.50", "12.50");
    ASSERT_TRUE(post());
    const std::string blank(38, ' ');
    const auto total = [](const std::string& label, const char* amount) {
        return leftIn(label, 23) + rightIn(amount, 14) + " ";
    };
    const std::vector<std::string> footer = {
        " ------------------------------------ ",
        total(" Veroton summa", "12.50"),
        total(" + arvonlisävero"_w, "3.00"),
        total(" OSTOT YHTEENSÄ"_w, "15.50"),
        "                          =========== ",
        blank,
        "          TAVARAN TOIMITTAJA          ",
        core::centreReceiptLine("42"),
        blank,
        " OST TOS 01-000043  05.03.25 14:07:09",
    };
    std::vector<std::string> expected = {
        " ************ OSTOKUITTI ************ ",
        blank,
        core::centreReceiptLine("KAUPPA"),
        blank,
        " TUOTE     HINTAERITTELY     YHTEENSÄ "_w,
        " ------------------------------------ ",
        leftIn(" 1001 KAHVI", 37) + " ",
        "          5 KPL       2.50      12.50",
    };
    std::vector<std::string> first = expected;
    first.insert(first.end(), footer.begin(), footer.end());
    EXPECT_EQ(voucher(), first);
    EXPECT_EQ(w().ostkuitti.lines(), first);

    // The second line a minute later, its name as edited on the line cut to fit.
    t.clock->advanceMs(60'000);
    line("2002", "1.5", "4.00", "6.00", "0.96");
    w().TNIMI2.setText("TEE ERIKOISLAATU PITKÄ NIMI JA LISÄÄ"_w);
    ASSERT_TRUE(post());
    expected.push_back(" 2002 TEE ERIKOISLAATU PITKÄ NIMI JA "_w + " ");
    expected.push_back("        1.5 KPL       4.00       6.00");
    const std::vector<std::string> second = voucher();
    ASSERT_EQ(second.size(), expected.size() + footer.size());
    EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + expected.size()), expected);
    EXPECT_EQ(second[expected.size() + 1], total(" Veroton summa", "18.50"));
    EXPECT_EQ(second[expected.size() + 3], total(" OSTOT YHTEENSÄ"_w, "22.94"));
    EXPECT_EQ(second.back(), " OST TOS 01-000043  05.03.25 14:08:09");
    const auto records = journal();
    EXPECT_EQ(records[records.size() - 2].lineNumber.str(), "001");
    EXPECT_EQ(records.back().lineNumber.str(), "002");

    // The first line took 43 from the series; both lines carry it, and the print keeps it.
    codeField();
    w().Tkoodi2.setText("");
    press(ui::kKeyReturn);
    EXPECT_EQ(storedControl().purchaseVoucherSeries, 43);
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 0);
    EXPECT_EQ(records.back().voucherNumber.str(), "000043");
    EXPECT_EQ(records[records.size() - 2].voucherNumber.str(), "000043");

    // The next voucher starts its totals afresh.
    w().akoodi2.setText("42");
    line("1001", "1", "2.00", "2.00");
    ASSERT_TRUE(post());
    EXPECT_EQ(t->goodsin.goodsReceiptTotal, money("2.00"));
    EXPECT_EQ(voucher().back(), " OST TOS 01-000044  05.03.25 14:08:09");
}

// Purchase vouchers open on two tills at once, and one till ended with its voucher unprinted:
// each voucher takes a number of its own from the series with its first line, and its later
// lines and its print keep it, so that no number names two tills' or two suppliers' goods.
TEST_F(Posting, EveryPurchaseVoucherHasANumberOfItsOwn) {
    // A till of its own on the same data set, its goods receipt window open on supplier 100.
    const auto startTill = [this](const std::string& id) {
        auto till = std::make_unique<testing_support::TestTill>(t, id);
        (*till)->app = &till->app;
        (*till)->currentModule = '2';
        (*till)->controlRecord = t->controlRecord;
        (*till)->storeRecord = t->storeRecord;
        (*till)->storeRecord.tillId = id;
        (*till)->signIn.sellerCode = "LII";
        till->app.form<GoodsReceiptWindow>(**till).akoodi2.setText("100");
        return till;
    };
    // A line of KAHVI as its fields stand when the user ends it.
    const auto postOn = [](core::Till& till, const char* quantity) {
        GoodsReceiptWindow& window = till.app->form<GoodsReceiptWindow>(till);
        window.Tkoodi2.setText("1001");
        window.osto[0].setText(quantity);
        window.osto[1].setText("2.00");
        window.osto[2].setText(std::to_string(std::atoi(quantity) * 2) + ".00");
        till.goodsin.line.vatPerUnit = core::amountValue("0.48");
        ASSERT_TRUE(postGoodsReceiptLineStored(till));
    };
    const std::size_t before = journal().size();
    auto second = startTill("02");
    postOn(*t, "5");
    postOn(**second, "2");
    postOn(*t, "1");
    EXPECT_EQ(voucher().back().substr(0, 18), " OST TOS 01-000043");
    second.reset();  // ended without printing its voucher
    auto again = startTill("02");
    postOn(**again, "3");
    postOn(**again, "4");

    // Till 01 prints its voucher and begins the next.
    codeField();
    w().Tkoodi2.setText("");
    press(ui::kKeyReturn);
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 0);
    EXPECT_EQ(storedControl().purchaseVoucherSeries, 45);
    w().akoodi2.setText("42");
    postOn(*t, "6");
    EXPECT_EQ(storedControl().purchaseVoucherSeries, 46);

    struct Line {
        std::string till;
        std::string voucher;
        std::string line;
        int32_t supplier;
        Currency quantity;
    };
    const int32_t supplier100 = indexedKey("H100").recordNumber;
    const std::vector<Line> expected = {
        {"01", "000043", "001", supplier, money("5")},
        {"02", "000044", "001", supplier100, money("2")},
        {"01", "000043", "002", supplier, money("1")},
        {"02", "000045", "001", supplier100, money("3")},
        {"02", "000045", "002", supplier100, money("4")},
        {"01", "000046", "001", supplier, money("6")},
    };
    const auto records = journal();
    ASSERT_EQ(records.size(), before + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const LogRecord& h = records[before + i];
        EXPECT_EQ(h.recordType.str(), "H");
        EXPECT_EQ(h.tillId.str(), expected[i].till);
        EXPECT_EQ(h.voucherNumber.str(), expected[i].voucher);
        EXPECT_EQ(h.lineNumber.str(), expected[i].line);
        EXPECT_EQ(h.keyRecordNumber, expected[i].supplier);
        EXPECT_EQ(h.amount3, expected[i].quantity);
    }
    EXPECT_NE(supplier100, supplier);
}

TEST_F(Posting, ThePickUpNoticeVoucherShowsSalesPricesUnderOneTotal) {
    t->installationVariant = "ZUZEDIZ";
    line("1001", "3", "2.00", "6.00");
    ASSERT_TRUE(post());
    const std::vector<std::string> text = voucher();
    ASSERT_GE(text.size(), 10u);
    EXPECT_EQ(text[text.size() - 9], "          3 KPL      10.00      30.00");
    EXPECT_EQ(text[text.size() - 7], " OSTOT YHTEENSÄ                 30.00 "_w);
    EXPECT_EQ(text[text.size() - 6], "                          =========== ");
    EXPECT_EQ(t->goodsin.pickupNoticeTotal, money("30.00"));
}

TEST_F(Posting, TheInventoryVoucherGrowsByEachCorrection) {
    addStocked("2002", "TEE ERIKOISLAATU PITKÄ"_w, "4", "0");
    // Counted 12 in the inventory dialog.
    line("1001", "0", "2.00", "0.00");
    w().showStockCounted(core::amountValue("12"));
    ASSERT_TRUE(post());
    const std::string blank(38, ' ');
    std::vector<std::string> expected = {
        " ******** INVENTOINTIKUITTI ********* ",
        blank,
        core::centreReceiptLine("KAUPPA"),
        blank,
        " INVENTOITU TUOTE     MÄÄRÄ     HINTA "_w,
        " ------------------------------------ ",
        " " + leftIn("KAHVI", 16) + rightIn("10", 10) + rightIn("2.00", 10),
        " =  " + leftIn("1001", 13) + rightIn("12", 10) + rightIn("2.00", 10),
    };
    const auto footer = [&](const char* total, const std::string& number) {
        return std::vector<std::string>{
            " ------------------------------------ ",
            " Yhteensä eur"_w + std::string(10, ' ') + rightIn(total, 14) + " ",
            "                           ========== ",
            blank,
            "         INVENTOINNIN KIRJASI         ",
            core::centreReceiptLine("MATTI"),
            blank,
            " INV TOS 01-" + number + "  05.03.25 14:07:09",
        };
    };
    const std::string first = journal().back().voucherNumber.str();
    std::vector<std::string> whole = expected;
    for (const std::string& l : footer("4.00", first)) whole.push_back(l);
    EXPECT_EQ(inventoryVoucher(), whole);

    line("2002", "6", "2.50", "15.00");
    ASSERT_TRUE(post());
    expected.push_back(" TEE ERIKOISLAATU" + rightIn("4", 10) + rightIn("0.00", 10));
    expected.push_back(" =  " + leftIn("2002", 13) + rightIn("4", 10) + rightIn("2.50", 10));
    whole = expected;
    const auto records = journal();
    const std::string second = records[records.size() - 2].voucherNumber.str();
    for (const std::string& l : footer("14.00", second)) whole.push_back(l);
    EXPECT_EQ(inventoryVoucher(), whole);
}

// The label job and the mail line are left for their programs once the line is stored, in the
// order of the lines.
TEST_F(Posting, TheLabelJobAndTheMailLineFollowTheStoredLine) {
    const std::string labels = t.folder->subfolder("tarrat");
    t->registry.set("Barcode", "KelvoPath", labels);
    w().torek[1].setText("MAILTO:ostot@tukku.fi");
    addStocked("2002", "TEE", "0", "0");
    core::WriteModeScope bracket(*t);
    line("1001", "5", "2.50", "12.50");
    ASSERT_TRUE(postGoodsReceiptLine(*t));
    line("2002", "2", "1.00", "2.00");
    ASSERT_TRUE(postGoodsReceiptLine(*t));
    EXPECT_TRUE(platform::listFolder(labels, "*").empty());
    EXPECT_FALSE(platform::folderExists(t.folder->file("upload")));
    bracket.commit();
    EXPECT_EQ(platform::listFolder(labels, "*").size(), 2u);
    const std::string mail = readBytes(supplierMailPath(*t, supplier));
    const std::size_t coffeeAt = mail.find("\r\n1001 ");
    const std::size_t teaAt = mail.find("\r\n2002 ");
    ASSERT_NE(coffeeAt, std::string::npos);
    ASSERT_NE(teaAt, std::string::npos);
    EXPECT_LT(coffeeAt, teaAt);
}

// A lost connection to the data folder at any write of the line: its writes are taken back, the
// voucher is as before and the line stays open to be posted again.
TEST_F(Posting, AFileErrorTakesTheLineBackAndLeavesItOpen) {
    line("1001", "5", "2.50", "12.50");
    ASSERT_TRUE(post());
    w().showStockCounted(core::amountValue("16"));
    line("1001", "5", "2.50", "12.50");
    w().showStockCounted(core::amountValue("16"));
    t->files.closeAll();
    const auto files = testing_support::folderBytes(t.folder->path());
    core::manageDataFiles(*t, 0);
    const std::vector<std::string> purchase = voucher();
    const GoodsInState state = t->goodsin;
    const int failures = postThroughFailingChanges([&] {
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_TRUE(t.boxes.shown()[0].prompt.starts_with(" Riviä ei kirjattu: "_w));
        // The seal of the voucher's owed print, written first in the user's own folder, is told
        // as that folder's.
        const std::string& prompt = t.boxes.shown()[0].prompt;
        const bool ownFolder =
            prompt.find("Kassan käyttäjän oman kansion tiedostoa "_w) != std::string::npos;
        EXPECT_TRUE(prompt.ends_with(
            ownFolder ? "\r\nRivi on yhä auki. Tarkista, että kassan käyttäjän omassa kansiossa on "
                        "tilaa ja että käyttäjä saa kirjoittaa siihen, ja yritä uudelleen."_w
                      : "\r\nRivi on yhä auki. Tarkista tietokansion yhteys ja yritä uudelleen."_w))
            << platform::toUtf8(prompt);
        EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
        EXPECT_EQ(voucher(), purchase);
        EXPECT_TRUE(inventoryVoucher().empty());
        EXPECT_EQ(t->goodsin.goodsReceiptLineCount, state.goodsReceiptLineCount);
        EXPECT_EQ(t->goodsin.goodsReceiptTotal, state.goodsReceiptTotal);
        EXPECT_TRUE(t->goodsin.supplierLinePosted);
        EXPECT_EQ(platform::trim(w().Tkoodi2.text()), "1001");
        EXPECT_EQ(w().osto[0].text(), "5");
        EXPECT_EQ(focused(), "osto(2)");
        t->files.closeAll();
        auto now = testing_support::folderBytes(t.folder->path());
        now.erase("DALMO.UND");
        auto was = files;
        was.erase("DALMO.UND");
        EXPECT_EQ(now, was);
        core::manageDataFiles(*t, 0);
        w().showStockCounted(core::amountValue("16"));
    });
    EXPECT_GT(failures, 3);
    // Posted at last, whole: an "I" and an "H".
    const auto records = journal();
    EXPECT_EQ(records[records.size() - 2].recordType.str(), "I");
    EXPECT_EQ(records.back().recordType.str(), "H");
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 2);
}

// The inventory part's running total, which the devices keep for the voucher's print, is taken
// back with a line that a lost connection left unposted, and moves once when the line is posted.
TEST_F(Posting, AFileErrorTakesTheInventoryTotalBackWithTheLine) {
    addStocked("I1", "TUOTE", "-5", "2.00");
    line("I1", "5", "1.00", "15.00");
    t->files.closeAll();
    core::manageDataFiles(*t, 0);
    const Currency before = t->devices.inventoryVoucherTotal;
    const int failures = postThroughFailingChanges([&] {
        EXPECT_EQ(t->devices.inventoryVoucherTotal, before);
        t->files.closeAll();
        core::manageDataFiles(*t, 0);
    });
    EXPECT_GT(failures, 0);
    // Posted once, whole: the total moved by the first amount of its one "I" record.
    const auto records = journal();
    ASSERT_EQ(std::count_if(records.begin(), records.end(),
                            [](const LogRecord& r) { return r.recordType.str() == "I"; }),
              1);
    const auto inventory = std::find_if(records.begin(), records.end(), [](const LogRecord& r) {
        return r.recordType.str() == "I";
    });
    EXPECT_NE(inventory->amount1, Currency());
    EXPECT_EQ(t->devices.inventoryVoucherTotal, before + inventory->amount1);
}

// A flush that fails anywhere in the posting is told as what it left: a line told as not posted
// is nowhere in the data and stays open; a line posted stays posted, whatever failed after its
// commit, and is never told as not posted.
TEST_F(Posting, AFailingFlushIsToldAsWhatItLeft) {
    line("1001", "5", "2.50", "12.50");
    ASSERT_TRUE(post());
    w().showStockCounted(core::amountValue("16"));
    t->files.closeAll();
    const auto files = testing_support::folderBytes(t.folder->path());
    core::manageDataFiles(*t, 0);
    const std::size_t journalBefore = journal().size();
    const GoodsInState state = t->goodsin;
    const VoucherLists lists = voucherLists();
    const std::string notPosted = " Riviä ei kirjattu: "_w;
    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("failing flush " + std::to_string(flush));
        ASSERT_LT(flush, 100);
        lineAgainOn(files, state, lists);
        bool taken = false;
        bool failed = false;
        {
            testing_support::FailingFlush failing(flush);
            taken = post();
            failed = failing.failed();
        }
        if (!failed) break;
        bool toldNotPosted = false;
        for (const ui::ShownBox& box : t.boxes.shown()) {
            if (box.prompt.starts_with(notPosted)) toldNotPosted = true;
        }
        EXPECT_NE(taken, toldNotPosted);
        EXPECT_EQ(journal().size(), taken ? journalBefore + 2 : journalBefore);
        EXPECT_EQ(t->goodsin.goodsReceiptLineCount, state.goodsReceiptLineCount + (taken ? 1 : 0));
    }
}

// A flush failing anywhere before the commit of a line whose supplier mail line must first make
// upload/: the line is not posted and says so, every record file is as before (the rollback
// passes over the mail file's work name, whose folder was never made) and the line stays open
// to be posted again, as it then is.
TEST_F(Posting, AFailingFlushTakesBackALineWhoseMailFileHasNoFolderYet) {
    w().torek[1].setText("MAILTO:ostot@tukku.fi");
    line("1001", "5", "2.50", "12.50");
    const std::string counted = w().vsaldo.caption();
    t->files.closeAll();
    const auto dataSet = [&] {
        auto bytes = testing_support::folderBytes(t.folder->path());
        std::erase_if(bytes, [](const auto& file) {
            return !file.first.starts_with("DALMO.") || file.first.starts_with("DALMO.KPX") ||
                   file.first == "DALMO.UND";
        });
        return bytes;
    };
    const auto before = dataSet();
    core::manageDataFiles(*t, 0);
    int failures = 0;
    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("failing flush " + std::to_string(flush));
        ASSERT_LT(flush, 100);
        std::filesystem::remove_all(t.folder->file("upload"));
        t.boxes.clear();
        bool taken = false;
        {
            const testing_support::FailingFlush failing(flush);
            taken = post();
        }
        if (taken) break;
        ++failures;
        const auto& shown = t.boxes.shown();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& box) {
            return box.prompt.starts_with(" Riviä ei kirjattu: "_w);
        }));
        t->files.closeAll();
        EXPECT_EQ(dataSet(), before);
        core::manageDataFiles(*t, 0);
        w().showStockCounted(core::amountValue(counted));
    }
    EXPECT_GT(failures, 3);
    // Posted, its mail line is there or the user was told it is not.
    const std::string mail = readBytes(supplierMailPath(*t, supplier));
    const auto& shown = t.boxes.shown();
    EXPECT_TRUE(mail.find("\r\n1001") != std::string::npos ||
                (shown.size() == 1 && shown[0].prompt.starts_with(" Toimittajan postitiedostoa "_w +
                                                                  supplierMailPath(*t, supplier))))
        << mail;
}

// A lost connection to the data folder at any one write or flush of a line, then the line
// posted again once the cause is gone when it was told as not posted: the data hold what one
// uncut posting leaves, the line stored once.
TEST_F(Posting, AfterAFailingWriteOrFlushTheNextPostingLeavesWhatAnUncutOneLeaves) {
    line("1001", "5", "2.50", "12.50");
    ASSERT_TRUE(post());
    w().showStockCounted(core::amountValue("16"));
    t->files.closeAll();
    const auto files = testing_support::folderBytes(t.folder->path());
    const GoodsInState state = t->goodsin;
    const VoucherLists lists = voucherLists();
    const std::string notPosted = " Riviä ei kirjattu: "_w;
    // The line posted with a fault armed (none without `point`) and posted again when told as not
    // posted; whether the fault was met.
    using Fault = std::function<std::function<bool()>(int point)>;
    const auto postWith = [&](const Fault& fault, std::optional<int> point) {
        lineAgainOn(files, state, lists);
        bool met = false;
        bool taken = false;
        {
            const std::function<bool()> end = point ? fault(*point) : nullptr;
            taken = post();
            if (end) met = end();
        }
        bool toldNotPosted = false;
        for (const ui::ShownBox& box : t.boxes.shown()) {
            if (box.prompt.starts_with(notPosted)) toldNotPosted = true;
            for (const char* internal : {"slot", "is not", "error", "failed", "errno"}) {
                EXPECT_EQ(box.prompt.find(internal), std::string::npos) << box.prompt;
            }
        }
        EXPECT_NE(taken, toldNotPosted);
        if (!taken) {
            t.boxes.clear();
            EXPECT_TRUE(post());
            for (const ui::ShownBox& box : t.boxes.shown()) ADD_FAILURE() << box.prompt;
        }
        EXPECT_EQ(t->goodsin.goodsReceiptLineCount, state.goodsReceiptLineCount + 1);
        t->files.closeAll();
        auto now = testing_support::folderBytes(t.folder->path());
        std::erase_if(now, [](const auto& file) { return !file.first.starts_with("DALMO."); });
        now.erase("DALMO.UND");
        return std::pair{met, now};
    };
    const auto sweep = [&](const char* name, const Fault& fault) {
        const auto uncut = postWith(fault, std::nullopt).second;
        for (int point = 1;; ++point) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(point));
            ASSERT_LT(point, 100);
            const auto [met, cut] = postWith(fault, point);
            if (!met) break;
            EXPECT_EQ(cut.size(), uncut.size());
            for (const auto& [file, bytes] : cut) EXPECT_TRUE(uncut.contains(file)) << file;
            for (const auto& [file, bytes] : uncut) {
                EXPECT_TRUE(cut.contains(file) && cut.at(file) == bytes) << file;
            }
        }
    };
    sweep("a failing write", [](int change) { return testing_support::armFailingChange(change); });
    sweep("a failing flush", [](int flush) { return testing_support::armFailingFlush(flush); });
}

// Killed or torn at any write, a line is after the restart stored whole (the records, the
// product, both key copies, the order book and the serial files) or not at all, and posted again
// it gives the files of an uncut posting.
TEST_F(Posting, ALineKilledAtAnyWriteIsStoredWholeOrNotAtAll) {
    t->registry.set("Asiakas", "IMEI", "IMEI");
    products::ProductRecord phone = sampleProduct("2001", "PUHELIN/");
    phone.notes = "IMEI-KOODIT";
    phone.stockQuantity = money("2");
    phone.averagePrice = money("100");
    data.addProduct(phone);
    core::enterWriteMode(*t);
    updateSupplierOrderBook(*t, supplier, "2001", "10/1023", money("90"));
    core::leaveWriteMode(*t);
    struct Case {
        const char* name;
        const char* supplierCode;
        const char* booking;
        const char* counted;
    };
    const Case cases[] = {
        {"a count, a new supplier and serials", "777", "", "3"},
        {"an order row's booking", "42", "6/1023", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line as the window holds it when Enter is pressed on its total.
        const auto prepare = [&] {
            t->files.closeAll();
            t.boxes.clear();
            t->goodsin = GoodsInState{};
            t->devices.inventoryVoucherTotal = Currency();
            t->goodsin.pendingOrderBooking = c.booking;
            t->currentProduct = phone;
            w().ostlista.clear();
            w().ostlistb.clear();
            w().akoodi2.setText(c.supplierCode);
            t->goodsin.supplierLinePosted = false;
            w().Tkoodi2.setText("2001");
            w().TNIMI2.setText("PUHELIN/");
            w().mpanot.setText("IMEI-KOODIT");
            w().showSalesPrice("10.00");
            t->goodsin.line.stockFound = core::amountValue("2");
            w().showStockCounted(core::amountValue(c.counted));
            w().osto[0].setText("2");
            w().osto[1].setText("90.00");
            w().osto[2].setText("180.00");
            t->goodsin.line.vatPerUnit = core::amountValue("21.6");
            auto& serials = t.app.form<products::GoodsReceiptSerialDialog>(*t);
            serials.productCode = "2001";
            serials.torek.setText("SN1\r\nSN2");
        };
        const auto post = [&] {
            core::manageDataFiles(*t, 0);
            ASSERT_TRUE(postGoodsReceiptLineStored(*t));
        };
        prepare();
        const std::size_t journalBefore = readBytes(t->dataFolder + "DALMO.004").size();
        const auto restart = [&] { return restartAndPostAgain(journalBefore, prepare, post); };
        const auto table = testing_support::killAtEveryChange(
            t.folder->path(), prepare, post, restart, [](const std::string& name) {
                return (name.starts_with("DALMO.") && !name.starts_with("DALMO.KPX")) ||
                       name.ends_with(".0TT") || name.ends_with(".SER") || name.ends_with(".LOG");
            });
        EXPECT_GT(table.points, 10);
        EXPECT_EQ(table.broken, 0) << table.describe();
        std::printf("%s: %s\n", c.name, table.describe().c_str());
        core::manageDataFiles(*t, 0);
    }
}

// The label job, the supplier's mail line and its backup follow a line killed or torn at any
// write or cut by a power cut at any flush, the work after its commit included: after the restart
// (and the line posted again when it was not stored) every file, those left for the label and
// transfer programs too, is as after an uncut posting. Without upload/ the journal notes the mail
// file's work name before its folder is made: a till dying before that, or a power cut taking the
// new folder away, leaves a name that was never made, which the start passes over.
TEST_F(Posting, TheFilesLeftForOtherProgramsFollowALineKilledAnywhere) {
    const std::string labels = t.folder->subfolder("tarrat");
    t->registry.set("Barcode", "KelvoPath", labels);
    const std::string mail = supplierMailPath(*t, supplier);
    const std::string earlier = "EUR KAUPPA  ostot@tukku.fi\r\n1001 KAHVI\r\n";
    struct Case {
        const char* name;
        const char* mailBefore;  // null: no mail file
        bool uploadFolder;
    };
    const Case cases[] = {
        {"a new mail file", nullptr, true},
        {"a new mail file and no upload folder", nullptr, false},
        {"a mail file with lines", earlier.c_str(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(t.folder->file("upload"));
        if (c.uploadFolder) t.folder->subfolder("upload");
        if (c.mailBefore != nullptr) testing_support::writeBytes(mail, c.mailBefore);
        const auto prepare = [&] {
            // A folder made by an earlier run is not one of the files the table puts back.
            if (!c.uploadFolder) std::filesystem::remove_all(t.folder->file("upload"));
            prepareMailedLine();
        };
        const auto post = [&] { postMailedLine(); };
        prepare();
        const std::size_t journalBefore = readBytes(t->dataFolder + "DALMO.004").size();
        const auto restart = [&] { return restartAndPostAgain(journalBefore, prepare, post); };
        const auto counts = [](const std::string& name) {
            return (name.starts_with("DALMO.") && !name.starts_with("DALMO.KPX")) ||
                   name.starts_with("upload/") || name.starts_with("tarrat/");
        };
        const auto killed = testing_support::killAtEveryChange(t.folder->path(), prepare, post,
                                                               restart, counts, true);
        EXPECT_GT(killed.points, 10);
        EXPECT_EQ(killed.broken, 0) << killed.describe();
        const auto cut = testing_support::powerCutAtEveryFlush(t.folder->path(), prepare, post,
                                                               restart, counts, true);
        EXPECT_GT(cut.points, 5);
        EXPECT_EQ(cut.broken, 0) << cut.describe();

        // The uncut posting itself, which the table compared with.
        prepare();
        post();
        const std::string stored = readBytes(mail);
        const std::string line = "\r\n1001          KAHVI";
        if (c.mailBefore != nullptr) {
            EXPECT_TRUE(stored.starts_with(earlier + "1001          KAHVI")) << stored;
        } else {
            EXPECT_TRUE(stored.starts_with(leftIn("EUR KAUPPA", 40) + "ostot@tukku.fi\t"))
                << stored;
            EXPECT_NE(stored.find(line), std::string::npos) << stored;
        }
        EXPECT_EQ(stored.find(line), stored.rfind(line));
        EXPECT_EQ(readBytes(supplierMailBackupPath(*t, supplier)), stored);
        EXPECT_EQ(platform::listFolder(labels, "*"),
                  std::vector<std::string>{leftIn("1001", 13) + ".kvo"});
        EXPECT_TRUE(platform::listFolder(t.folder->file("upload/"), "*~").empty());
        core::manageDataFiles(*t, 0);
    }
}

// A till whose label folder is its own, killed at any write of a line: the next till to take the
// writer lock (with folders of its own) finds the shared files as before the line or after it
// without a word, and the dying till's label job follows them at its own next start: made when the
// line was stored, never when it was not.
TEST_F(Posting, AnotherTillFinishesALineOfADeadTillAndItsLabelJobFollows) {
    const std::string labels = t.folder->subfolder("tarrat");
    t->registry.set("Barcode", "KelvoPath", labels);
    t->workFolder = t.folder->subfolder("kassa1");
    testing_support::TestTill other(t, "02");
    other->workFolder = t.folder->subfolder("kassa2");
    other->storeRecord.storeId = "01";
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(),
        [&] {
            prepareMailedLine();
            other->files.closeAll();
            other.boxes.clear();
        },
        [&] { postMailedLine(); },
        [&] {
            core::manageDataFiles(*other, 0);
            core::checkDatabaseAtStart(*other);
            other->files.closeAll();
            const bool otherQuiet = other.boxes.shown().empty();
            core::manageDataFiles(*t, 0);
            core::checkDatabaseAtStart(*t);
            t->files.closeAll();
            return otherQuiet && t.boxes.shown().empty();
        },
        [](const std::string& name) {
            if (name == "DALMO.UND" || name == "DALMO.02H" || name.ends_with("DALMO.UNK") ||
                name.starts_with("DALMO.KPX")) {
                return false;
            }
            return name.starts_with("DALMO.") || name.starts_with("upload/") ||
                   name.starts_with("tarrat/");
        },
        true);
    EXPECT_GT(table.points, 10);
    EXPECT_EQ(table.broken, 0) << table.describe();
    // The uncut line leaves its label job.
    prepareMailedLine();
    postMailedLine();
    EXPECT_EQ(platform::listFolder(labels, "*"),
              std::vector<std::string>{leftIn("1001", 13) + ".kvo"});
}

}  // namespace
}  // namespace goodsin
