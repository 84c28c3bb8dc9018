#pragma once
// A machine for day close tests: the program folder with its data set, the till's home folder, a
// day of sales, the close run by the menu as the user runs it, and the files a close writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "admin/old_data_purge.h"
#include "admin/settings_window.h"
#include "app/program_start.h"
#include "core/amount_format.h"
#include "core/menu_window.h"
#include "core/module_switch.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/voucher_commit.h"
#include "tests/support/commit_till.h"
#include "tests/support/file_calls.h"
#include "tests/support/product_data_set.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app::day_close_testing {

namespace fs = std::filesystem;
using testing_support::CutShort;
using testing_support::goodsLine;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::TestTill;
using Files = std::map<std::string, std::string>;
using Lines = std::vector<std::string>;
using namespace platform::literals;

const double kEvening = platform::dayNumber(2024, 3, 5) + 0.75;
const std::string kDayCloseQuestion = "Päätetäänkö päivän myynti ?"_w;

// The files a day close writes or must leave alone, by name ("-" for a file that does not exist),
// and the till's running settlement number.
const std::vector<std::string> kCompared = {"VIITE.DAT",   "TILITYS.DAT",  "20240305.DAT",
                                            "MYYNNIT.TXT", "KASS2403.DAT", "AdeEko.txt"};

// One machine: the program folder with its data set, and the home folder of the till, which holds
// its registry file and the lock of the running copy. Every start is a till of its own on them, as
// the program started again after a stop.
class DayCloseMachine : public testing::Test {
  protected:
    DayCloseMachine() {
        testing_support::installShippedTables(program.path());
        fs::copy_file(testing_support::resourceFolder() + "DALMO.MSG", program.file("DALMO.MSG"));
        home.clock->set(kEvening);
        set("Tilit", "ViiteErittely", "VIITE.DAT");
        set("Tilit", "TilitysTiedosto", "TILITYS.DAT");
        set("Tilit", "TilitysNumero", "41");
        set("Asiakas", "DataOut", data() + "MYYNNIT.TXT");
        set("Asiakas", "Reskontra", "Ei");
    }

    void set(const std::string& section, const std::string& key, const std::string& value) {
        home->registry.set(section, key, value);
    }
    std::string data() const { return program.path() + "DATASET/"; }
    bool dayOpen() const { return platform::fileExists(data() + "DALMO.01@"); }

    // Starts the program and logs in; throws when the start does not reach the menu, so that a
    // child process fails visibly too.
    void start(TestTill& till) {
        till.driver.whenModal("cfsala", [&till] { till.driver.typeText("1234\r"); });
        startProgram(*till, {program.path(), executable.path(), home.folder->file("noxwin.lock"),
                             till.launcher});
        if (platform::trim(till->signIn.loginCode.str()).empty()) {
            throw std::runtime_error("the program did not start");
        }
    }

    // Whether a box of the title was shown whose text holds `part`.
    static bool told(const TestTill& till, const std::string& title, const std::string& part) {
        const auto& shown = till.boxes.shown();
        return std::any_of(shown.begin(), shown.end(), [&](const auto& box) {
            return box.title == title && box.prompt.find(part) != std::string::npos;
        });
    }

    // Closes the till by the menu's "Sulje kassa" and answers Yes to closing the day. The answer
    // goes to that question by its text: a print cut short by the cut before asks first whether
    // its document came out (devices/print_handover.h), and takes the default, printing it again.
    static void closeTheDay(TestTill& till) {
        till.boxes.onShow = [&till, earlier = till.boxes.onShow](const ui::ShownBox& box) {
            if (earlier) earlier(box);
            if (box.prompt == kDayCloseQuestion) till.boxes.queueAnswer(ui::kAnswerYes);
        };
        core::switchModule(*till, core::kMenuJob);
        core::menuWindow(*till).Opt[9].setFocus();
        try {
            till.driver.pressKey(ui::kKeyReturn);
        } catch (const core::ProgramExit&) {
            return;
        }
        throw std::runtime_error("closing the till did not end the program");
    }

