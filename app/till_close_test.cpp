#include "app/till_close.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "admin/settings_window.h"
#include "app/program_start.h"
#include "core/journal.h"
#include "core/kassa_window.h"
#include "core/log_record.h"
#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/module_switch.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_text.h"
#include "reports/report_window.h"
#include "reports/special_listings.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/bounded_child.h"
#include "tests/support/card_transaction_records.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/file_calls.h"
#include "tests/support/fresh_start.h"
#include "tests/support/handover_record_file.h"
#include "tests/support/kill_table.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/product_data_set.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/recording_launcher.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/terminal_record_bytes.h"
#include "tests/support/terminal_record_place.h"
#include "tests/support/till_fixture.h"
#include "tests/support/told_in_child.h"
#include "ui/key_codes.h"
#include "users/login_window.h"

namespace app {
namespace {

using platform::WindowStyle;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::StartedCompanion;
using testing_support::TempFolder;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;
using Lines = std::vector<std::string>;

const std::string kTillCloseQuestion = "Päätetäänkö päivän myynti ?"_w;

// The program started on an empty program folder, its receipt printer a device file, the main
// user "SYS" logged in with the code 1234, user-log slips ticked on the receipt settings page.
class TillClose : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::installShippedTables(program.path());
        std::filesystem::copy_file(testing_support::resourceFolder() + "DALMO.MSG",
                                   program.file("DALMO.MSG"));
        start(t);
    }
    // Starts the program and logs in; the till's receipt printer is set up beforehand.
    void start(TestTill& till) {
        till.driver.whenModal("cfsala", [&till] { till.driver.typeText("1234\r"); });
        startProgram(*till, environmentOf(till));
        till.app.form<admin::SettingsWindow>(*till).Chk[3].setValue(ui::kChecked);
    }
    ProgramEnvironment environmentOf(TestTill& till) {
        return {program.path(), executable.path(), till.folder->file("noxwin.lock"), till.launcher};
    }
    std::string data() const { return program.path() + "DATASET/"; }
    bool markerExists() const { return platform::fileExists(data() + "DALMO.01@"); }
    std::vector<core::LogRecord> journal() const {
        return recordsOf<core::LogRecord>(readBytes(data() + "DALMO.004"));
    }
    // Closes the till by the menu's "Sulje kassa"; true when the program ended.
    bool closeByMenu(TestTill& till) {
        core::MenuWindow& menu = core::menuWindow(*till);
        core::switchModule(*till, core::kMenuJob);
        menu.Opt[9].setFocus();
        try {
            till.driver.pressKey(ui::kKeyReturn);
        } catch (const core::ProgramExit& exit) {
            EXPECT_EQ(exit.code(), 0);
            return true;
        }
        return false;
    }
    // A fault armed from the n-th change or flush of the data folder: the call returned ends it
    // (as room is made or the folder comes back) and says whether it was met, where it can tell.
    using CloseFault =
        std::function<std::function<bool()>(int point, const std::string& dataFolder)>;
    // Closes with the fault armed at every point in turn, on both roads, each close followed by
    // the next tries once the fault is gone, as an uncut close would be.
    void sweepClose(const CloseFault& fault);
    void expectSettlementReprinted(double moment);
    static bool endsWith(const Lines& lines, const std::string& text) {
        return !lines.empty() && platform::left(lines.back(), text.size()) == text;
    }

    TempFolder program;
    TempFolder executable;
    TestTill t;
    testing_support::ReceiptDevice printer{*t, program.file("lp0")};
};

