#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "core/file_table.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "invoicing/account_balance.h"
#include "invoicing/collective_invoice_making.h"
#include "invoicing/invoice_text_file.h"
#include "invoicing/invoice_window.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/collective_lines.h"
#include "tests/support/added_violations.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/money.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace invoicing {
namespace {

using namespace platform::literals;
using std::string_literals::operator""s;
using testing_support::money;
using testing_support::padded;
using testing_support::readBytes;

const auto& pendingGoodsLine = testing_support::invoiceGoodsLine;

std::string pendingHeaderLine(int32_t keyRecord) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06d", keyRecord);
    return padded(std::string(digits) + " 12.03.26", 98);
}

std::string crlfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

class CollectiveBrowserTill {
  public:
    explicit CollectiveBrowserTill(const char* groupName = "YRITYKSET") {
        t->storeRecord.storeId = "01";
        t->storeRecord.tillId = "02";
        t->signIn.sellerCode = "007";
        t->registry.set("Asiakas", "Laskusarja ulk", "K01-");
        t->registry.set("Asiakas", "Laskusarja sis", "S01-");
        core::WriteModeScope bracket(*t);
        const int32_t group = core::findOrCreateKeyRecord(*t, "R"s + groupName);
        customer = core::findOrCreateKeyRecord(*t, "AMEIKÄLÄINEN"_w);
        customers::KeyInfoRecord info;
        info.infoText = "Meikäläinen\r\nKatu 2"_w;
        info.groupRecordNumber = group;
        core::writeRecord(t->files.at(core::kKeyInfoSlot), customer, info);
        bracket.commit();
        lines = {pendingHeaderLine(customer), "Kuitti 000123 12.03.26",
                 pendingGoodsLine("1234567890123 Kahvi", "100.00", "124.00", "24"),
                 pendingGoodsLine("2222222222222 Leipä"_w, "50.00", "57.00", "14"), ""};
        writePending();
    }
    std::string pendingPath() { return pendingInvoiceLinesPath(*t, customer); }
    void writePending() { testing_support::writeBytes(pendingPath(), crlfLines(lines)); }
    InvoiceWindow& openCollectiveView() {
        InvoiceWindow& window = t.app.form<InvoiceWindow>(*t);
        window.show();
        window.setFocus();
        listInvoiceFiles(*t);
        window.Opt[kCollectiveView].setValue(true);
        return window;
    }
    int32_t journalCount() { return core::logRecordCount(*t); }
    core::LogRecord lastJournalRecord() {
        return testing_support::recordsOf<core::LogRecord>(readBytes(t.folder->file("DALMO.004")))
            .back();
    }

    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
    int32_t customer = 0;
    std::vector<std::string> lines;
};

TEST(CollectiveInvoiceWindow, ListsTheCustomerShowsTheLinesAndMakesTheInvoice) {
    CollectiveBrowserTill h;
    h.t->registry.set("Asiakas", "Reskontra", "Ei");
    InvoiceWindow& window = h.openCollectiveView();
    ASSERT_EQ(window.List1.listCount(), 1);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06d", h.customer);
    EXPECT_EQ(window.List1.list(0), "MEIKÄLÄINEN"_w + std::string(26, ' ') + digits);
    EXPECT_EQ(window.Command1.caption(), "&Tee lasku nyt");
    EXPECT_TRUE(window.Command1.enabled());
    EXPECT_FALSE(window.Command4.enabled());

    EXPECT_EQ(window.Text1.text(), "Meikäläinen\r\nKatu 2"_w);
    EXPECT_EQ(window.pendingCustomerGroup(), "YRITYKSET");
    EXPECT_EQ(window.printMode(), "S");
    EXPECT_EQ(window.pendingInvoiceTotal(), money("181.00"));
    EXPECT_EQ(window.pendingInvoiceLinesPath(), h.pendingPath());
    ASSERT_GE(window.List2.listCount(), 8);
    EXPECT_EQ(window.List2.list(4), " " + platform::left(h.lines[1], 84));
    EXPECT_EQ(window.List2.list(6), " " + platform::left(h.lines[3], 84));
    EXPECT_EQ(window.Picture1.lines().at(4), window.List2.list(4));

    const int32_t before = h.journalCount();
    h.t.driver.click(window.Command1);
    for (const auto& box : h.t.boxes.shown()) ADD_FAILURE() << box.prompt;
    ASSERT_EQ(h.journalCount(), before + 1);
    const core::LogRecord posted = h.lastJournalRecord();
    EXPECT_EQ(posted.recordType.str(), "A");
    EXPECT_EQ(posted.keyRecordNumber, h.customer);
    EXPECT_EQ(posted.amount2, money("181.00"));
    EXPECT_EQ(posted.attribute, 2);
    EXPECT_EQ(posted.documentText.str(), "K01-00");
    EXPECT_FALSE(platform::fileExists(h.pendingPath()));
    EXPECT_EQ(readBytes(invoiceTextPath(*h.t)), crlfLines(h.lines));
    EXPECT_EQ(h.t.launcher.started.size(), 1u);
    EXPECT_EQ(window.List1.listCount(), 0);
    EXPECT_FALSE(window.Command1.enabled());
    EXPECT_TRUE(window.Command1.visible());
}

