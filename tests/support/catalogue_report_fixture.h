#pragma once
// Reports of the shipped catalogue run as the report window runs them: the definition of a report
// number loaded from the catalogue the build ships (its heading, journal mark and selection flags
// as they stand there), the dates the window sets, then the run. The data set is one day of a
// shop: registers with a customer, a supplier and their groups, three products, and a journal of
// goods in, an inventory, sales paid in five ways and a cash withdrawal.
//
// Header-only: it reaches the report folders, which the test support library does not link.

#include <filesystem>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/log_record.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "invoicing/invoice_document_record.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "reports/report_catalogue.h"
#include "reports/report_pick_list.h"
#include "reports/report_run.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "tests/support/journal_report.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

// Key record numbers of the data set, in the order the keys are added.
enum CatalogueKey : int32_t {
    kCatalogueCustomerHeader = 1,
    kCatalogueSupplierHeader,
    kCatalogueCustomerGroupHeader,
    kCatalogueSupplierGroupHeader,
    kCatalogueProductGroupHeader,
    kCatalogueProductClassHeader,
    kCatalogueCustomer,       // AVIRTANEN
    kCatalogueCustomerGroup,  // CKANTA
    kCatalogueSupplier,       // HTUKKU
    kCatalogueSupplierGroup,  // GTUKUT
    kCatalogueProductGroup,   // RTYÖKALUT
    kCatalogueProductClass,   // SKESÄ
    kCatalogueOtherGroup,     // RRAUTA
};

// Ways of payment of the closing records, as the journal stores them.
enum CataloguePaymentKind : int16_t {
    kCatalogueCash = 1,
    kCatalogueOther = 4,
    kCatalogueInvoice = 6,
    kCatalogueBankCard = 7,
    kCatalogueCreditCard = 8,
    kCatalogueBankCreditCard = 9,
};

// The day of the data set, 5.3.2024; the clock stands at its evening.
inline const double kCatalogueDay = platform::dayNumber(2024, 3, 5);

class CatalogueReportFixture {
  public:
    CatalogueReportFixture() {
        using namespace platform::literals;
        writeNumberedMessages(*t);
        t.hooks.switchModule = [](core::Till&, int16_t) {};
        t.clock->set(at(18, 30));
        t->storeRecord.storeId = "01";
        t->currentModule = '3';
        std::filesystem::copy_file(resourceFolder() + reports::kReportCatalogueName,
                                   t->programFolder + reports::kReportCatalogueName);
        for (const char* header : {"A*", "H*", "C*", "G*", "R*", "S*"}) data.key(header);
        data.key("AVIRTANEN", "VIRTANEN OY\r\nKAUPPATIE");
        data.key("CKANTA");
        data.key("HTUKKU", "TUKKU OY\r\nTEHDASTIE");
        data.key("GTUKUT");
        data.key("RTYÖKALUT"_w);
        data.key("SKESÄ"_w);
        data.key("RRAUTA");
        data.info(kCatalogueCustomer).groupRecordNumber = kCatalogueCustomerGroup;
        data.info(kCatalogueSupplier).groupRecordNumber = kCatalogueSupplierGroup;
        data.person("ABC", "ANNA AHO");
        data.person("DEF", "PENTTI PITKÄ"_w);
    }

    static double at(int hour, int minute) {
        return kCatalogueDay + platform::timeFraction(hour, minute, 0);
    }

    // A product of the group, class and supplier of the data set.
    products::ProductRecord& product(const std::string& code, const std::string& name,
                                     const char* price, const char* stock, const char* average) {
        products::ProductRecord& p = data.product(code, name);
        p.unit = "KPL";
        p.vatPercent = 24;
        p.salesPrice = money(price);
        p.stockQuantity = money(stock);
        p.averagePrice = money(average);
        p.groupKeyRecord = kCatalogueProductGroup;
        p.classKeyRecord = kCatalogueProductClass;
        p.supplierKeyRecord = kCatalogueSupplier;
        p.alertLimit = 10;
        p.inventoryDate = kCatalogueDay - 400;
        return p;
    }

