#pragma once
// A till logged in on a small data set written by hand for the purge of old data: two persons,
// three products with a version history, a few keys, a journal of six records around the limit
// day, the lock files of two tills and this till's day marker. The purge page's limit and boxes are
// set by logIn, and purge runs the purge as the page's save does. Header-only, for the admin tests.

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "admin/old_data_purge.h"
#include "admin/settings_window.h"
#include "cards/card_transaction_record.h"
#include "core/index_entry.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "devices/print_dispatch.h"
#include "goodsin/memo_text_record.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/system_records.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

inline constexpr double kPurgeRunMoment = 40400.25;  // 10.08.2010 06:00:00
inline constexpr int32_t kPurgeLimitDay = 40000;

// A journal record of `user` at noon of `day`. A log-out ("6"), and the end of a session left
// open ("7"), name their user in the line number too, as the user log writes them.
inline core::LogRecord purgeLogRecord(char type, double day, const std::string& user) {
    core::LogRecord record;
    record.recordType = std::string(1, type);
    record.eventTime = day + 0.5;
    record.storeId = "01";
    record.tillId = "01";
    record.userCode = user;
    if (type == '6' || type == '7') record.lineNumber = user;
    return record;
}

// The campaign file of the side files (starting after the run, so the day's first print compiles
// nothing of it), before and after a purge that keeps "RTYOKALUT"
// (10) and "AVIRTANEN" (11) and creates "CKANTA" (13) for the group of "AVIRTANEN".
inline constexpr const char* kPurgeCampaignBefore =
    " 40600\r\n 40500\r\nKAMPANJA\r\n-10\r\n1\r\n1\r\n0\r\n0\r\n"
    "000003000002000099100          \r\n??????000004000000200          \r\n*\r\n"
    "C000007\r\nR000002\r\nS000004\r\nT123456\r\nC000005\r\n";
inline constexpr const char* kPurgeCampaignAfter =
    " 40600\r\n 40500\r\nKAMPANJA\r\n-10\r\n1\r\n1\r\n0\r\n0\r\n"
    "000011000010??????100          \r\n??????????????????200          \r\n*\r\n"
    "C000013\r\nR000010\r\nT123456\r\n";

// A till logged in on the hand-written data set, the purge page's limit and boxes set.
class PurgeDataTill {
  public:
    // With side files: a supplier "HTUKKU" (old key 6) and a customer group "CKANTA" (old key 7),
    // the group of "AVIRTANEN", and a document of each kind (writeSideFiles).
    explicit PurgeDataTill(bool withSideFiles = false) : t("01"), sideFiles(withSideFiles) {
        t.clock->set(kPurgeRunMoment);
        testing_support::writeNumberedMessages(*t);
        printer = std::make_unique<testing_support::ReceiptDevice>(*t, t.folder->file("lp-01"));
        t.hooks.dispatchPrintList = [](core::Till& till, core::DocumentKind kind,
                                       ui::ListBox* list) {
            devices::dispatchPrintList(till, kind, list);
        };
        t->signIn.sellerCode = "ANN";
        writeData();
    }

    std::string folder() const { return t.folder->path(); }
    admin::SettingsWindow& w() { return t.app.form<admin::SettingsWindow>(*t); }

    void logIn(int32_t limitDay, std::initializer_list<int> boxes) {
        core::manageDataFiles(*t, 0);
        const std::string system = readBytes(folder() + "DALMO.000");
        t->storeRecord = recordsOf<core::StoreRecord>(system.substr(192, 192)).at(0);
        t->storeRecord.tillId = "01";
        core::manageDataFiles(*t, 0);
        t->settingsLoadedTime = 0;
        core::refreshSystemRecords(*t);
        core::mainWindow(*t).show();
        w().show();
        w().luesivut(*t);
        w().setPurgeLimitDay(limitDay);
        for (int box : boxes) w().Chk[box].setValue(ui::kChecked);
    }
    // As the page's save runs it.
    void purge() {
        core::enterWriteMode(*t);
        admin::purgeOldData(*t, w());
        depthAfterRun = t->writeModeDepth;
        core::leaveWriteMode(*t);
    }
    template <class T>
    std::vector<T> records(const std::string& name) {
        return recordsOf<T>(readBytes(folder() + name));
    }

    testing_support::TestTill t;
    const bool sideFiles;
    std::unique_ptr<testing_support::ReceiptDevice> printer;
    // The write-mode depth the run leaves for its caller's leave.
    int16_t depthAfterRun = -9;