    // The settings page's purge of old data up to and including the limit day, run as its save
    // runs it, on a till started and logged in.
    static void purgeUpTo(TestTill& till, int32_t limitDay) {
        auto& page = till.app.form<admin::SettingsWindow>(*till);
        page.show();
        page.luesivut(*till);
        page.setPurgeLimitDay(limitDay);
        core::enterWriteMode(*till);
        admin::purgeOldData(*till, page);
        core::leaveWriteMode(*till);
    }

    // The amount that ends the first line of the settlement beginning with the label; "-" when
    // there is none.
    static std::string amountOf(const Lines& settlement, const std::string& label) {
        const auto line = std::find_if(settlement.begin(), settlement.end(), [&](const auto& text) {
            return text.starts_with(label + " ");
        });
        if (line == settlement.end()) return "-";
        return line->substr(line->find_last_of(' ') + 1);
    }

    // In a child process: the program started, the till closed and the day close cut short at its
    // n-th change, counted from the Yes to closing the day. True when it was cut short.
    bool closeCutShortAt(int change, CutShort how) {
        return testing_support::runCutShortAt(change, how, [&] {
            testing_support::holdChangeCount();
            TestTill first(home, "01");
            start(first);
            first.boxes.onShow = [](const ui::ShownBox& box) {
                if (box.prompt == kDayCloseQuestion) testing_support::countChangesFromHere();
            };
            closeTheDay(first);
        });
    }

    // A day closed while an export file cannot be written: the day ends all the same, and
    // " VIRHETILANNE" names the file and the plan file that keeps its lines for the next close.
    void closeToldOfKeptLines(const std::string& path) {
        TestTill till(home, "01");
        start(till);
        closeTheDay(till);
        EXPECT_FALSE(dayOpen());
        const auto& shown = till.boxes.shown();
        const auto told = std::find_if(shown.begin(), shown.end(), [&](const auto& box) {
            return box.title == " VIRHETILANNE" && box.prompt.find(path) != std::string::npos &&
                   box.prompt.find("DALMO.01L") != std::string::npos;
        });
        EXPECT_NE(told, shown.end());
        EXPECT_TRUE(platform::fileExists(data() + "DALMO.01L"));
    }

    // A program started, the day closed, the program ended.
    void startAndClose() {
        TestTill till(home, "01");
        start(till);
        closeTheDay(till);
    }

    // Sales of one start: two cash sales whose lines carry references and one on a customer's
    // account.
    void sellTheDay() {
        TestTill day(home, "01");
        start(day);
        testing_support::appendProduct(*day, testing_support::sampleProduct("1001", "KAHVI"));
        sell(day, goodsLine("1001", "KAHVI 12345", "2", "10.00"), 1, "*");
        sell(day, goodsLine("1001", "KAHVI", "1", "10.00"), 5, "ASIAKAS1");
        sell(day, goodsLine("1001", "KAHVI 998877", "3", "10.00"), 1, "*");
    }

    static void sell(TestTill& till, const sale::SaleLineRecord& line, int16_t code,
                     const std::string& customer) {
        till->currentModule = '0';
        const std::string total = core::formatAmount(
            platform::Currency::fromRaw(line.quantity.raw() / platform::Currency::kScale *
                                        line.unitPrice.raw()),
            -20);
        sale::SaleWindow& w = sale::saleWindow(*till);
        till->sale.line(++till->sale.saleLineCount) = line;
        w.markGoodsLines(true);
        sale::setPaymentCode(*till, core::paymentCodeOfText(std::to_string(code)));
        w.akoodi0.setText(customer);
        sale::setVoucherTotals(*till, total, total);
        sale::setTenderedAmount(*till, total);
        if (!sale::commitSaleVoucher(*till)) throw std::runtime_error("the sale was not stored");
    }