    core::LogRecord& record(core::LogRecordType type, double time, const std::string& voucher) {
        core::LogRecord& r = appendTillRecord(journal, type, time, voucher);
        r.itemCode = "";
        return r;
    }

    // A sale line of the customer: quantity at a unit price, VAT 24 %, its stock value at the
    // average price.
    core::LogRecord& sale(double time, const std::string& voucher, const std::string& code,
                          const char* quantity, const char* price, const char* average) {
        core::LogRecord& r = record(core::LogRecordType::SaleLine, time, voucher);
        r.itemCode = code;
        r.keyRecordNumber = kCatalogueCustomer;
        r.amount1 = money(price);
        r.amount2 = money(price);
        r.amount3 = money(quantity);
        r.amount5 = money(average);
        r.attribute = 24;
        return r;
    }

    // The closing record of a voucher paid in one way.
    core::LogRecord& closing(double time, const std::string& voucher, int16_t kind,
                             const char* total) {
        core::LogRecord& r = record(core::LogRecordType::VoucherClose, time, voucher);
        r.keyRecordNumber = kCatalogueCustomer;
        r.amount2 = money(total);
        r.amount4 = money(total);
        // A card pays the whole voucher.
        if (kind >= kCatalogueBankCard) r.amount5 = money(total);
        r.attribute = kind;
        return r;
    }