void TillClose::sweepClose(const CloseFault& fault) {
    t->files.closeAll();
    const testing_support::FolderBytes before = testing_support::folderBytes(data());
    for (const bool closesDay : {false, true}) {
        SCOPED_TRACE(closesDay ? "the day closed" : "PäätäMyynti Ei");
        // What the close leaves: every data set file without a day close, the export files and
        // the marker with one.
        const auto written = [&] {
            testing_support::FolderBytes files = testing_support::folderBytes(data());
            std::erase_if(files, [&](const auto& file) {
                if (closesDay) {
                    return file.first != "VIITE.DAT" && file.first != "MYYNNIT.TXT" &&
                           file.first != "DALMO.01@";
                }
                return !testing_support::isDataSetFile(file.first) ||
                       (file.first == "DALMO.UND" && file.second.empty());
            });
            return files;
        };
        const auto newTill = [&](TestTill& till) {
            till->registry.set("Tilit", "ViiteErittely", "VIITE.DAT");
            till->registry.set("Asiakas", "DataOut", data() + "MYYNNIT.TXT");
            till->registry.set("Asiakas", "PäätäMyynti"_w, closesDay ? "On" : "Ei");
        };
        // One close from the menu; a full disk from its n-th change until a box is shown. Then,
        // when `andNext`, the next start's close, which writes first what a stopped close kept.
        struct Outcome {
            std::vector<ui::ShownBox> told;
            // The day close gave up before it began (its plan could not be kept): the day
            // stays open for the next close to settle whole.
            bool dayLeftOpen = false;
            // The disk filled before the day close was asked for.
            bool beforeQuestion = true;
            // The fault was met (where the fault can tell).
            bool struck = false;
        };
        const auto closeWithFaultAt = [&](std::optional<int> change, bool andNext) {
            testing_support::restoreFolder(data(), before);
            Outcome outcome;
            {
                TestTill till;
                testing_support::ReceiptDevice device(*till, program.file("lp-full"));
                newTill(till);
                start(till);
                std::function<bool()> endFault;
                const auto end = [&] {
                    if (endFault && endFault()) outcome.struck = true;
                    endFault = nullptr;
                };
                till.boxes.onShow = [&](const ui::ShownBox& box) {
                    if (box.prompt == kTillCloseQuestion) {
                        outcome.beforeQuestion = !outcome.told.empty();
                        till.boxes.queueAnswer(ui::kAnswerYes);
                        return;
                    }
                    outcome.told.push_back(box);
                    end();
                    if ((box.style & 0xF) == ui::kRetryCancel) {
                        till.boxes.queueAnswer(ui::kAnswerRetry);
                    }
                };
                if (change) endFault = fault(*change, data());
                const bool ended = closeByMenu(till);
                end();
                if (!ended) {
                    // Back where the cashier was: the menu on the screen, still logged in.
                    EXPECT_TRUE(core::mainWindow(*till).visible());
                    EXPECT_FALSE(till->signIn.loginCode.isBlank());
                    EXPECT_TRUE(closeByMenu(till));
                }
            }
            outcome.dayLeftOpen =
                closesDay && markerExists() && !platform::fileExists(data() + "DALMO.01L");
            if (andNext) {
                TestTill next;
                testing_support::ReceiptDevice device(*next, program.file("lp-next"));
                newTill(next);
                next.boxes.queueAnswer(ui::kAnswerYes);
                start(next);
                EXPECT_TRUE(closeByMenu(next));
            }
            return outcome;
        };
        closeWithFaultAt(std::nullopt, false);
        const testing_support::FolderBytes uncutOnce = written();
        closeWithFaultAt(std::nullopt, true);
        const testing_support::FolderBytes uncutTwice = written();
        int failures = 0;
        for (int change = 1;; ++change) {
            SCOPED_TRACE("the fault at " + std::to_string(change));
            ASSERT_LT(change, 300);
            const Outcome outcome = closeWithFaultAt(change, true);
            if (outcome.told.empty() && !outcome.struck) break;
            if (!outcome.told.empty()) {
                ++failures;
                // The disk that failed: the program folder's, or the one of the user's state
                // folder, where the print's hand-over is recorded (the fixture keeps it in the
                // data folder).
                const std::string& said = outcome.told.front().prompt;
                EXPECT_TRUE(said.find(program.path()) != std::string::npos ||
                            said.find(testing_support::handOverRecordSubfolder(program.path())) !=
                                std::string::npos)
                    << said;
            }
            for (const ui::ShownBox& box : outcome.told) {
                for (const char* internal : {"slot", "is not", "error", "failed", "errno"}) {
                    EXPECT_EQ(box.prompt.find(internal), std::string::npos) << box.prompt;
                }
                // Every sentence ends once, also where a stopped day's end tells what stands.
                EXPECT_EQ(box.prompt.find(".."), std::string::npos) << box.prompt;
            }
            // Past the plan, an export that failed is kept for the next close by the day close's
            // own keep-and-retry, whose files its own tests compare.
            if (closesDay && !outcome.beforeQuestion && !outcome.dayLeftOpen) continue;
            const testing_support::FolderBytes& uncut =
                outcome.dayLeftOpen ? uncutOnce : uncutTwice;
            const testing_support::FolderBytes found = written();
            // A close refused once its day was settled may leave the marker behind (its delete
            // refused too): the next close then finds the day settled and closes an empty one, as
            // the next day's close would.
            if (outcome.dayLeftOpen && found == uncutTwice) continue;
            for (const auto& [name, bytes] : uncut) {
                EXPECT_TRUE(found.contains(name) && found.at(name) == bytes) << name;
            }
            for (const auto& [name, bytes] : found) EXPECT_TRUE(uncut.contains(name)) << name;
        }
        EXPECT_GT(failures, 2);
    }
}