TEST(CollectiveInvoiceWindow, AnInternalGroupDrawsTheInternalSeries) {
    CollectiveBrowserTill h("OMAT/SIS");
    h.t->registry.set("Asiakas", "Reskontra", "Ei");
    InvoiceWindow& window = h.openCollectiveView();
    EXPECT_EQ(window.pendingCustomerGroup(), "OMAT/SIS");
    h.t.driver.click(window.Command1);
    const core::LogRecord posted = h.lastJournalRecord();
    EXPECT_EQ(posted.documentText.str(), "S01-00");
    EXPECT_EQ(posted.attribute, -2);
}

TEST(CollectiveInvoiceWindow, ABadVatPercentIsNamedAndNothingIsPosted) {
    CollectiveBrowserTill h;
    h.lines[3] = pendingGoodsLine("2222222222222 Leipä"_w, "50.00", "57.00", "-5");
    h.writePending();
    InvoiceWindow& window = h.openCollectiveView();
    ASSERT_EQ(h.t.boxes.shown().size(), 1u);
    for (const std::string& part : {h.pendingPath(), " 4 "s, "\"-5\""s}) {
        EXPECT_NE(h.t.boxes.shown()[0].prompt.find(part), std::string::npos) << part;
    }
    const int32_t before = h.journalCount();
    h.t.driver.click(window.Command1);
    EXPECT_EQ(h.t.boxes.shown().size(), 2u);
    EXPECT_EQ(h.journalCount(), before);
    EXPECT_EQ(readBytes(h.pendingPath()), crlfLines(h.lines));
    EXPECT_FALSE(platform::fileExists(invoiceTextPath(*h.t)));
    EXPECT_TRUE(h.t.launcher.started.empty());
}

// The sale of another till lands in the file after it was shown: the invoice takes it in.
TEST(CollectiveInvoiceWindow, ASaleAppendedAfterTheViewIsInvoicedNotLost) {
    CollectiveBrowserTill h;
    InvoiceWindow& window = h.openCollectiveView();
    testing_support::TestTill other(h.t, "03");
    core::manageDataFiles(*other, 0);
    h.lines.push_back(pendingGoodsLine("3333333333333 Lehti", "10.00", "10.00", "0"));
    {
        core::WriteModeScope bracket(*other);
        core::appendWithBracket(*other, h.pendingPath(), h.lines.back() + "\r\n");
        bracket.commit();
    }
    h.t.driver.click(window.Command1);
    EXPECT_EQ(h.lastJournalRecord().amount2, money("191.00"));
    EXPECT_EQ(readBytes(invoiceTextPath(*h.t)), crlfLines(h.lines));
}