    // The day: a login, goods in, an inventory, five sales each paid in another way, a cash
    // withdrawal and the log-out.
    void aDayOfTrade() {
        using namespace platform::literals;
        products::ProductRecord& hammers = product("100", "VASARA", "12.50", "8", "4.00");
        product("200", "SAHA", "0.01", "-2", "3.00");
        product("300", "PIHDIT", "0", "5", "2.00");
        product("500", "TALTTA", "5.00", "3", "-1.00");
        product("600", "LAPIO", "20.00", "0", "9.00").stockMode =
            std::string(1, static_cast<char>(products::StockMode::NotCounted));
        // The hammers are counted every 30 days, next today; their newest purchase is the goods
        // in of the day (record 2), and the customer owes what the day left open.
        hammers.inventoryDate = kCatalogueDay - 30;
        hammers.inventoryIntervalDays = 30;
        hammers.lastLogRecord = 2;
        data.keyRecord(kCatalogueCustomer).amount = money("17.50");
        // Neither stock nor an alert limit: a passive product.
        product("700", "KIILA", "2.00", "0", "1.00").alertLimit = 0;
        // A campaign of the day: 15 % off the hammers.
        writeBytes(t->dataFolder + "a0001.0ET",
                   std::to_string(static_cast<int>(kCatalogueDay)) + "\r\n" +
                       std::to_string(static_cast<int>(kCatalogueDay)) +
                       "\r\nKEVÄTALE\r\n-15\r\n0\r\n0\r\n0\r\n0\r\n*\r\nT100\r\n"_w);
        record(core::LogRecordType::SystemOpened, at(8, 0), "");
        core::LogRecord& in = record(core::LogRecordType::GoodsIn, at(9, 0), "000001");
        in.itemCode = "100";
        in.keyRecordNumber = kCatalogueSupplier;
        in.amount1 = money("40.00");
        in.amount2 = money("4.00");
        in.amount3 = money("10");
        core::LogRecord& counted = record(core::LogRecordType::InventoryLine, at(9, 30), "000002");
        counted.itemCode = "200";
        counted.amount1 = money("-6.00");
        counted.amount2 = money("3.00");
        counted.amount3 = money("-2");
        // Each way of payment takes its own total: 12.50 for one hammer, 25.00 for two ...
        const struct {
            const char* voucher;
            int16_t kind;
            const char* quantity;
            const char* total;
        } vouchers[] = {{"000003", kCatalogueCash, "1", "12.50"},
                        {"000004", kCatalogueBankCard, "2", "25.00"},
                        {"000005", kCatalogueInvoice, "3", "37.50"},
                        {"000006", kCatalogueCreditCard, "4", "50.00"},
                        {"000007", kCatalogueBankCreditCard, "5", "62.50"}};
        int hour = 10;
        for (const auto& v : vouchers) {
            sale(at(hour, 0), v.voucher, "100", v.quantity, "12.50", "4.00");
            closing(at(hour, 0), v.voucher, v.kind, v.total);
            ++hour;
        }
        const auto invoiceRecord = static_cast<int32_t>(journal.size() - 4);
        // The invoice of voucher 000005 is still open, its file in the data folder; the invoice
        // charged the customer's account.
        journal[journal.size() - 5].documentText = "1001";
        journal[journal.size() - 5].accountEventKind = 1;
        openInvoice("1001", "05.03.2024", "37.50");
        // A hammer returned and paid back in another way.
        sale(at(15, 0), "000009", "100", "-1", "12.50", "4.00");
        core::LogRecord& giftCard = closing(at(15, 0), "000009", kCatalogueOther, "-12.50");
        giftCard.documentText = "VMLAHJ";
        giftCard.itemCode = "AKORTTI";
        // A commission sale at VAT 0.
        core::LogRecord& commission = sale(at(15, 30), "000010", "300", "1", "3.00", "0");
        commission.documentText = "-";
        commission.attribute = 0;
        closing(at(15, 30), "000010", kCatalogueCash, "3.00");
        // The customer pays 20.00 of the invoice in cash.
        core::LogRecord& paid = closing(at(17, 0), "000011", kCatalogueCash, "20.00");
        paid.accountEventKind = -1;
        paid.link = invoiceRecord;
        data.keyRecord(kCatalogueCustomer).lastEventRecord = static_cast<int32_t>(journal.size());
        // Tools bought for cash: 5 pliers for 20.00, the amount paid in cents.
        core::LogRecord& bought = record(core::LogRecordType::GoodsIn, at(17, 30), "000012");
        bought.itemCode = "300";
        bought.keyRecordNumber = kCatalogueSupplier;
        bought.amount3 = money("5");
        bought.attribute = 1;
        bought.link = 2000;
        core::LogRecord& out = record(core::LogRecordType::MoneyMovement, at(16, 0), "000008");
        out.amount2 = money("-5.00");
        out.amount4 = money("-5.00");
        out.attribute = kCatalogueCash;
        // The supplier joins the register.
        core::LogRecord& created = record(core::LogRecordType::KeyEvent, at(17, 40), "HTUKKU");
        created.lineNumber = "000";
        created.keyRecordNumber = kCatalogueSupplier;
        // The wedge joins the register.
        record(core::LogRecordType::ItemCreated, at(17, 45), "").itemCode = "700";
        record(core::LogRecordType::SystemClosed, at(18, 0), "");
    }

    // A day of figures of seven digits: ANNA AHO sells 999 879 hammers of the tool group, PENTTI
    // PITKÄ 1 000 256 nails of the other group, both for cash at 0.90 each; the stocks ran low.
    void aDayOfBigFigures() {
        product("100", "VASARA", "0.90", "1000", "0.50");
        products::ProductRecord& nails = product("400", "NAULA", "0.90", "2000", "0.40");
        nails.groupKeyRecord = kCatalogueOtherGroup;
        record(core::LogRecordType::SystemOpened, at(8, 0), "");
        sale(at(10, 0), "000001", "100", "999879", "0.90", "0.50").accountEventKind =
            kCatalogueCash;
        closing(at(10, 0), "000001", kCatalogueCash, "899891.10");
        core::LogRecord& big = sale(at(11, 0), "000002", "400", "1000256", "0.90", "0.40");
        big.userCode = "DEF";
        big.accountEventKind = kCatalogueCash;
        closing(at(11, 0), "000002", kCatalogueCash, "900230.40").userCode = "DEF";
    }