// The road of a day: the till closed by the menu with Yes prints the "6" slip and then the
// settlement, deletes the marker and ends; the next start's login opens a new day without "7".
TEST_F(TillClose, YesClosesTheDayAndTheNextStartOpensANewOne) {
    ASSERT_TRUE(markerExists());
    t->registry.set("Tilit", "ViiteErittely", "VIITE.DAT");
    t->registry.set("Asiakas", "DataOut", data() + "MYYNNIT.TXT");
    const std::size_t before = printer.texts().size();
    t.boxes.queueAnswer(ui::kAnswerYes);
    EXPECT_TRUE(closeByMenu(t));

    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, kTillCloseQuestion);
    EXPECT_EQ(t.boxes.shown()[0].title, "Kassan sulkeminen");
    EXPECT_EQ(t.boxes.shown()[0].style, ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2);
    const auto texts = printer.texts();
    ASSERT_EQ(texts.size(), before + 2);
    const Lines& slip = texts[texts.size() - 2];
    EXPECT_NE(std::find(slip.begin(), slip.end(), " Loki .. : Kassajärjestelmä suljettu  "_w),
              slip.end());
    const Lines& settlement = texts.back();
    EXPECT_NE(std::find_if(settlement.begin(), settlement.end(),
                           [](const std::string& line) {
                               return platform::left(line, 19) == " KASSA 01 LASKETTU ";
                           }),
              settlement.end());
    EXPECT_TRUE(std::find_if(settlement.begin(), settlement.end(), [](const std::string& line) {
                    return platform::left(line, 20) == " PÄIVÄ PÄÄTETTY     "_w;
                }) != settlement.end());
    EXPECT_FALSE(markerExists());
    EXPECT_EQ(journal().back().recordType.str(), "6");
    EXPECT_EQ(t->currentModule, 'A');
    EXPECT_EQ(core::kassaWindow(*t).piFrame.caption(), "Päivän lopetus"_w);
    EXPECT_FALSE(core::mainWindow(*t).visible());
    // The exports ran after the settlement: a day without references or sale lines appends an
    // empty batch of reference payments and no sales lines. Card settlement is off.
    const std::string references = readBytes(data() + "VIITE.DAT");
    ASSERT_EQ(references.size(), 2u * 92);
    EXPECT_EQ(references.substr(0, 1), "0");
    EXPECT_EQ(references.substr(92, 90), "9" + std::string(89, '0'));
    EXPECT_FALSE(platform::fileExists(t->workFolder + "DALMOVTE.TMP"));
    EXPECT_EQ(readBytes(data() + "MYYNNIT.TXT"), "");
    EXPECT_TRUE(t.launcher.started.empty());

    const std::size_t events = journal().size();
    TestTill next;
    testing_support::ReceiptDevice nextPrinter(*next, program.file("lp1"));
    start(next);
    EXPECT_TRUE(markerExists());
    EXPECT_EQ(readBytes(data() + "DALMO.01@"), std::to_string(events) + "\r\n");
    ASSERT_EQ(journal().size(), events + 1);
    EXPECT_EQ(journal().back().recordType.str(), "3");
}

// The card part of a split payment still unpaid holds the close, by the menu or by the main
// window's close box: the rest is named, nothing is logged out or closed, and the sale window
// comes to the front with the card part opened for the rest, or with the voucher being entered.
TEST_F(TillClose, AnOpenCardPartRestHoldsTheCloseAndOpensTheCardPart) {
    const std::string notice =
        "Edellisen ostokuitin korttiosuus 6.00 euroa on vielä maksamatta. Ota korttimaksu vastaan "
        "tai kirjaa erotus käteismaksuksi ennen kassan sulkemista."_w;
    struct Case {
        const char* name;
        bool closeBox;
        bool voucherOpen;
    };
    for (const Case& c : std::vector<Case>{{"menu, no voucher open", false, false},
                                           {"close box, no voucher open", true, false},
                                           {"menu, a voucher being entered", false, true}}) {
        SCOPED_TRACE(c.name);
        t.boxes.clear();
        const std::size_t records = journal().size();
        t->sale.cardPartPaymentRest = "6.00";
        t->sale.paymentOnlyMode = 0;
        t->sale.saleLineCount = c.voucherOpen ? 1 : 0;
        sale::SaleWindow& w = sale::saleWindow(*t);
        sale::showPaymentFrame(*t, w, core::PaymentFrameKind::Payment);

        if (c.closeBox) {
            EXPECT_FALSE(t.app.closeByUser(core::mainWindow(*t)));
        } else {
            EXPECT_FALSE(closeByMenu(t));
        }

        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].prompt, notice);
        EXPECT_EQ(t.boxes.shown()[0].title, " HUOMAUTUS");
        EXPECT_EQ(journal().size(), records) << "nobody logged out";
        EXPECT_TRUE(markerExists());
        EXPECT_TRUE(core::mainWindow(*t).visible());
        EXPECT_EQ(t->currentModule, '0');
        EXPECT_TRUE(w.visible());
        EXPECT_EQ(t->sale.cardPartPaymentRest, "6.00");
        if (c.voucherOpen) {
            EXPECT_EQ(w.maframe.caption(), "Maksu");
        } else {
            EXPECT_EQ(w.maframe.caption(), "Korttimaksu");
            EXPECT_EQ(w.mtili.text(), "6.00");
            EXPECT_EQ(t.app.activeControl(), &w.mtili);
        }
    }
    // Once the rest is paid the till closes.
    t->sale.cardPartPaymentRest = "0.00";
    t->sale.saleLineCount = 0;
    t.boxes.queueAnswer(ui::kAnswerNo);
    EXPECT_TRUE(closeByMenu(t));
}