TEST(CollectiveInvoiceWindow, TheSecondTillFindsTheInvoiceMadeAndPostsNothing) {
    CollectiveBrowserTill h;
    InvoiceWindow& first = h.openCollectiveView();
    testing_support::TestTill other(h.t, "03");
    core::manageDataFiles(*other, 0);
    InvoiceWindow& second = other.app.form<InvoiceWindow>(*other);
    second.show();
    second.setFocus();
    listInvoiceFiles(*other);
    second.Opt[kCollectiveView].setValue(true);
    ASSERT_EQ(second.List1.listCount(), 1);

    other.driver.click(second.Command1);
    const int32_t afterFirst = h.journalCount();
    h.t.driver.click(first.Command1);
    ASSERT_EQ(h.t.boxes.shown().size(), 1u);
    EXPECT_EQ(h.t.boxes.shown()[0].prompt, "Rivit on jo ehditty laskuttaa ");
    EXPECT_EQ(h.t.boxes.shown()[0].title, "Tiedoksi");
    EXPECT_EQ(h.journalCount(), afterFirst);
    EXPECT_EQ(h.t.launcher.started.size(), 0u);

    // Showing the row again drops it.
    first.List1.setListIndex(-1);
    first.List1.setListIndex(0);
    ASSERT_EQ(h.t.boxes.shown().size(), 2u);
    EXPECT_EQ(h.t.boxes.shown()[1].prompt, "Kokoomalasku on tällävälin jo tehty  "_w);
    EXPECT_EQ(first.List1.listCount(), 0);
}

// Anything but a plain file at the customer's lines file's name (put there by a person or another
// program) holds no lines, yet does not mean they were invoiced: making the invoice and showing
// the lines name what stands there and what to do, post nothing and change no file; the row stays.
TEST(CollectiveInvoiceWindow, AnythingButAFileAtTheLinesNameIsNamedAndNothingIsPosted) {
    struct Planted {
        const char* name;
        std::function<void(const std::string& path, const std::string& elsewhere)> plant;
        std::string standing;
    };
    const Planted planted[] = {
        {"a folder",
         [](const std::string& path, const std::string&) {
             std::filesystem::create_directory(path);
         },
         "kansio"},
        {"a pipe",
         [](const std::string& path, const std::string&) {
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
         },
         "nimetty putki (FIFO)"},
        {"a link to the lines elsewhere",
         [](const std::string& path, const std::string& elsewhere) {
             std::filesystem::create_symlink(elsewhere, path);
         },
         "linkki toiseen paikkaan, jota ei seurata"_w},
    };
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.name);
        CollectiveBrowserTill h;
        InvoiceWindow& window = h.openCollectiveView();
        ASSERT_EQ(window.List1.listCount(), 1);
        const std::string path = h.pendingPath();
        const std::string elsewhere = h.t->workFolder + "../muualla.0KL";
        std::filesystem::rename(path, elsewhere);
        p.plant(path, elsewhere);
        h.t->files.closeAll();
        const testing_support::FolderBytes before = testing_support::folderBytes(h.t->dataFolder);
        const std::string words = "nimellä "_w + path + " on " + p.standing +
                                  ", ei asiakkaan kokoomalaskun rivien tiedosto. Siirrä se pois "
                                  "tietokansiosta: asiakkaan kokoomalaskulle menevien myyntien "
                                  "rivit kirjoitetaan tälle nimelle."_w;

        h.t.driver.click(window.Command1);
        ASSERT_FALSE(h.t.boxes.shown().empty());
        EXPECT_EQ(h.t.boxes.shown().back().prompt,
                  "Kokoomalaskua ei tehty eikä mitään kirjattu: "_w + words);
        EXPECT_EQ(h.t.launcher.started.size(), 0u);
        window.List1.setListIndex(-1);
        window.List1.setListIndex(0);
        EXPECT_EQ(h.t.boxes.shown().back().prompt,
                  "Kokoomalaskun rivejä ei voitu näyttää: "_w + words);
        EXPECT_EQ(window.List1.listCount(), 1);
        EXPECT_EQ(window.List2.listCount(), 0);
        h.t->files.closeAll();
        EXPECT_EQ(testing_support::folderBytes(h.t->dataFolder), before);
    }
}

