#pragma once
// A till ready to commit the sale a test puts together: a data set of store 01 and till 01 with
// its header keys, a receipt printer on a raw queue with a cutter and a cash drawer behind it, the
// receipt list holding two lines, and helpers that fill the sale window as the tender step
// leaves it and read back the journal, the keys and the number series. For the tests of the
// sale and of what reads committed vouchers (header-only: the test support library does not link
// the sale).
//
//     CommitTill c;
//     c.data.addProduct(sampleProduct("1001", "KAHVI"));
//     c.add(goodsLine("1001", "KAHVI", "2", "10.00"));
//     c.pay(1, "*", "20.00", "20.00", "20.00");
//     sale::commitSaleVoucher(*c);

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "core/amount_format.h"
#include "core/control_record.h"
#include "core/key_register.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/write_mode_scope.h"
#include "devices/devices_state.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/voucher_commit.h"
#include "tests/support/device_till.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sale_lines.h"
#include "tests/support/test_times.h"

namespace testing_support {

using core::LogRecord;
using core::LogRecordType;
using core::LogTextRecord;
using platform::Currency;
using sale::SaleLineRecord;

// Every field of a journal record, so that a mismatch names the field.
inline std::string describe(const LogRecord& r) {
    std::ostringstream out;
    out << r.recordType.str() << " v=" << r.voucherNumber.str() << " l=" << r.lineNumber.str()
        << " t=" << r.eventTime << " s=" << r.storeId.str() << r.tillId.str()
        << " u=" << r.userCode.str() << " k=" << r.keyRecordNumber << " i=[" << r.itemCode.str()
        << "] a=" << core::formatAmount(r.amount1, 100) << "/" << core::formatAmount(r.amount2, 100)
        << "/" << core::formatAmount(r.amount3, 100) << "/" << core::formatAmount(r.amount4, 100)
        << "/" << core::formatAmount(r.amount5, 100) << " at=" << r.attribute
        << " pcl=" << r.productChainLink << " d=[" << r.documentText.str()
        << "] aek=" << r.accountEventKind << " link=" << r.link << " x=" << r.extra;
    return out.str();
}

inline std::string describe(const LogTextRecord& r) {
    std::ostringstream out;
    out << r.recordType.str() << " v=" << r.voucherNumber.str() << " l=" << r.lineNumber.str()
        << " t=" << r.eventTime << " s=" << r.storeId.str() << r.tillId.str()
        << " u=" << r.userCode.str() << " k=" << r.keyRecordNumber << " i=[" << r.itemCode.str()
        << "] a=" << core::formatAmount(r.amount1, 100) << " [" << r.lineText.str() << "]";
    return out.str();
}

// A till of store 01 whose receipt printer is a raw queue with a cutter and a drawer behind it,
// on a data set with the header keys, ready to commit the sale a test puts together.
struct CommitTill : DeviceTill {
    CommitTill() : data(t) {
        writeNumberedMessages(*t);
        t->currentModule = '0';
        t.clock->set(kNow);
        queues.queues = {"Kuitti"};
        set("Portti", "RAW");
        set("Kirjoitin", "Kuitti");
        set("Viive", "0");
        set("Leikkuri", "027/105");
        set("Laatikko", "027/112/000/025/250");
        t->devices.lastPrintTime = t->devices.lastReceiptTime = kNow - 10 * kSecond;
        // The receipt is a till transaction: it prints with its box of the settings ticked, as
        // the receipt record has it when a reload fills the pages again.
        t->receiptSettings.printTillEvents = 1;
        t.app.form<admin::SettingsWindow>(*t).Chk[0].setValue(1);
        w().myylista.addItem(" KUITTI");
        w().myylista.addItem(" Y=1234567-8");
    }

    sale::SaleWindow& w() { return sale::saleWindow(*t); }

    void add(const SaleLineRecord& line) {
        sale::SaleState& sale = t->sale;
        sale.line(++sale.saleLineCount) = line;
        w().markGoodsLines(true);
    }
    // The tender step's result: the payment code, the customer, the exact total, the total to
    // pay and the amount tendered.
    void pay(int16_t code, const std::string& customer, const char* exact, const char* toPay,
             const char* tendered) {
        sale::setPaymentCode(*t, core::paymentCodeOfText(std::to_string(code)));
        w().akoodi0.setText(customer);
        sale::setVoucherTotals(*t, exact, toPay);
        sale::setTenderedAmount(*t, tendered);
    }