TEST_F(TillClose, TheDayCloseQuestionFollowsPaataMyynti) {
    struct Case {
        std::optional<std::string> setting;
        int answer;
        bool asked;
        bool markerStays;
        bool settled;
    };
    const std::vector<Case> cases = {
        {std::nullopt, ui::kAnswerNo, true, true, false},
        {"On", ui::kAnswerNo, true, true, false},
        {"Yhteen", ui::kAnswerYes, true, false, true},
        {"Ei", ui::kAnswerYes, false, false, false},
        // Compared exactly: "on" never asks.
        {"on", ui::kAnswerYes, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.value_or("absent"));
        TestTill till;
        testing_support::ReceiptDevice device(*till, program.file("lp-case"));
        if (c.setting) till->registry.set("Asiakas", "PäätäMyynti"_w, *c.setting);
        till->registry.set("Tilit", "ViiteErittely", "VIITE.DAT");
        start(till);
        ASSERT_TRUE(markerExists());
        till.boxes.queueAnswer(c.answer);
        EXPECT_TRUE(closeByMenu(till));
        EXPECT_EQ(till.boxes.shown().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(markerExists(), c.markerStays);
        // The log-out comes first on every road.
        EXPECT_EQ(journal().back().recordType.str(), "6");
        const auto texts = device.texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(endsWith(texts.back(), " ------------------------------------ "), !c.settled);
        EXPECT_EQ(platform::fileExists(data() + "VIITE.DAT"), c.settled);
        EXPECT_FALSE(core::mainWindow(*till).visible());
        // The next case opens a day of its own.
        platform::deleteFile(data() + "DALMO.01@");
        platform::deleteFile(data() + "VIITE.DAT");
    }
}

TEST_F(TillClose, TheDayCloseCleansTheDataFolderAndStartsTheTransferCompanion) {
    writeBytes(program.file("NoxLink.Exe"), "");
    writeBytes(data() + "DALMO.02H", "");
    for (const char* draft : {"K-1.LKU", "k-2.lku", "K-3.LKU"}) writeBytes(data() + draft, "x");
    writeBytes(data() + "L-1.LKU", "x");
    // Card settlement in use: the batch is formed in the bracket of the log-out.
    t.app.form<admin::SettingsWindow>(*t).yrtie[4].setText("01");
    t.app.form<admin::SettingsWindow>(*t).yrtie[10].setText("tili_XXXX.dat");
    writeBytes(data() + "DALMO.013",
               testing_support::cardTransactionRecord("  ", "1234567", '2', '0', 1250));
    t.boxes.queueAnswer(ui::kAnswerYes);
    {
        testing_support::RefusedDelete inUse("K-3.LKU");
        EXPECT_TRUE(closeByMenu(t));
    }
    EXPECT_EQ(t->currentModule, 'B');
    EXPECT_FALSE(platform::fileExists(data() + "K-1.LKU"));
    EXPECT_FALSE(platform::fileExists(data() + "k-2.lku"));
    EXPECT_TRUE(platform::fileExists(data() + "K-3.LKU"));
    EXPECT_TRUE(platform::fileExists(data() + "L-1.LKU"));
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    EXPECT_NE(t.boxes.shown()[1].prompt.find("K-3.LKU"), std::string::npos);
    EXPECT_EQ(t.boxes.shown()[1].prompt.find("K-1.LKU"), std::string::npos);
    EXPECT_FALSE(markerExists());
    EXPECT_TRUE(platform::fileExists(data() + "TILI_1001.DAT"));
    EXPECT_TRUE(platform::fileExists(data() + "T01001.0TP"));
    EXPECT_EQ(t.launcher.started, (std::vector<StartedCompanion>{{program.file("NoxLink.Exe"), "",
                                                                  WindowStyle::MinimisedFocus}}));
}

TEST_F(TillClose, TheTransferCompanionWaitsForTheTerminalAndTheAutomaticStart) {
    struct Case {
        const char* label;
        std::optional<std::string> emvFolder;  // "EMV" of section "Asiakas"
        const char* emvProgramIn;              // a folder under the program folder; "" none
        std::string start;                     // "Start" of section "NoxLink"
        bool started;
    };
    const std::vector<Case> cases = {
        {"nothing in the way", std::nullopt, "", "", true},
        {"terminal beside the program", std::nullopt, ".", "", false},
        {"terminal in the EMV folder", "emv", "emv", "", false},
        {"terminal elsewhere", "emv", "muu", "", true},
        {"started automatically", std::nullopt, "", "Auto", false},
        {"Start compared exactly", std::nullopt, "", "auto", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestTill till;
        testing_support::ReceiptDevice device(*till, program.file("lp-case"));
        start(till);
        writeBytes(program.file("NoxLink.Exe"), "");
        const std::string emv = std::string(c.emvProgramIn);
        if (!emv.empty()) {
            std::filesystem::create_directories(program.path() + emv);
            writeBytes(program.path() + emv + "/EmvCard.exe", "");
        }
        if (c.emvFolder) till->registry.set("Asiakas", "EMV", program.path() + *c.emvFolder);
        till->registry.set("NoxLink", "Start", c.start);
        till.boxes.queueAnswer(ui::kAnswerYes);
        EXPECT_TRUE(closeByMenu(till));
        EXPECT_EQ(till.launcher.started.size(), c.started ? 1u : 0u);
        std::filesystem::remove_all(program.path() + "emv");
        std::filesystem::remove_all(program.path() + "muu");
        std::filesystem::remove(program.path() + "EmvCard.exe");
    }
}

TEST_F(TillClose, AnUnknownDayStartStopsTheDayCloseAfterItsMessage) {
    t->registry.set("Tilit", "ViiteErittely", "VIITE.DAT");
    t->registry.set("Asiakas", "DataOut", data() + "MYYNNIT.TXT");
    writeBytes(data() + "DALMO.01@", "ei numero\r\n");
    writeBytes(data() + "K-1.LKU", "x");
    writeBytes(program.file("NoxLink.Exe"), "");
    const std::size_t before = printer.texts().size();
    t.boxes.queueAnswer(ui::kAnswerYes);
    EXPECT_TRUE(closeByMenu(t));
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    EXPECT_NE(t.boxes.shown()[1].prompt.find("DALMO.01@"), std::string::npos);
    // The "6" slip alone was printed; nothing was exported, deleted or started.
    EXPECT_EQ(printer.texts().size(), before + 1);
    EXPECT_TRUE(markerExists());
    EXPECT_TRUE(platform::fileExists(data() + "K-1.LKU"));
    EXPECT_FALSE(platform::fileExists(data() + "VIITE.DAT"));
    EXPECT_FALSE(platform::fileExists(data() + "MYYNNIT.TXT"));
    EXPECT_TRUE(t.launcher.started.empty());
}

// At detail level 6 the sales summary leaves the day's selection in place, so the sales export
// of the same day close holds the day's sale lines.
TEST_F(TillClose, TheSalesExportOfADetailedDayCloseHoldsTheDaysLines) {
    t->registry.set("Tilit", "Erittely", "6");
    t->registry.set("Asiakas", "DataOut", data() + "MYYNNIT.TXT");
    // A line of a product of the register, sold by the user signed in.
    products::ProductRecord product = testing_support::sampleProduct("4444", "TUOTE 4444");
    product.vatPercent = 0;
    testing_support::appendProduct(*t, product);
    core::LogRecord line;
    line.setType(core::LogRecordType::SaleLine);
    line.voucherNumber = "000001";
    line.lineNumber = "001";
    line.eventTime = t->clock.now();
    line.storeId = "01";
    line.tillId = "01";
    line.userCode = t->signIn.sellerCode;
    line.itemCode = "4444";
    line.amount2 = platform::Currency::fromUnits(5);
    line.amount3 = platform::Currency::fromUnits(3);
    {
        core::WriteModeScope bracket(*t);
        core::appendLogRecord(*t, line);
        bracket.commit();
    }
    t.boxes.queueAnswer(ui::kAnswerYes);
    EXPECT_TRUE(closeByMenu(t));
    EXPECT_FALSE(markerExists());
    const std::string exported = readBytes(data() + "MYYNNIT.TXT");
    ASSERT_EQ(exported.size(), 70u);
    EXPECT_EQ(exported.substr(31, 13), "4444" + std::string(9, ' '));
    EXPECT_EQ(exported.substr(44, 24), "        5.00           3");
}

// The close of a till that never closes its day, killed at every change and started again: the
// journal's day-end mark on the log-out and the marker's removal are found together or not at
// all, so that the next day close neither settles the closed day again nor loses one.
TEST_F(TillClose, WithoutADayCloseTheMarkAndTheMarkerGoTogetherAtEveryKill) {
    t->registry.set("Asiakas", "PäätäMyynti"_w, "Ei");
    const auto dayEndsTogether = [&] {
        const std::vector<core::LogRecord> records = journal();
        const bool marked =
            std::any_of(records.begin(), records.end(), [](const core::LogRecord& record) {
                return record.recordType.str() == "6" && record.attribute == 1;
            });
        return marked != markerExists();
    };
    ASSERT_TRUE(dayEndsTogether());
    const auto table = testing_support::killAtEveryChange(
        data(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            EXPECT_TRUE(closeByMenu(t));
        },
        [&] {
            t.boxes.clear();
            core::manageDataFiles(*t, 0);
            core::checkDatabaseAtStart(*t);
            const bool quiet = t.boxes.shown().empty();
            t->files.closeAll();
            return quiet && dayEndsTogether();
        },
        testing_support::isDataSetFile);
    EXPECT_GT(table.points, 4);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

// A close without a day close whose marker delete is refused (the marker held open elsewhere):
// the cashier is told the delete waits and the marker stands; the next start deletes it before it
// looks for the day, and opens a new day as after an uncut close, file by file.
TEST_F(TillClose, AMarkerWhoseDeleteIsRefusedGoesAtTheNextStartAsAfterAnUncutClose) {
    t->files.closeAll();
    const testing_support::FolderBytes before = testing_support::folderBytes(data());
    const auto dataSetFiles = [&] {
        testing_support::FolderBytes files = testing_support::folderBytes(data());
        std::erase_if(files, [](const auto& file) {
            return !testing_support::isDataSetFile(file.first) ||
                   (file.first == "DALMO.UND" && file.second.empty());
        });
        return files;
    };
    const auto closeThenStart = [&](bool refused) {
        testing_support::restoreFolder(data(), before);
        std::vector<ui::ShownBox> told;
        {
            TestTill till;
            testing_support::ReceiptDevice device(*till, program.file("lp-close"));
            till->registry.set("Asiakas", "PäätäMyynti"_w, "Ei");
            start(till);
            std::optional<testing_support::RefusedDelete> held;
            if (refused) held.emplace("DALMO.01@");
            EXPECT_TRUE(closeByMenu(till));
            told = till.boxes.shown();
            EXPECT_EQ(markerExists(), refused);
        }
        TestTill next;
        testing_support::ReceiptDevice device(*next, program.file("lp-next"));
        next->registry.set("Asiakas", "PäätäMyynti"_w, "Ei");
        start(next);
        for (const ui::ShownBox& box : next.boxes.shown()) ADD_FAILURE() << box.prompt;
        EXPECT_TRUE(markerExists());
        next->files.closeAll();
        return told;
    };
    EXPECT_TRUE(closeThenStart(false).empty());
    const testing_support::FolderBytes uncut = dataSetFiles();
    const std::vector<ui::ShownBox> told = closeThenStart(true);
    // One box: the delete waits, and the day is closed all the same.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].prompt.starts_with(" Tiedostoa " + data() + "DALMO.01@ ei voitu poistaa: "))
        << told[0].prompt;
    EXPECT_NE(told[0].prompt.find("Poisto on tallessa"_w), std::string::npos);
    EXPECT_TRUE(told[0].prompt.ends_with("\nKassa on suljettu ja päivä merkitty päättyneeksi."_w))
        << told[0].prompt;
    const testing_support::FolderBytes found = dataSetFiles();
    for (const auto& [name, bytes] : uncut) {
        EXPECT_TRUE(found.contains(name) && found.at(name) == bytes) << name;
    }
    for (const auto& [name, bytes] : found) EXPECT_TRUE(uncut.contains(name)) << name;
}

// A full disk at any write of the till close, on both roads, and of the day close after Yes: the
// cashier gets a box naming the file, the program does not end on the error, and once space
// returns the next tries (from the menu, by Retry in the box of a stopped day close, and the next
// start's close, which writes first what a stopped close kept) leave what two uncut closes leave.
TEST_F(TillClose, AFullDiskAtAnyWriteIsToldAndTheNextTryEndsAsAnUncutClose) {
    sweepClose([](int change, const std::string&) {
        auto full = std::make_shared<std::optional<testing_support::DiskFullFrom>>();
        full->emplace(change);
        return [full] {
            full->reset();
            return false;
        };
    });
}

// The same for a lost connection to the data folder at any one write or any one flush.
TEST_F(TillClose, AFailingWriteIsToldAndTheNextTryEndsAsAnUncutClose) {
    sweepClose(
        [](int change, const std::string&) { return testing_support::armFailingChange(change); });
}

TEST_F(TillClose, AFailingFlushIsToldAndTheNextTryEndsAsAnUncutClose) {
    sweepClose([](int flush, const std::string& folder) {
        return testing_support::armFailingFlush(flush, folder);
    });
}

// And for the data folder made read only (EROFS), its rights taken away (EACCES) or the folder
// gone (ENOENT), from any change of the close on until the first box; each a case of its own.
class TillCloseRefused : public TillClose,
                         public testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(TillCloseRefused, AFolderThatRefusesChangesIsToldAndTheNextTryEndsAsAnUncutClose) {
    const int error = GetParam().second;
    sweepClose([error](int change, const std::string& folder) {
        return testing_support::armRefusedChanges(change, error, folder);
    });
}

INSTANTIATE_TEST_SUITE_P(Errors, TillCloseRefused,
                         testing::Values(std::pair{"EROFS", EROFS}, std::pair{"EACCES", EACCES},
                                         std::pair{"ENOENT", ENOENT}),
                         [](const auto& info) { return std::string(info.param.first); });

// A charge the terminal approved for a voucher never stored is named by every day close until a
// voucher takes it or the terminal refunds it (what else a close names: sale/emv_tender_test).
TEST_F(TillClose, TheDayCloseNamesATerminalChargeStillOpen) {
    t->registry.set("Tilit", "ViiteErittely", "VIITE.DAT");
    const std::string record = sale::terminalChargePath(*t);
    const std::string bytes =
        testing_support::terminalRecordBytes(testing_support::recordedDataFolder(*t), "2", "550");
    testing_support::plantTerminalRecord(*t, bytes);
    t.boxes.queueAnswer(ui::kAnswerYes);
    EXPECT_TRUE(closeByMenu(t));
    const auto& shown = t.boxes.shown();
    const auto note = std::find_if(shown.begin(), shown.end(), [](const ui::ShownBox& box) {
        return box.title == " HUOMAUTUS" &&
               box.prompt.find("(5.50 euroa, viite R9, tosite 000007, 15.03.2023 klo 12:00:00)") !=
                   std::string::npos;
    });
    EXPECT_NE(note, shown.end());
    EXPECT_FALSE(markerExists());
    EXPECT_EQ(readBytes(record), bytes);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// A flush that fails in the till close's first bracket, the log-out, takes the log-out back and
// tells it; the user-log slip of that log-out is never printed. A close that goes through prints
// it once, after the log-out is stored.
// A log-out slip that cannot be spooled once the log-out is stored (a folder stands at the
// spool's name, as anyone may leave in the shared program folder): told with the cause, that the
// log-out is stored and that nothing is to be done again, and the till closes.
TEST_F(TillClose, ALogOutSlipThatCannotBeSpooledIsToldWithTheStoredLogOut) {
    t->registry.set("Asiakas", "PäätäMyynti"_w, "Ei");
    for (const char* spool : {"DALMO.KPA/", "DALMO.KPB/"})
        std::filesystem::create_directories(program.file(spool) + "kansio");
    const std::size_t printedBefore = printer.bytes().size();
    EXPECT_TRUE(closeByMenu(t));
    EXPECT_EQ(printer.bytes().size(), printedBefore);
    EXPECT_EQ(journal().back().recordType.str(), "6");
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& told = t.boxes.shown()[0].prompt;
    EXPECT_TRUE(told.starts_with("Tulostetta ei voitu kirjoittaa tiedostoon "_w + program.path() +
                                 "DALMO.KP"))
        << told;
    EXPECT_NE(told.find(" ei voi kirjoittaa: samalla nimellä on kansio.\r\n"_w), std::string::npos)
        << told;
    EXPECT_TRUE(
        told.ends_with("\r\nTapahtuma on tallennettu käyttäjälokiin. Vain tuloste jäi "
                       "tulostamatta.\r\nÄlä tee "
                       "tapahtumaa uudelleen tulosteen vuoksi: loki pitää sen."_w))
        << told;
}

// The settlement of the day of `moment` printed again as the close's box says, by the reports'
// KASSATILITYS (58) of that day, on a till started after the close.
void TillClose::expectSettlementReprinted(double moment) {
    TestTill next;
    testing_support::ReceiptDevice device(*next, program.file("lp-reprint"));
    start(next);
    auto& report = next.app.form<reports::ReportWindow>(*next);
    for (int field : {0, 1}) report.setChosenDay(field, std::floor(moment));
    core::manageDataFiles(*next, 0);
    reports::engine::openReportText(*next);
    reports::runSpecialListing(*next, 58);
    reports::engine::closeReportText(*next);
    EXPECT_EQ(testing_support::occurrences(device.bytes(), " KIRJAT AVATTU"), 1u);
    EXPECT_EQ(testing_support::occurrences(device.bytes(), " KASSA 01 LASKETTU"), 0u);
}

// What anyone may leave in the shared program folder at the receipt spool's names and their work
// names (a folder, a pipe, a link to a file elsewhere) keeps the day's settlement from its spool:
// the close still ends the day, and tells why the settlement did not print, that it is stored and
// where it is printed again; nothing waits on the pipe. What stands at the spool's own name and
// not at its work name is written over, and the settlement prints.
TEST_F(TillClose, ASettlementThatCannotBeSpooledIsToldWithTheClosedDay) {
    struct Planted {
        const char* name;
        std::function<void(const std::string& path)> plant;
    };
    const std::string elsewhere = t.folder->file("muualla");
    writeBytes(elsewhere, "");
    const std::vector<Planted> kinds = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link",
         [&](const std::string& path) { std::filesystem::create_symlink(elsewhere, path); }},
    };
    t->files.closeAll();
    const testing_support::FolderBytes before = testing_support::folderBytes(data());
    for (const Planted& kind : kinds) {
        for (const bool workNames : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (workNames ? " at every name" : " at the names"));
            testing_support::restoreFolder(data(), before);
            TestTill till;
            testing_support::ReceiptDevice device(*till, program.file("lp-planted"));
            start(till);
            // Planted once the till runs: its login offers the program folder's folders as
            // data sets.
            for (const char* spool : {"DALMO.KPA", "DALMO.KPB"}) {
                const std::string path = program.file(spool);
                std::filesystem::remove_all(path);
                std::filesystem::remove_all(path + "~");
                kind.plant(path);
                if (workNames) kind.plant(path + "~");
            }
            // The log-out slip's box comes first: the answer goes to the question by its text.
            till.boxes.onShow = [&till](const ui::ShownBox& box) {
                if (box.prompt == kTillCloseQuestion) till.boxes.queueAnswer(ui::kAnswerYes);
            };
            EXPECT_TRUE(closeByMenu(till));
            for (const char* spool : {"DALMO.KPA", "DALMO.KPB"}) {
                std::filesystem::remove_all(program.file(spool));
                std::filesystem::remove_all(program.file(spool) + "~");
            }
            EXPECT_FALSE(markerExists());
            // A pipe or link at the spool's own name is no spool: it is written over.
            const std::size_t printed =
                testing_support::occurrences(device.bytes(), "PÄIVÄ PÄÄTETTY"_w);
            EXPECT_LE(printed, 1u);
            bool toldSettlement = false;
            for (const ui::ShownBox& box : till.boxes.shown()) {
                SCOPED_TRACE(platform::toUtf8(box.prompt));
                if (box.prompt.find("tilitys on tallennettu"_w) == std::string::npos) continue;
                toldSettlement = true;
                EXPECT_TRUE(box.prompt.starts_with("Tulostetta ei voitu kirjoittaa tiedostoon "_w +
                                                   program.path() + "DALMO.KP"));
                EXPECT_NE(box.prompt.find("KASSATILITYS (58)"), std::string::npos);
            }
            EXPECT_EQ(toldSettlement, printed == 0);
            if (toldSettlement) expectSettlementReprinted(till->clock.now());
        }
    }
}

TEST_F(TillClose, TheLogOutSlipIsPrintedOnlyForALogOutThatIsStored) {
    t->registry.set("Asiakas", "PäätäMyynti"_w, "Ei");
    const std::string slipTitle = "KÄYTTÄJÄLOKI"_w;
    int taken = 0;
    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("flush " + std::to_string(flush) + " fails");
        ASSERT_LT(flush, 40);
        const std::size_t printedBefore = printer.bytes().size();
        bool ended = false;
        bool failed = false;
        {
            testing_support::FailingFlush failing(flush, data());
            ended = closeByMenu(t);
            failed = failing.failed();
        }
        const std::string printed = printer.bytes().substr(printedBefore);
        const std::size_t slips = [&] {
            std::size_t count = 0;
            for (std::size_t at = printed.find(slipTitle); at != std::string::npos;
                 at = printed.find(slipTitle, at + 1))
                ++count;
            return count;
        }();
        if (ended) {
            EXPECT_EQ(slips, 1u);
            break;
        }
        ASSERT_TRUE(failed);
        ++taken;
        EXPECT_EQ(slips, 0u) << printed;
        EXPECT_FALSE(t.boxes.shown().empty());
        EXPECT_FALSE(t->signIn.loginCode.isBlank());
        t.boxes.clear();
    }
    EXPECT_GT(taken, 0);
}