// The lines' file whose delete is refused at the commit: the invoice stands, the cashier is told
// in one box that the delete waits and that the file must not be invoiced again, and the next
// bracket of any
// till (here another till's sale for the customer) deletes it before it makes the file anew: the
// data folder then holds what it holds after an uncut invoice and the same sale, file by file.
TEST(CollectiveInvoiceWindow, ALinesFileWhoseDeleteIsRefusedGoesAtTheNextBracket) {
    const auto invoiceThenSale = [](CollectiveBrowserTill& h, bool refused) {
        InvoiceWindow& window = h.openCollectiveView();
        {
            std::optional<testing_support::RefusedDelete> held;
            if (refused) held.emplace(h.pendingPath().substr(h.pendingPath().rfind('/') + 1));
            h.t.driver.click(window.Command1);
        }
        EXPECT_EQ(platform::fileExists(h.pendingPath()), refused);
        std::vector<ui::ShownBox> told = h.t.boxes.shown();
        testing_support::TestTill other(h.t, "03");
        core::manageDataFiles(*other, 0);
        {
            core::WriteModeScope bracket(*other);
            core::appendWithBracket(
                *other, h.pendingPath(),
                pendingGoodsLine("3333333333333 Lehti", "10.00", "10.00", "0") + "\r\n");
            bracket.commit();
        }
        for (const ui::ShownBox& box : other.boxes.shown()) ADD_FAILURE() << box.prompt;
        h.t->files.closeAll();
        other->files.closeAll();
        return told;
    };
    const auto dataFiles = [](CollectiveBrowserTill& h) {
        testing_support::FolderBytes files = testing_support::folderBytes(h.t.folder->path());
        std::erase_if(files, [](const auto& file) {
            return file.first == "DALMO.UND" && file.second.empty();
        });
        return files;
    };
    CollectiveBrowserTill uncut;
    EXPECT_TRUE(invoiceThenSale(uncut, false).empty());
    CollectiveBrowserTill h;
    const std::vector<ui::ShownBox> told = invoiceThenSale(h, true);
    // The bracket that prints the invoice tries the delete again, and tells it again.
    ASSERT_GE(told.size(), 1u);
    for (const ui::ShownBox& box : told) {
        EXPECT_TRUE(box.prompt.starts_with(" Tiedostoa " + h.pendingPath() + " ei voitu poistaa: "))
            << box.prompt;
        EXPECT_NE(box.prompt.find("Poisto on tallessa"_w), std::string::npos) << box.prompt;
    }
    EXPECT_NE(told[0].prompt.find("ettei samoja rivejä laskuteta kahdesti"_w), std::string::npos)
        << told[0].prompt;
    const testing_support::FolderBytes expected = dataFiles(uncut);
    const testing_support::FolderBytes found = dataFiles(h);
    for (const auto& [name, bytes] : expected) {
        EXPECT_TRUE(found.contains(name) && found.at(name) == bytes) << name;
    }
    for (const auto& [name, bytes] : found) EXPECT_TRUE(expected.contains(name)) << name;
}

// What making a collective invoice may change of the data set as it stood before: the invoice
// series in the control record, the journal records appended, the customer's key, till 02's
// pointer to its last journal record, and the rollback journal, which a failed reset leaves for
// the next bracket.
std::vector<testing_support::MayChange> collectiveInvoiceRecords(
    const testing_support::DataSetBefore& before) {
    using testing_support::MayChange;
    std::vector<MayChange> invoice = {
        MayChange::record("DALMO.000", 1), before.appendedTo("DALMO.004"),
        MayChange::record("DALMO.02H", 1), MayChange::whole("DALMO.UND")};
    for (const MayChange& key : before.keyRecords("AMEIKÄLÄINEN"_w)) invoice.push_back(key);
    return invoice;
}

// Killed at any write, or cut off by a power cut at any flush, the data holds the whole invoice
// (posted, lasku.tmp, the file gone) or none of it (the file as it was): a collective file whose
// removal did not last would make the invoice a second time.
TEST(CollectiveInvoiceWindow, MakingTheInvoiceIsWholeOrNotAtAll) {
    for (const auto cut :
         {&testing_support::killAtEveryChange, &testing_support::powerCutAtEveryFlush}) {
        SCOPED_TRACE(cut == &testing_support::killAtEveryChange ? "killed" : "power cut");
        CollectiveBrowserTill h;
        h.t->registry.set("Asiakas", "Reskontra", "Ei");
        const CollectiveInvoiceOrder order{h.customer, "MEIKÄLÄINEN"_w, "YRITYKSET"};
        const auto table = cut(
            h.t.folder->path(), [&] { h.t->files.closeAll(); },
            [&] {
                core::manageDataFiles(*h.t, 0);
                makeCollectiveInvoice(*h.t, order);
            },
            [&] {
                core::manageDataFiles(*h.t, 0);
                core::checkDatabaseAtStart(*h.t);
                return h.t.boxes.shown().empty();
            },
            [](const std::string& name) {
                return name.starts_with("DALMO.00") || name.ends_with(".0KL") ||
                       name == "lasku.tmp";
            },
            false);
        EXPECT_GT(table.points, 4);
        EXPECT_EQ(table.broken, 0) << table.describe();
    }
}