    // A day of figures of every width from one digit to seven: seven products priced 1.05,
    // 10.50 .. 1 050 000.00 with stocks of 1 000 000, 100 000 .. 1, each bought by its stock at
    // half its price and sold for cash once by the unit and once by its stock (a sale of
    // 1 050 000.00 each), so that values stay within seven digits.
    void aDayOfEveryWidth() {
        using platform::Currency;
        record(core::LogRecordType::SystemOpened, at(8, 0), "");
        Currency price = cents(105);
        int64_t lot = 1'000'000;
        for (int k = 1; k <= 7; ++k) {
            const std::string code = std::to_string(100 + k);
            const Currency average = Currency::fromRaw(price.raw() / 2);
            products::ProductRecord& p = product(
                code, "TUOTE " + std::string(1, static_cast<char>('A' + k - 1)), "0", "0", "0");
            p.salesPrice = price;
            p.stockQuantity = Currency::fromUnits(lot);
            p.averagePrice = average;
            core::LogRecord& in =
                record(core::LogRecordType::GoodsIn, at(9, k), std::to_string(100000 + k));
            in.itemCode = code;
            in.keyRecordNumber = kCatalogueSupplier;
            in.amount2 = average;
            in.amount3 = Currency::fromUnits(lot);
            in.amount1 = platform::times(in.amount2, in.amount3);
            for (const int64_t quantity : {int64_t{1}, lot}) {
                const std::string voucher = std::to_string((quantity == 1 ? 200000 : 300000) + k);
                core::LogRecord& line = sale(at(10, k), voucher, code, "0", "0", "0");
                line.amount1 = line.amount2 = price;
                line.amount3 = Currency::fromUnits(quantity);
                line.amount5 = average;
                line.accountEventKind = kCatalogueCash;
                const Currency total = platform::times(price, line.amount3);
                core::LogRecord& paid = closing(at(10, k), voucher, kCatalogueCash, "0");
                paid.amount2 = paid.amount4 = total;
            }
            price = Currency::fromRaw(price.raw() * 10);
            lot /= 10;
        }
    }

    // An invoice file of the data folder with the header records the listings read.
    void openInvoice(const std::string& number, const std::string& due, const char* total) {
        std::vector<std::string> records(30, invoicing::documentRecord(""));
        records[1] = invoicing::documentRecord(number);
        records[3] = invoicing::documentRecord("05.03.2024");
        records[7] = invoicing::documentRecord(due);
        records[9] = invoicing::documentRecord(core::formatAmount(money(total), 14) + "EUR");
        records[12] = invoicing::documentRecord("VIRTANEN");
        records[13] = invoicing::documentRecord("VIRTANEN OY");
        std::string bytes;
        for (const std::string& r : records) bytes += r;
        writeBytes(t->dataFolder + number + ".lku", bytes);
    }

    void open() {
        data.write(t.folder->path());
        std::string bytes;
        for (const auto& r : journal) bytes += bytesOf(r);
        writeBytes(t->dataFolder + "DALMO.004", bytes);
        core::manageDataFiles(*t, 0);
        core::mainWindow(*t).show();
        reports::reportWindow(*t).show();
        opened = true;
    }

    // The whole report text of the catalogue's report `number`, run over the day of the data set;
    // empty when the catalogue lacks the number.
    std::vector<std::string> run(int16_t number) {
        if (!opened) open();
        const auto definition = reports::findReportByNumber(*t, number);
        if (!definition) return {};
        reports::ReportWindow& window = reports::reportWindow(*t);
        window.akoodi3.setText(definition->definition.reportName.str());
        window.setChosenReportRecord(reports::threeDigits(definition->firstRecord));
        window.rappo(*t);
        reports::runReport(*t);
        reports::rapexit(*t, 1);
        return core::readTextLines(*t, t->workFolder + "DALMO.txt")
            .value_or(std::vector<std::string>{});
    }

    TestTill t;
    RegisterDataSet data;
    std::vector<core::LogRecord> journal;
    bool opened = false;
};

}  // namespace testing_support