// Till 02's lock file chooses the close without goods flows only as a plain file of its own.
// Anything else planted at its name stops the close before it writes, named with what to do; once
// it is moved away, Retry closes the day as an uncut close without till 02 does. Each close runs
// in a child, so that an open that hangs on a pipe or a device fails its case.
TEST_F(TillClose, WhatStandsAtTheSecondTillsLockNameIsToldOrChoosesTheClose) {
    t->files.closeAll();
    const std::string lock = data() + "DALMO.02H";
    const testing_support::FolderBytes before = testing_support::folderBytes(data());
    const TempFolder outside;
    writeBytes(outside.file("arvokas.txt"), "arvokas");
    // The module the close ran in, whether the data folder was as at the question when a box
    // named the lock, then the boxes.
    const auto closeInChild = [&] {
        return testing_support::runInChild([&] {
            TestTill till;
            testing_support::ReceiptDevice device(*till, program.file("lp-kiinni"));
            start(till);
            testing_support::FolderBytes atQuestion;
            std::string untouched = "-";
            till.boxes.onShow = [&](const ui::ShownBox& box) {
                if (box.prompt == kTillCloseQuestion) {
                    atQuestion = testing_support::folderBytes(data());
                    till.boxes.queueAnswer(ui::kAnswerYes);
                } else if (box.prompt.find(lock) != std::string::npos &&
                           (box.style & 0xF) == ui::kRetryCancel) {
                    untouched = testing_support::folderBytes(data()) == atQuestion ? "y" : "n";
                    std::filesystem::remove_all(lock);
                    till.boxes.queueAnswer(ui::kAnswerRetry);
                }
            };
            const bool ended = closeByMenu(till);
            return testing_support::toldBy(
                till, std::string(1, till->currentModule) + untouched + (ended ? "e" : "-"));
        });
    };
    const auto closedFiles = [&] {
        testing_support::FolderBytes files = testing_support::folderBytes(data());
        files.erase("DALMO.02H");
        return files;
    };
    // The boxes besides the question.
    const auto toldBoxes = [](const testing_support::ChildOutcome& outcome) {
        std::vector<std::string> boxes = testing_support::boxesOf(outcome.said);
        std::erase(boxes, kTillCloseQuestion);
        return boxes;
    };
    const auto uncutWithout = closeInChild();
    ASSERT_TRUE(uncutWithout.ended) << platform::toUtf8(uncutWithout.said);
    EXPECT_EQ(uncutWithout.said.substr(0, 3), "A-e");
    EXPECT_TRUE(toldBoxes(uncutWithout).empty());
    const testing_support::FolderBytes uncut = closedFiles();

    testing_support::restoreFolder(data(), before);
    writeBytes(lock, "");
    const auto withSecondTill = closeInChild();
    EXPECT_EQ(withSecondTill.said.substr(0, 3), "B-e");
    EXPECT_TRUE(toldBoxes(withSecondTill).empty());
    std::filesystem::remove(lock);

    for (const testing_support::PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        testing_support::restoreFolder(data(), before);
        testing_support::plant(kind, lock, outside.file("arvokas.txt"));
        const auto outcome = closeInChild();
        std::filesystem::remove_all(lock);
        ASSERT_TRUE(outcome.ended) << "hung or died: " << platform::toUtf8(outcome.said);
        EXPECT_EQ(outcome.said.substr(0, 3), "Aye") << platform::toUtf8(outcome.said);
        const std::vector<std::string> boxes = toldBoxes(outcome);
        ASSERT_EQ(boxes.size(), 1u) << platform::toUtf8(outcome.said);
        for (const std::string& words :
             {lock, testing_support::toldAs(kind), "Siirrä se pois tietokansiosta"_w,
              "valitse Uudelleen"_w, "mitään kirjoitettu"_w}) {
            EXPECT_NE(boxes[0].find(words), std::string::npos) << platform::toUtf8(boxes[0]);
        }
        EXPECT_EQ(readBytes(outside.file("arvokas.txt")), "arvokas");
        EXPECT_EQ(closedFiles(), uncut);
    }
}

}  // namespace
}  // namespace app