    std::string journalBytes() const { return readBytes(t.folder->file("DALMO.004")); }
    int32_t journalCount() const {
        return static_cast<int32_t>(journalBytes().size() / LogRecord::kSize);
    }
    LogRecord record(int32_t n) const { return recordsOf<LogRecord>(journalBytes()).at(n - 1); }
    LogTextRecord textRecord(int32_t n) const {
        return recordsOf<LogTextRecord>(journalBytes()).at(n - 1);
    }
    core::KeyRecord key(const std::string& name) {
        const int32_t number = core::findOrCreateKeyRecord(*t, name);
        return *core::readRecord<core::KeyRecord>(t->files.at(core::kKeySlot), number);
    }
    // Gives the customer a balance in both copies of its key record; returns its number.
    int32_t setBalance(const std::string& name, const char* balance) {
        core::WriteModeScope bracket(*t);
        const int32_t number = core::findOrCreateKeyRecord(*t, name);
        core::KeyRecord record = t->keyRecord;
        record.amount = money(balance);
        core::writeRecord(t->files.at(core::kKeySlot), number, record);
        core::writeRecord(t->files.at(core::kKeyIndexSlot), t->lastKeyIndexPosition, record);
        bracket.commit();
        return number;
    }
    int32_t series(int16_t n) { return core::advanceNumberSeries(*t, n, 0); }
    void setSeries(const std::function<void(core::ControlRecord&)>& change) {
        core::WriteModeScope bracket(*t);
        change(core::loadControlRecord(*t));
        core::storeControlRecord(*t);
        bracket.commit();
    }
    // A record of this till's voucher with the fields every record of it shares.
    LogRecord expected(LogRecordType type, const std::string& voucher, const char* line,
                       int32_t key) const {
        LogRecord r;
        r.setType(type);
        r.voucherNumber = voucher;
        r.lineNumber = line;
        r.eventTime = kNow;
        r.storeId = "01";
        r.tillId = "01";
        r.userCode = "SYS";
        r.keyRecordNumber = key;
        return r;
    }
    LogTextRecord expectedText(LogRecordType type, const std::string& voucher, const char* line,
                               int32_t key) const {
        const LogRecord common = expected(type, voucher, line, key);
        LogTextRecord r;
        r.recordType = common.recordType;
        r.voucherNumber = common.voucherNumber;
        r.lineNumber = common.lineNumber;
        r.eventTime = common.eventTime;
        r.storeId = common.storeId;
        r.tillId = common.tillId;
        r.userCode = common.userCode;
        r.keyRecordNumber = key;
        return r;
    }
    std::vector<std::string> jobTexts() const {
        std::vector<std::string> texts;
        for (const auto& job : queues.jobs)
            texts.push_back(job.bytes == kKick ? "kick" : "receipt");
        return texts;
    }
    // Every data file of the data set, to see that nothing was written.
    std::vector<std::string> dataFiles() const {
        std::vector<std::string> files;
        for (const char* name : {"DALMO.000", "DALMO.001", "DALMO.002", "DALMO.004", "DALMO.005",
                                 "DALMO.006", "DALMO.014", "DALMO.01H"}) {
            files.push_back(readBytes(t.folder->file(name)));
        }
        return files;
    }

    ProductDataSet data;
};

// The commit of the sale as it stands, killed at every change (or cut short by `cut`, say a power
// cut at every flush): after each cut a fresh start finds the files that `counts` accepts holding
// the voucher whole or nothing of it.
inline KillTable killCommitAtEveryChange(CommitTill& c,
                                         const std::function<bool(const std::string&)>& counts,
                                         decltype(&killAtEveryChange) cut = &killAtEveryChange) {
    const sale::SaleState state = c->sale;
    return cut(
        c.t.folder->path(),
        [&] {
            c->files.closeAll();
            c->writeModeDepth = 0;
            c->sale = state;
            c.t.boxes.clear();
        },
        [&] {
            core::manageDataFiles(*c, 0);
            if (!sale::commitSaleVoucher(*c)) throw std::runtime_error("not stored");
        },
        [&] {
            core::manageDataFiles(*c, 0);
            core::checkDatabaseAtStart(*c);
            return c.t.boxes.shown().empty();
        },
        counts, false);
}

}  // namespace testing_support