// A lost connection to the data folder at any one write or flush of the making: the box says
// truly whether the invoice was made, one not made is made by the next click once the cause is
// gone, and the data then hold what an uncut making leaves, the invoice handed over once.
TEST(CollectiveInvoiceWindow, AFileErrorIsToldTrulyAndTheNextClickMakesTheInvoiceOnce) {
    // A fault armed for the click, ended by the call returned, which says whether it was met.
    using Fault = std::function<std::function<bool()>(int point)>;
    struct Outcome {
        std::vector<std::string> told;
        testing_support::FolderBytes files;
        std::size_t handedOver = 0;
        bool met = false;
        // What the making did to the data set beyond an invoice's records; "" for nothing.
        std::string wrong;
    };
    const std::string notMade = "Kokoomalaskua ei tehty"_w;
    const auto make = [&](const Fault& fault, std::optional<int> point) {
        CollectiveBrowserTill h;
        h.t->registry.set("Asiakas", "Reskontra", "Ei");
        InvoiceWindow& window = h.openCollectiveView();
        const testing_support::DataSetBefore before(h.t->dataFolder);
        Outcome outcome;
        {
            const std::function<bool()> end = point ? fault(*point) : nullptr;
            h.t.driver.click(window.Command1);
            if (end) outcome.met = end();
        }
        for (const ui::ShownBox& box : h.t.boxes.shown()) outcome.told.push_back(box.prompt);
        for (const std::string& prompt : outcome.told) {
            for (const char* internal : {"slot", "is not", "error", "failed", "errno"}) {
                EXPECT_EQ(prompt.find(internal), std::string::npos) << prompt;
            }
        }
        if (platform::fileExists(h.pendingPath())) {
            // Not made: told so, the customer still listed, and made by the next click.
            EXPECT_FALSE(outcome.told.empty());
            if (!outcome.told.empty()) {
                EXPECT_NE(outcome.told.back().find(notMade), std::string::npos);
            }
            EXPECT_EQ(window.List1.listCount(), 1);
            h.t.boxes.clear();
            h.t.driver.click(window.Command1);
            for (const ui::ShownBox& box : h.t.boxes.shown()) ADD_FAILURE() << box.prompt;
        } else {
            for (const std::string& prompt : outcome.told) {
                EXPECT_EQ(prompt.find(notMade), std::string::npos) << prompt;
            }
        }
        EXPECT_FALSE(platform::fileExists(h.pendingPath()));
        EXPECT_EQ(window.List1.listCount(), 0);
        h.t->files.closeAll();
        outcome.files = testing_support::folderBytes(h.t.folder->path());
        std::erase_if(outcome.files, [](const auto& file) {
            return !(file.first.starts_with("DALMO.00") || file.first == "lasku.tmp");
        });
        outcome.handedOver = h.t.launcher.started.size();
        outcome.wrong = before.wrongAfter(h.t->dataFolder, collectiveInvoiceRecords(before));
        return outcome;
    };
    const auto sweep = [&](const char* name, const Fault& fault) {
        const Outcome uncut = make(fault, std::nullopt);
        ASSERT_TRUE(uncut.told.empty());
        EXPECT_EQ(uncut.wrong, "");
        int told = 0;
        for (int point = 1;; ++point) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(point));
            ASSERT_LT(point, 100);
            const Outcome cut = make(fault, point);
            if (!cut.met) break;
            if (!cut.told.empty()) ++told;
            // A document whose own files failed is told as not printed; none goes out twice.
            EXPECT_LE(cut.handedOver, uncut.handedOver);
            if (cut.handedOver < uncut.handedOver) {
                EXPECT_TRUE(std::any_of(cut.told.begin(), cut.told.end(), [](const auto& prompt) {
                    return prompt.find("Asiakirjaa ei tehty") != std::string::npos ||
                           prompt.find("eikä sitä tulostettu"_w) != std::string::npos;
                }));
            }
            EXPECT_EQ(cut.wrong, "");
            EXPECT_EQ(cut.files.size(), uncut.files.size());
            for (const auto& [file, bytes] : uncut.files) {
                EXPECT_TRUE(cut.files.contains(file) && cut.files.at(file) == bytes) << file;
            }
        }
        EXPECT_GT(told, 2);
    };
    sweep("a failing write", [](int change) { return testing_support::armFailingChange(change); });
    sweep("a failing flush", [](int flush) { return testing_support::armFailingFlush(flush); });
}