  private:
    void writeData() {
        testing_support::RegisterDataSet data;
        data.person("ANN", "ANNA AHO");
        data.person("OLD", "OLLI VANHA");
        products::ProductRecord& hammer = data.product("100", "VASARA");
        hammer.groupKeyRecord = 2;
        hammer.previousVersion = 2;
        hammer.lastLogRecord = 3;
        data.product("200", "NAULA").lastLogRecord = 2;
        data.product("300", "RUUVI").stockQuantity = platform::Currency::fromUnits(5);
        data.key("R*");
        data.key("RTYOKALUT");
        data.key("AVIRTANEN").lastEventRecord = 4;
        data.key("AOLD").lastEventRecord = 1;
        data.key("DETU");
        if (sideFiles) {
            data.key("HTUKKU");
            data.key("CKANTA");
        }
        data.write(folder());
        testing_support::writeSystemRecords(folder(),
                                            testing_support::markedSystemRecords("01", "", "P"));
        std::string control = readBytes(folder() + "DALMO.000");
        core::ControlRecord record = recordsOf<core::ControlRecord>(control.substr(0, 192)).at(0);
        record.accountEventSeries = 7;
        record.externalInvoiceSeries = 33;
        control.replace(0, 192, bytesOf(record));
        testing_support::writeBytes(folder() + "DALMO.000", control);

        products::ProductRecord oldest = hammer;
        oldest.inventoryDate = 0;
        oldest.previousVersion = 0;
        products::ProductRecord kept = hammer;
        kept.inventoryDate = 40001;
        kept.previousVersion = 1;
        testing_support::writeBytes(folder() + "DALMO.003", bytesOf(oldest) + bytesOf(kept));

        core::LogRecord login = purgeLogRecord('3', 39990, "ANN");
        core::LogRecord limitDaySale = purgeLogRecord('M', kPurgeLimitDay, "OLD");
        core::LogRecord sale = purgeLogRecord('M', 40001, "ANN");
        sale.keyRecordNumber = 3;
        sale.link = 2;
        sale.productChainLink = 2;
        core::LogRecord close = purgeLogRecord('A', 40002, "ANN");
        close.keyRecordNumber = 3;
        close.link = 3;
        close.productChainLink = 7;
        core::LogRecord text = purgeLogRecord('T', 40002, "ANN");
        text.keyRecordNumber = 4;
        core::LogRecord session = purgeLogRecord('3', 40003, "ANN");
        testing_support::writeBytes(folder() + "DALMO.004", bytesOf(login) + bytesOf(limitDaySale) +
                                                                bytesOf(sale) + bytesOf(close) +
                                                                bytesOf(text) + bytesOf(session));
        core::TillPointerRecord pointers;
        pointers.lastLogRecord = platform::Currency::fromUnits(6);
        pointers.baseLogRecord = platform::Currency::fromUnits(6);
        testing_support::writeBytes(folder() + "DALMO.01H", bytesOf(pointers));
        testing_support::writeBytes(folder() + "DALMO.02H", bytesOf(pointers));
        // This till's day began after record 3: with neither a marker nor a close of the till in
        // the journal, every sale of it would be open and no purge could reach it.
        testing_support::writeBytes(folder() + "DALMO.01@", "3\r\n");
        if (sideFiles) writeSideFiles();
    }