    // The day sold and kept as it stands before its close, then closed uncut: what the close
    // writes.
    Files sellAndCloseUncut(const std::string& detailLevel = "1") {
        // Detail level 1 asks for the day's sale lines, which "Rerez" asks for anyway; level 3
        // writes the bookkeeping entry file as well.
        set("Tilit", "Erittely", detailLevel);
        sellTheDay();
        keep();
        startAndClose();
        return exported();
    }

    // In a child process: the program started, the till closed and the day close cut off by a
    // power cut at its n-th flush, counted from the Yes to closing the day, or after its end.
    // True when the cut came before the end.
    bool closePowerCutAt(int flush) {
        return testing_support::cutPowerAt(flush, program.path(), [&] {
            testing_support::holdChangeCount();
            TestTill first(home, "01");
            start(first);
            first.boxes.onShow = [](const ui::ShownBox& box) {
                if (box.prompt == kDayCloseQuestion) testing_support::countChangesFromHere();
            };
            closeTheDay(first);
        });
    }

    // The program folder (data set, work files, printer) and the registry file as they stand.
    void keep() const { keep(beforeClose); }
    void keep(const TempFolder& into) const {
        const std::string copy = into.path();
        fs::copy(program.path(), copy + "/program", fs::copy_options::recursive);
        fs::copy_file(home.folder->file("registry-01.ini"), copy + "/registry.ini");
    }
    // A fault armed in the data set's folder when the day close is asked for, ended by the call
    // it returns (the cause gone), which says whether the fault was met.
    using DayCloseFault = std::function<std::function<bool()>(const std::string& dataFolder)>;
    // The close as it stood when kept, run again with the fault armed from the Yes on until the
    // first box after it; true when the fault was met. The prompts of the boxes shown are added
    // to `told`. With `giveUp` the user answers Cancel to every offer to try again (a file that
    // cannot be opened, the close left unfinished), which leaves the day open for the next close.
    bool closeWithFault(const DayCloseFault& fault, std::vector<std::string>& told,
                        bool giveUp = false) {
        restore();
        TestTill first(home, "01");
        start(first);
        std::function<bool()> endFault;
        bool met = false;
        const auto end = [&] {
            if (endFault && endFault()) met = true;
            endFault = nullptr;
        };
        first.boxes.onShow = [&](const ui::ShownBox& box) {
            if (box.prompt == kDayCloseQuestion) {
                endFault = fault(std::filesystem::canonical(data()).string() + "/");
            } else {
                end();
            }
            if (giveUp && (box.style & 0xF) == ui::kRetryCancel) {
                first.boxes.queueAnswer(ui::kAnswerCancel);
            }
            told.push_back(box.prompt);
        };
        try {
            closeTheDay(first);
        } catch (const platform::FileError&) {
            // Ended by the failure: the start that follows is the program started again.
        }
        end();
        return met;
    }
    // The same with the data set's `flush`-th flush from the Yes on failing.
    bool closeWithFailingFlush(int flush, std::vector<std::string>& told) {
        return closeWithFault(
            [flush](const std::string& folder) {
                return testing_support::armFailingFlush(flush, folder);
            },
            told);
    }
    // As they stood when kept.
    void restore() { restore(beforeClose); }
    void restore(const TempFolder& from) {
        const std::string copy = from.path();
        for (const fs::directory_entry& entry : fs::directory_iterator(program.path())) {
            fs::remove_all(entry.path());
        }
        fs::copy(copy + "/program", program.path(), fs::copy_options::recursive);
        fs::copy_file(copy + "/registry.ini", home.folder->file("registry-01.ini"),
                      fs::copy_options::overwrite_existing);
    }

    Files exported() {
        Files files;
        for (const std::string& name : kCompared) {
            const std::string path = data() + name;
            files[name] = platform::fileExists(path) ? readBytes(path) : "-";
        }
        files["TilitysNumero"] = home->registry.get("Tilit", "TilitysNumero", "");
        return files;
    }

    TempFolder program;
    TempFolder executable;
    TempFolder beforeClose;
    TestTill home;
    testing_support::ReceiptDevice printer{*home, program.file("lp0")};
};

}  // namespace app::day_close_testing