// The disk failing for good from any call of the click on, its rollback too, until the first box,
// when the user makes room: the click tells what is stored and what not, never lets the error
// out, and the next click makes an invoice not made, once.
TEST(CollectiveInvoiceWindow, ADiskThatKeepsFailingIsToldAndTheNextClickMakesTheInvoiceOnce) {
    for (const int error : {EIO, ENOSPC, EROFS, EDQUOT}) {
        SCOPED_TRACE(std::strerror(error));
        const std::string notMade = "Kokoomalaskua ei tehty"_w;
        CollectiveBrowserTill uncutTill;
        uncutTill.t->registry.set("Asiakas", "Reskontra", "Ei");
        InvoiceWindow& uncutWindow = uncutTill.openCollectiveView();
        const testing_support::DataSetBefore uncutBefore(uncutTill.t->dataFolder);
        uncutTill.t.driver.click(uncutWindow.Command1);
        uncutTill.t->files.closeAll();
        EXPECT_EQ(
            uncutBefore.wrongAfter(uncutTill.t->dataFolder, collectiveInvoiceRecords(uncutBefore)),
            "");
        const auto invoiceFiles = [](const std::string& folder) {
            auto files = testing_support::folderBytes(folder);
            std::erase_if(files, [](const auto& file) {
                return !(file.first.starts_with("DALMO.00") || file.first == "lasku.tmp");
            });
            return files;
        };
        const auto uncut = invoiceFiles(uncutTill.t.folder->path());
        for (int call = 1;; ++call) {
            SCOPED_TRACE("the disk failing from call " + std::to_string(call));
            ASSERT_LT(call, 200);
            CollectiveBrowserTill h;
            h.t->registry.set("Asiakas", "Reskontra", "Ei");
            InvoiceWindow& window = h.openCollectiveView();
            const testing_support::DataSetBefore before(h.t->dataFolder);
            // The user reads the first box and makes room on the disk.
            bool met = false;
            std::function<bool()> end = testing_support::armFailingDisk(
                call, error, std::filesystem::canonical(h.t.folder->path()).string() + "/");
            const auto makeRoom = [&] {
                if (end && end()) met = true;
                end = nullptr;
            };
            h.t.boxes.onShow = [&](const ui::ShownBox& box) {
                makeRoom();
                if ((box.style & 0xF) == ui::kRetryCancel) h.t.boxes.queueAnswer(ui::kAnswerRetry);
            };
            EXPECT_NO_THROW(h.t.driver.click(window.Command1));
            makeRoom();
            if (!met) break;
            // A fault that a call shrugs off (a work file's quiet delete) may pass untold; the
            // files below show whether it left anything behind.
            std::vector<std::string> told;
            for (const ui::ShownBox& box : h.t.boxes.shown()) told.push_back(box.prompt);
            const bool made = !platform::fileExists(h.pendingPath());
            for (const std::string& prompt : told) {
                if (made) {
                    EXPECT_EQ(prompt.find(notMade), std::string::npos) << prompt;
                }
                for (const char* internal : {"slot", "is not", "error", "failed", "errno"}) {
                    EXPECT_EQ(prompt.find(internal), std::string::npos) << prompt;
                }
            }
            if (!made) {
                EXPECT_FALSE(told.empty());
                if (!told.empty()) {
                    EXPECT_NE(told.back().find(notMade), std::string::npos);
                }
                h.t.boxes.clear();
                h.t.driver.click(window.Command1);
                for (const ui::ShownBox& box : h.t.boxes.shown()) ADD_FAILURE() << box.prompt;
            }
            EXPECT_FALSE(platform::fileExists(h.pendingPath()));
            h.t->files.closeAll();
            EXPECT_EQ(invoiceFiles(h.t.folder->path()), uncut);
            EXPECT_EQ(before.wrongAfter(h.t->dataFolder, collectiveInvoiceRecords(before)), "");
        }
    }
}

}  // namespace
}  // namespace invoicing