    void writeSideFiles() {
        const std::string folder = this->folder();
        // Key information: "AVIRTANEN" in the group "CKANTA", "HTUKKU" in none.
        std::string info = readBytes(folder + "DALMO.014");
        const auto setGroup = [&info](int32_t number, int32_t group) {
            auto record =
                recordsOf<customers::KeyInfoRecord>(info.substr((number - 1) * 316, 316)).at(0);
            record.groupRecordNumber = group;
            info.replace((number - 1) * 316, 316, bytesOf(record));
        };
        setGroup(3, 7);
        setGroup(6, 0);
        writeBytes(folder + "DALMO.014", info);
        std::string extras;
        for (int n = 1; n <= 7; ++n) extras += purgeSideRecord("LISA " + std::to_string(n), 39);
        writeBytes(folder + "DALMO.018", extras);

        writeBytes(folder + "K000003.0KL", "000003 VIRTANEN\r\nRIVI 1\r\n");
        writeBytes(folder + "K000005.0KL", "000005 ETU\r\n");
        writeBytes(folder + "00000006.0TT", purgeSideRecord("100", 44));
        writeBytes(folder + "00030123.0BT",
                   purgeOrderLine("Tilausnumero", "00123", "000003") + "100          VASARA\r\n");
        writeBytes(folder + "00030124.0BT", purgeOrderLine("Tilausnumero", "00124", "065539"));
        writeBytes(folder + "00030999.0BT", "");
        writeBytes(folder + "00030200.0BX", purgeOrderLine("Tarjousnumero", "00200", "000003"));
        writeBytes(folder + "00030777.0BX", purgeOrderLine("Tarjousnumero", "10200", "000003"));
        writeBytes(folder + "a0001.0ET", kPurgeCampaignBefore);

        writeBytes(folder + "K-1.LKU", purgeInvoiceFile("VIRTANEN"));
        writeBytes(folder + "K-2.LKU", purgeInvoiceFile("OLD"));
        writeBytes(folder + "K-3.LKU", purgeInvoiceFile("VIRTANEN"));
        writeBytes(folder + "K-1.LKX", purgeInvoiceFile("OLD"));
        setPurgeFileDay(folder + "K-1.LKU", kPurgeLimitDay + 0.5);  // on the limit day
        setPurgeFileDay(folder + "K-2.LKU", kPurgeLimitDay + 100);
        setPurgeFileDay(folder + "K-3.LKU", kPurgeLimitDay - 0.5);
        setPurgeFileDay(folder + "K-1.LKX", kPurgeLimitDay - 100);

        core::IndexEntryRecord gone;
        gone.key = "POISTUNUT";
        gone.recordNumber = 1;
        core::IndexEntryRecord kept;
        kept.key = "TUKKU";
        kept.recordNumber = 2;
        writeBytes(folder + "DALMO.019", bytesOf(gone) + bytesOf(kept));
        goodsin::MemoTextRecord goneMemo;
        goneMemo.code = "POISTUNUT";
        goneMemo.memoText = "Vanha";
        goodsin::MemoTextRecord keptMemo;
        keptMemo.code = "TUKKU";
        keptMemo.memoText = "Soita ensin\r\nklo 8-16";
        writeBytes(folder + "DALMO.020", bytesOf(goneMemo) + bytesOf(keptMemo));

        // Records 1 and 2 are settled and old, 3 is old but in the open batch, 4 is new; a torn
        // fifth.
        std::string cards;
        for (const char* date : {"990101", "090101", "090102", "100102"}) {
            cards::CardTransactionRecord card;
            card.archiveReference = std::string(date) + "01000001";
            cards += bytesOf(card);
        }
        writeBytes(folder + "DALMO.013", cards + std::string(40, '2'));
        std::string system = readBytes(folder + "DALMO.000");
        core::ControlRecord control = recordsOf<core::ControlRecord>(system.substr(0, 192)).at(0);
        control.batchRangeFirst = 3;
        control.batchRangeLast = 4;
        system.replace(0, 192, bytesOf(control));
        writeBytes(folder + "DALMO.000", system);

        writeBytes(folder + "DALMO.02@", "3\r\n");
        writeBytes(folder + "DALMO.015", "PALAUTE");
    }

  public:
    static std::string purgeSideRecord(const std::string& text, std::size_t size) {
        std::string record = text;
        record.resize(size, ' ');
        return record;
    }
    static std::string purgeOrderLine(const std::string& caption, const std::string& number,
                                      const std::string& customer) {
        return customer + "01.01.2010 " + caption + " = " + number +
               " @MY = ANN @AS = " + customer + " @AV = \r\n";
    }
    // An invoice file of 31 records of 84 characters, record 13 the customer's code.
    static std::string purgeInvoiceFile(const std::string& customer) {
        std::string bytes;
        for (int n = 1; n <= 31; ++n)
            bytes += purgeSideRecord(n == 13 ? customer : "RIVI " + std::to_string(n), 84);
        return bytes;
    }
    // The file's last-write time, a day number in local time.
    static void setPurgeFileDay(const std::string& path, double day) {
        const platform::CivilDate date = platform::civilDate(day);
        const platform::TimeOfDay time = platform::timeOfDay(day);
        std::tm local{};
        local.tm_year = date.year - 1900;
        local.tm_mon = date.month - 1;
        local.tm_mday = date.day;
        local.tm_hour = time.hour;
        local.tm_min = time.minute;
        local.tm_sec = time.second;
        local.tm_isdst = -1;
        const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
        ::utimensat(AT_FDCWD, platform::nativePath(path).c_str(), times, 0);
    }
};

// The purge of the till's set killed at every change, clean and torn: a fresh start must find
// the files that `counts` accepts as they were or wholly purged.
inline KillTable killPurgeAtEveryChange(PurgeDataTill& a,
                                        const std::function<bool(const std::string&)>& counts) {
    a.t->files.closeAll();
    return killAtEveryChange(
        a.folder(), [&] { a.t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*a.t, 0);
            countChangesFromHere();
            a.purge();
        },
        [&] {
            core::manageDataFiles(*a.t, 0);
            core::enterWriteMode(*a.t);
            core::leaveWriteMode(*a.t);
            a.t->files.closeAll();
            return a.t.boxes.shown().empty();
        },
        counts);
}

}  // namespace testing_support
