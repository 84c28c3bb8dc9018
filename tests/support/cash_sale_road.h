#pragma once
// The road of a whole cash sale as both window back-ends drive it: a till whose receipt printer
// and cash drawer are a device file and whose customer display is a pseudo-terminal, a counted
// product written into the data set, and what the sale leaves behind read back from the files.
// Header-only: the test support library does not link the program.
//
//     CashSaleRoad road(till, folder);      // before the start: the settings
//     ... start, log in ...
//     road.addCountedProduct();             // "1001" KAHVI 10.00, stock 5
//     ... sell "7001" (made at the till) and "1001", pay 50 ...
//     road.expectJournalStockAndSeries();

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "admin/settings_window.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/module_switch.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "tests/support/product_data_set.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace testing_support {

class CashSaleRoad {
  public:
    // The product made at the till through the new-product dialog, outside stock accounting, and
    // the counted one the test writes into the data set.
    static constexpr const char* kNewCode = "7001";
    static constexpr const char* kCountedCode = "1001";
    // The new product's dialog: name, group, class, unit, VAT, price and average price.
    static constexpr const char* kNewProductKeys = "tee\r\r\r\r\r3.50\r\r";
    // 3.50 + 10.00 paid with 50.00.
    static constexpr const char* kPaid = "50";
    inline static const std::string kWelcome = "  SEURAAVA ASIAKAS  *    TERVETULOA    *";

    CashSaleRoad(core::Till& till, const TempFolder& folder)
        : till_(till), printer_(till, folder.file("lpt1.prn")) {
        till.registry.set("Kuitit", "Laatikko", "027/112/000/025/250");
        till.registry.set("Kuitit", "Viive", "0");
        till.registry.set("Kuitit", "DisplayPortti", "COM2");
        till.registry.set("Laitteet", "COM2", display_.devicePath());
        // Any value but "Ei" makes unknown codes new products; "0" offers the first class.
        till.registry.set("Asiakas", "Lentotuote", "0");
    }

    void addCountedProduct() {
        appendProduct(till_, sampleProduct(kCountedCode, "KAHVI"));
        accountEventsBefore_ = core::loadControlRecord(till_).accountEventSeries;
    }

    products::ProductRecord product(const std::string& code) {
        const int32_t number = core::holdFoundItem(till_, core::findItemByCode(till_, code));
        EXPECT_GT(number, 0) << code;
        return till_.currentProduct;
    }

    // The two line records and the closing record of voucher 000001, the stock of the counted
    // product lowered and not the other's, the voucher series at 1 and the account events
    // advanced once.
    void expectJournalStockAndSeries() {
        const std::vector<core::LogRecord> journal =
            recordsOf<core::LogRecord>(readBytes(till_.dataFolder + "DALMO.004"));
        std::vector<core::LogRecord> voucher;
        std::vector<int32_t> numbers;
        for (std::size_t n = 0; n < journal.size(); ++n) {
            if (journal[n].voucherNumber.str() != "000001") continue;
            voucher.push_back(journal[n]);
            numbers.push_back(static_cast<int32_t>(n + 1));
        }
        ASSERT_EQ(voucher.size(), 3u);
        const products::ProductRecord made = product(kNewCode);
        const products::ProductRecord counted = product(kCountedCode);

        EXPECT_EQ(voucher[0].recordType.str(), "m");
        EXPECT_EQ(voucher[0].itemCode.trimmed(), kNewCode);
        EXPECT_EQ(voucher[0].amount2, platform::Currency::fromRaw(35'000));
        EXPECT_EQ(voucher[0].amount3, platform::Currency::fromUnits(1));
        EXPECT_EQ(voucher[0].lineNumber.str(), "001");
        EXPECT_EQ(made.lastLogRecord, numbers[0]);
        // The line chains to the product's creation event.
        ASSERT_GT(voucher[0].productChainLink, 0);
        EXPECT_EQ(journal.at(voucher[0].productChainLink - 1).itemCode.trimmed(), kNewCode);

        EXPECT_EQ(voucher[1].recordType.str(), "M");
        EXPECT_EQ(voucher[1].itemCode.trimmed(), kCountedCode);
        EXPECT_EQ(voucher[1].amount2, platform::Currency::fromUnits(10));
        EXPECT_EQ(voucher[1].amount3, platform::Currency::fromUnits(1));
        EXPECT_EQ(voucher[1].amount4, platform::Currency::fromUnits(5));
        EXPECT_EQ(voucher[1].lineNumber.str(), "002");
        EXPECT_EQ(voucher[1].productChainLink, 0);
        EXPECT_EQ(counted.lastLogRecord, numbers[1]);

        EXPECT_EQ(voucher[2].recordType.str(), "A");
        EXPECT_EQ(voucher[2].lineNumber.str(), "003");
        EXPECT_EQ(voucher[2].amount2, platform::Currency::fromRaw(135'000));
        EXPECT_EQ(voucher[2].amount5, platform::Currency::fromUnits(50));

        EXPECT_EQ(counted.stockQuantity, platform::Currency::fromUnits(4));
        EXPECT_EQ(made.stockQuantity, platform::Currency{});
        EXPECT_EQ(core::advanceNumberSeries(till_, 1, 0), 1);
        EXPECT_EQ(core::loadControlRecord(till_).accountEventSeries, accountEventsBefore_ + 1);
    }

    // The drawer kicked first, then the receipt, each of its lines ended by CR LF, with the
    // shop's header, the two lines, the totals, the VAT, the end text and the voucher line.
    void expectKickThenReceipt() {
        expectKickThenReceipt(printer_.bytes().substr(printedBeforeSale_));
    }
    // What the printer has received so far (the login's user-log slip) is not the sale's.
    void setSaleStart() { printedBeforeSale_ = printer_.bytes().size(); }
    // The same of the bytes that the printer received by another route (a print queue).
    void expectKickThenReceipt(const std::string& bytes) {
        ASSERT_TRUE(bytes.starts_with(kKick)) << bytes;
        const std::vector<std::vector<std::string>> texts = ReceiptDevice::textsOf(bytes);
        ASSERT_FALSE(texts.empty());
        std::vector<std::string> receipt = texts.front();
        ASSERT_FALSE(receipt.empty());
        receipt.front() = receipt.front().substr(kKick.size());
        const auto at = [&](const std::string& text) {
            for (std::size_t n = 0; n < receipt.size(); ++n) {
                if (receipt[n].find(text) != std::string::npos) return static_cast<long>(n);
            }
            ADD_FAILURE() << "no \"" << text << "\" on the receipt";
            return -1L;
        };
        std::string all;
        for (const std::string& line : receipt) all += line + "\n";
        SCOPED_TRACE(all);
        if (!platform::trim(till_.shopHeader1).empty()) {
            EXPECT_EQ(platform::trim(receipt.front()), platform::trim(till_.shopHeader1));
        }
        // In this order, each line with its amount where it has one.
        const std::vector<std::pair<std::string, std::string>> order = {
            {" TEE", ""},
            {" KAHVI", ""},
            {" Yhteens\xE4", "13.50"},
            {" Maksettu  ", "50.00"},
            {" Takaisin  ", "36.50"},
            {" ALV-%", ""},
            {"TERVETULOA UUDELLEEN", ""},
            {" Y=", "01-000001"},
        };
        long previous = -1;
        for (const auto& [text, amount] : order) {
            const long found = at(text);
            EXPECT_GT(found, previous) << text;
            if (found >= 0) {
                EXPECT_NE(receipt[found].find(amount), std::string::npos) << text;
            }
            previous = found;
        }
        for (const std::string& line : receipt) EXPECT_LE(line.size(), 38u) << line;
        // Every line of the receipt ends in CR LF, and the printer's form feed cuts it.
        const std::string text = bytes.substr(kKick.size(), bytes.find('\x0c') - kKick.size());
        EXPECT_TRUE(text.ends_with("\r\n"));
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(receipt.size()));
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), static_cast<long>(receipt.size()));
    }

    // What the printer has received since setSaleStart.
    std::string printed() { return printer_.bytes().substr(printedBeforeSale_); }

    // Everything the customer display received since the last look.
    std::string displayed() { return display_.received(); }

  private:
    core::Till& till_;
    ReceiptDevice printer_;
    std::size_t printedBeforeSale_ = 0;
    PseudoTerminal display_;
    int32_t accountEventsBefore_ = 0;
};

// In a started till with the road's products: the sale window with the new product (made in its
// dialog on first sight) and the counted one, the focus on the paid field, whose Enter pays 50.
inline void typeTheSale(TestTill& t) {
    t.app.form<admin::SettingsWindow>(*t).Chk[0].setValue(ui::kChecked);
    core::switchModule(*t, core::kSaleJob);
    t.driver.whenModal("cdnew", [&] { t.driver.typeText(CashSaleRoad::kNewProductKeys); });
    t.driver.typeText(std::string(CashSaleRoad::kNewCode) + "\r\r");
    t.driver.typeText(std::string(CashSaleRoad::kCountedCode) + "\r\r\r");
    EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");
}

}  // namespace testing_support
