/*
 * Drives the slip dialog end to end against a prepared till and compares its rows, its stamp bytes
 * and its error message with literal expectations. A fixture lays the seller, products, index and
 * control record on disk and puts a pseudo-terminal behind COM1. Each test then has to write a
 * journal before opening the dialog, because the rows come from those records. The dialog is
 * modal, so key presses and checks made while it is open run in a script registered before it is
 * shown, and that script must also close it.
 */
#include "devices/slip_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/index_entry.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "devices/devices_state.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "tests/support/device_till.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/record_bytes.h"
#include "ui/key_codes.h"
#include "users/person_record.h"

namespace devices {
namespace {

using core::LogRecord;
using namespace platform::literals;
using platform::Currency;
using testing_support::bytesOf;
using testing_support::writeBytes;
using Lines = std::vector<std::string>;

// The moment shared by the records made here; rows print it as "05.03.24 14:07:09".
double stampTime() {
    return platform::dayNumber(2024, 3, 5) + platform::timeFraction(14, 7, 9);
}

// The quantity goes into amount3 and the unit price into amount2, so a sale of "2" at "3.5" makes
// a line worth 7.00. Both texts must parse as currency, since value() is taken unchecked.
LogRecord logRecord(const std::string& type, const std::string& voucher, const std::string& line,
                    const std::string& till, const std::string& item = "",
                    const std::string& quantity = "0", const std::string& price = "0") {
    LogRecord record;
    record.recordType = type;
    record.voucherNumber = voucher;
    record.lineNumber = line;
    record.eventTime = stampTime();
    record.storeId = "01";
    record.tillId = till;
    record.userCode = "ABC";
    record.itemCode = item;
    record.amount3 = Currency::parse(quantity).value();
    record.amount2 = Currency::parse(price).value();
    return record;
}

// In a closing record amount3 holds the correction instead of a quantity, so the value logRecord
// put there is overwritten.
LogRecord closing(const std::string& voucher, const std::string& till, const std::string& less) {
    LogRecord record = logRecord("A", voucher, "000", till);
    record.amount3 = Currency::parse(less).value();
    return record;
}

// Till 01 of a data set with the seller ABC and three products, its shop headers set, and the
// slip printer on a pseudo-terminal.
struct SlipTill : testing_support::DeviceTill {
    SlipTill() {
        const auto product = [](const std::string& code, const std::string& name) {
            products::ProductRecord record;
            record.code = code;
            record.name = name;
            return bytesOf(record);
        };
        users::PersonRecord seller;
        seller.personKey = users::personKeyOf("ABC");
        seller.personName = "MAIJA MYYJÄ"_w;
        // The order of these records fixes the numbers in the index below: the seller is record 1
        // and the products follow as 2, 3 and 4. A record inserted here shifts the numbers after
        // it.
        writeBytes(data("DALMO.002"), bytesOf(seller) + product("P1", "KAHVI") +
                                          product("P2", "PITKÄ NIMINEN TUOTE 25 MK"_w) +
                                          product("P3", "PULLA"));
        std::string index;
        for (const auto& [key, number] : std::vector<std::pair<std::string, int32_t>>{
                 {users::personKeyOf("ABC"), 1}, {"P1", 2}, {"P2", 3}, {"P3", 4}}) {
            core::IndexEntryRecord entry;
            entry.key = key;
            entry.recordNumber = number;
            index += bytesOf(entry);
        }
        writeBytes(data("DALMO.001"), index);
        writeBytes(data("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
        t->storeRecord.tillId = "01";
        t->shopHeader1 = "KAUPPA OY";
        t->shopHeader2 = "Katu 1";
        // A header of blanks only gets no line in the stamp, as stamp() expects just two header
        // lines between the rules.
        t->shopHeader3 = " ";
        device("COM1", printer.devicePath());
    }
    std::string data(const std::string& name) { return t->dataFolder + name; }
    // Replaces the whole journal, in the order given, which the dialog takes as oldest first. The
    // file is written before manageDataFiles runs on the data set.
    void journal(const std::vector<LogRecord>& records) {
        std::string bytes;
        for (const LogRecord& record : records) bytes += bytesOf(record);
        writeBytes(data("DALMO.004"), bytes);
        core::manageDataFiles(*t, 0);
    }
    // Opens the dialog and runs the script while it is shown; false when it closed at once.
    bool open(const std::function<void(SlipDialog&)>& script) {
        // Stays false when the modal handler never runs, which is how a dialog that closed at once
        // is told from one that was shown.
        bool shown = false;
        t.driver.whenModal("cdslip", [&] {
            shown = true;
            script(t.app.form<SlipDialog>(*t));
        });
        showVoucherSlipDialog(*t);
        return shown;
    }
    // Empty when the dialog closes at once, because the script that collects the rows then never
    // runs.
    Lines rows() {
        Lines rows;
        open([&](SlipDialog& dialog) {
            for (int i = 0; i < dialog.List1.listCount(); ++i) rows.push_back(dialog.List1.list(i));
            t.driver.pressKey(ui::kKeyEscape);
        });
        return rows;
    }

    testing_support::PseudoTerminal printer;
};

// A voucher of three lines and a free text at till 01 after an older one, and a voucher of
// till 02 closed last.
std::vector<LogRecord> voucherJournal() {
    // The list should skip till 02's closing at the end, stop before voucher 000041 and leave out
    // the "T" record, while both "M" and "m" count as sale lines. P9 is in no product record, so
    // its row has a blank name, and its quantity of -1 gives a negative amount.
    return {
        logRecord("M", "000041", "001", "01", "P3", "1", "9"),
        closing("000041", "01", "0"),
        logRecord("M", "000042", "001", "01", "P1", "2", "3.5"),
        logRecord("m", "000042", "002", "01", "P2", "1", "12345678.9"),
        logRecord("T", "000042", "002", "01"),
        logRecord("M", "000042", "003", "01", "P9", "-1", "1"),
        closing("000042", "01", "0.02"),
        closing("000043", "02", "0"),
    };
}

// The caller passes the name and amount already padded to 34 columns. The 14 blanks and the 11
// letters of the seller's name fill the 25 seller columns.
std::string row(const std::string& nameAndAmount, const std::string& line) {
    return " " + nameAndAmount + std::string(5, ' ') + std::string(14, ' ') + "MAIJA MYYJÄ"_w +
           "TN 01-000042/" + line + " 05.03.24 14:07:09";
}

TEST(SlipDialog, ListsThisTillsLastVoucherNewestLineFirst) {
    SlipTill d;
    d.journal(voucherJournal());
    // The amount keeps its full width and the name gives way: 23 columns of name plus the 11 of
    // "12345678.90" make 34, so "MK" is cut off. The first line shows 2 x 3.50 - 0.02 = 6.98.
    EXPECT_EQ(d.rows(), (Lines{
                            row(std::string(29, ' ') + "-1.00", "003"),
                            row("PITKÄ NIMINEN TUOTE 25 "_w + "12345678.90", "002"),
                            row("KAHVI" + std::string(25, ' ') + "6.98", "001"),
                        }));

    // With this setting the correction of 0.02 is not taken off, so the first line, last in the
    // list, shows the plain 7.00.
    d->registry.set("Tilit", "Erittely", "6");
    EXPECT_EQ(d.rows().back(), row("KAHVI" + std::string(25, ' ') + "7.00", "001"));
}

TEST(SlipDialog, AJournalThatBeginsWithTheVoucherEndsTheWalkAtItsFirstRecord) {
    SlipTill d;
    const auto journal = voucherJournal();
    // Dropping the two records of voucher 000041 leaves no older voucher to stop at, so the
    // backward walk has to end at the start of the file.
    d.journal({journal.begin() + 2, journal.end()});
    EXPECT_EQ(d.rows().size(), 3u);
}

TEST(SlipDialog, WithoutAVoucherOfThisTillTheDialogClosesAtOnce) {
    // Four ways to have nothing to list: an empty journal, a sale line with no closing record, a
    // closing of another till, and a closing of this till with no sale lines.
    for (const std::vector<LogRecord>& journal :
         {std::vector<LogRecord>{}, std::vector<LogRecord>{voucherJournal()[0]},
          std::vector<LogRecord>{closing("000043", "02", "0")},
          std::vector<LogRecord>{closing("000044", "01", "0")}}) {
        SlipTill d;
        d.journal(journal);
        EXPECT_FALSE(d.open([](SlipDialog&) {})) << journal.size();
        EXPECT_FALSE(d.t.app.form<SlipDialog>(*d).isShown());
    }
}

// The stamp of a row as the slip printer gets it with the default settings.
std::string stamp(const std::string& nameAndAmount, const std::string& reference) {
    // Header lines are centred in the rule's 34 columns, rounding down: "KAUPPA OY" has 9 letters,
    // so (34 - 9) / 2 gives 12 blanks, and "Katu 1" gets 14.
    const std::string rule(34, '-');
    // The literal is split because A and d are hex digits and would otherwise be read as part of
    // the \x1b before them. Unlike the list row, the stamp's name line has no leading blank, and
    // by default Ä goes out as the DOS byte 8E.
    return "\x1b"
           "A\x1b"
           "d\x0e" +
           rule + "\r\n" + std::string(12, ' ') + "KAUPPA OY\r\n" + std::string(14, ' ') +
           "Katu 1\r\n" + rule + "\r\n" + nameAndAmount + "\r\n" + reference + "\r\n" +
           "KUITTAUS " + std::string(14, ' ') + "MAIJA MYYJ\x8e\r\n" + rule + "\r\n\x0c";
}

TEST(SlipDialog, EnterStampsTheChosenLineAndCloses) {
    SlipTill d;
    d.journal(voucherJournal());
    bool closed = false;
    EXPECT_TRUE(d.open([&](SlipDialog& dialog) {
        d.t.driver.pressKey(ui::kKeyDown);
        d.t.driver.pressKey(ui::kKeyDown);
        EXPECT_EQ(dialog.List1.listIndex(), 2);
        d.t.driver.pressKey(ui::kKeyReturn);
        // Read inside the script, right after the key, so it proves that Enter itself closed the
        // dialog.
        closed = !dialog.isLoaded();
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(d.printer.received(),
              stamp("KAHVI" + std::string(25, ' ') + "6.98", "TN 01-000042/001 05.03.24 14:07:09"));
    EXPECT_EQ(d.printer.speed(), B9600);
    EXPECT_FALSE(d.exists("DALMO.KPS"));
    EXPECT_FALSE(d->devices.serialControl.port.isOpen());
}

TEST(SlipDialog, ADoubleClickStampsAndStaysAndAnyOtherKeyCloses) {
    SlipTill d;
    d.journal(voucherJournal());
    // With "Win" the letters go out in the till's own encoding, so the checks below look for Ä
    // unconverted.
    d.set("SlipMerkistö"_w, "Win");
    // A code is written as three decimal digits per byte, so "001" sends the single byte 1.
    d.set("SlipAlkuun", "001");
    d.set("SlipLoppuun", "");
    EXPECT_TRUE(d.open([&](SlipDialog& dialog) {
        d.t.driver.doubleClickItem(dialog.List1, 1);
        EXPECT_TRUE(dialog.isShown());
        const std::string sent = d.printer.received();
        EXPECT_EQ(sent.substr(0, 1), "\x01");
        EXPECT_NE(sent.find("\r\nPITKÄ NIMINEN TUOTE 25 12345678.90\r\n"_w), std::string::npos);
        EXPECT_NE(sent.find("KUITTAUS " + std::string(14, ' ') + "MAIJA MYYJÄ"_w),
                  std::string::npos);
        EXPECT_EQ(sent.substr(sent.size() - 2), "\r\n");
        d.t.driver.pressKey(ui::kKeyA);
        EXPECT_FALSE(dialog.isLoaded());
    }));
    // The earlier received() call already took the stamp, so this shows that the closing key sent
    // nothing more.
    EXPECT_EQ(d.printer.received(), "");
}

TEST(SlipDialog, APortThatCannotBeOpenedIsReportedOnce) {
    SlipTill d;
    d.journal(voucherJournal());
    d.set("SlipPortti", "COM3");
    // The folder in this path does not exist, so opening the device fails before anything can be
    // sent.
    d.device("COM3", d.file("no-such-dir/ttyS2"));
    d.open([&](SlipDialog&) { d.t.driver.pressKey(ui::kKeyReturn); });
    // An assertion that ends the test here, since the lines below index the first box.
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    EXPECT_EQ(d.t.boxes.shown()[0].prompt, "Virhe 8002: Sarjaporttia COM3 ei voitu avata   ");
    EXPECT_EQ(d.t.boxes.shown()[0].title, "Virhetilanne");
    EXPECT_EQ(d.t.boxes.shown()[0].style, ui::kOkOnly + ui::kIconStop);
    EXPECT_FALSE(d->devices.serialControl.port.isOpen());
}

}  // namespace
}  // namespace devices
