#include "goodsin/handheld_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/companion_start.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "devices/owed_goods_receipt.h"
#include "devices/owed_receipt_seal.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/order_books.h"
#include "platform/file.h"
#include "platform/process_launcher.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/goods_code_till.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "ui/key_codes.h"

namespace goodsin {
namespace {

using namespace platform::literals;
using testing_support::readBytes;
using testing_support::writeBytes;

class HandheldImport : public testing::Test, public testing_support::GoodsCodeTill {
  protected:
    void SetUp() override {
        for (const char* code : {"1001", "1002", "1003"}) addProduct(code);
    }
    std::string work(const std::string& name) { return t->workFolder + name; }
    bool exists(const std::string& name) { return platform::fileExists(work(name)); }
    // The purchase records of the journal: "<code> <quantity>".
    std::vector<std::string> posted() {
        std::vector<std::string> details;
        for (const core::LogRecord& record :
             testing_support::recordsOf<core::LogRecord>(readBytes(t->dataFolder + "DALMO.004"))) {
            if (record.recordType.str() != "H") continue;
            details.push_back(record.itemCode.trimmed() + " " +
                              core::formatAmount(record.amount3, 100));
        }
        return details;
    }
};

TEST_F(HandheldImport, TheCompanionsListIsBookedAndWhatIsNotBookedIsKeptBesideIt) {
    companion("ZOZ_Idad.Exe", "exit 0");
    const std::string release = t->programFolder + "ZOZ_Idad.Ret";
    writeBytes(release, "");
    bool oldReleaseGone = false;
    const std::string list =
        "1001         2\r\n"
        "9999         1\r\n"
        "1002         ,5\r\n"
        "1003         \r\n"
        "1003         99999999\r\n"
        "\r\n";
    t.launcher.onStart = [&](const testing_support::StartedCompanion&) {
        oldReleaseGone = !platform::fileExists(release);
        writeBytes(work("X.inv"), list);
        writeBytes(release, "");
    };
    type("§\r"_w);

    EXPECT_TRUE(oldReleaseGone);
    ASSERT_EQ(t.launcher.started.size(), 1u);
    EXPECT_EQ(t.launcher.started[0].program, platform::nativePath(t.folder->file("ZOZ_Idad.Exe")));
    EXPECT_EQ(t.launcher.started[0].argument, platform::toUtf8("§"_w + t->workFolder));
    EXPECT_EQ(t.launcher.started[0].style, platform::WindowStyle::MinimisedNoFocus);
    // Every reading went through the line as a typed one would, the quantity's limit refusing
    // the last.
    EXPECT_EQ(posted(), (std::vector<std::string>{"1001 2", "1002 5"}));
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 2);
    EXPECT_TRUE(t->goodsin.supplierLinePosted);
    EXPECT_EQ(voucher().front(), " ************ OSTOKUITTI ************ ");
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{
                  " Tuotetta 9999 ei löytynyt - ohitetaan "_w,
                  testing_support::numberedPrompt(20),
                  "Käsipäätteen tiedostosta X.inv jäi kirjaamatta 3 riviä. Ne on tallennettu "
                  "tiedostoon X.hyl."_w,
              }));
    EXPECT_EQ(readBytes(work("X.hyl")),
              "9999         1\r\n1003         \r\n1003         99999999\r\n");
    EXPECT_FALSE(exists("X.inv"));
    // The release file is the companion's: left as it is.
    EXPECT_TRUE(platform::fileExists(release));
    EXPECT_EQ(w().Tkoodi2.text(), "");
    EXPECT_EQ(focused(), "Tkoodi2");
    EXPECT_EQ(t->writeModeDepth, 0);
}

TEST_F(HandheldImport, WithoutTheCompanionAListInTheWorkFolderIsTakenFirstByName) {
    // Nothing to take: the field emptied and waiting.
    type("§\r"_w);
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(w().Tkoodi2.text(), "");
    EXPECT_EQ(focused(), "Tkoodi2");
    EXPECT_TRUE(t.boxes.shown().empty());

    writeBytes(work("b.inv"), "1002         1\r\n");
    writeBytes(work("A.inv"), "1001         1\r\n");
    codeField();
    type("§\r"_w);
    EXPECT_EQ(posted(), std::vector<std::string>{"1001 1"});
    EXPECT_FALSE(exists("A.inv"));
    EXPECT_TRUE(exists("b.inv"));
    EXPECT_FALSE(exists("A.hyl"));
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_TRUE(t.launcher.started.empty());
}

TEST_F(HandheldImport, AFileThatCannotBeReadOrWhoseRestCannotBeKeptStays) {
    importGoodsReceiptItems(*t, work("POIS.inv"));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find(work("POIS.inv")), std::string::npos);
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(t->writeModeDepth, 0);

    // The rest file's name is taken by a folder: the readings are booked, the file stays.
    t.boxes.clear();
    std::filesystem::create_directory(work("C.hyl"));
    writeBytes(work("C.inv"), "1001         1\r\n8888         1\r\n");
    importGoodsReceiptItems(*t, work("C.inv"));
    EXPECT_EQ(posted(), std::vector<std::string>{"1001 1"});
    EXPECT_TRUE(exists("C.inv"));
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    EXPECT_EQ(t.boxes.shown()[1].prompt,
              "Käsipäätteen tiedostosta C.inv jäi kirjaamatta 1 riviä. Niitä ei voitu tallentaa "
              "tiedostoon C.hyl, joten käsipäätteen tiedosto säilytetään."_w);
    EXPECT_EQ(t->writeModeDepth, 0);

    // Booked, but the file cannot be removed at the commit: the buyer is told in one box that the
    // delete waits and not to book the file twice, and the next start makes the delete.
    t.boxes.clear();
    writeBytes(work("D.inv"), "1002         2\r\n");
    {
        testing_support::RefusedDelete held("D.inv");
        importGoodsReceiptItems(*t, work("D.inv"));
    }
    EXPECT_EQ(posted(), (std::vector<std::string>{"1001 1", "1002 2"}));
    EXPECT_TRUE(exists("D.inv"));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& told = t.boxes.shown()[0].prompt;
    EXPECT_TRUE(told.starts_with(" Tiedostoa " + work("D.inv") + " ei voitu poistaa: ")) << told;
    EXPECT_NE(told.find("Poisto on tallessa"_w), std::string::npos);
    EXPECT_TRUE(
        told.ends_with("\nKäsipäätteen tiedoston D.inv tavarat on kirjattu "
                       "tavarantuloon. Poista tiedosto ennen seuraavaa tuontia, ettei "
                       "samoja tavaroita kirjata uudelleen."_w))
        << told;
    EXPECT_EQ(t->writeModeDepth, 0);
    t.boxes.clear();
    t->files.closeAll();
    core::manageDataFiles(*t, 0);
    core::checkDatabaseAtStart(*t);
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_FALSE(exists("D.inv"));
    EXPECT_EQ(posted(), (std::vector<std::string>{"1001 1", "1002 2"}));
}

// Esc in the code field ends the wait for the companion (the wait itself is the sale's too).
TEST_F(HandheldImport, EscWhileWaitingForTheCompanionBooksNothing) {
    companion("ZOZ_Idad.Exe", "exit 0");
    writeBytes(work("OLD.inv"), "1001         1\r\n");
    t.launcher.runningAnswers = 1000;
    int asked = 0;
    t.launcher.onRunningAsked = [&](const std::filesystem::path&) {
        if (++asked == 3) press(ui::kKeyEscape);
    };
    type("§\r"_w);
    t.launcher.onRunningAsked = nullptr;
    EXPECT_EQ(prompts(), std::vector<std::string>{"Tuotelistan odotus keskeytettiin. Tavaraa ei "
                                                  "kirjattu tavarantuloon."_w});
    EXPECT_EQ(t.launcher.stopped.size(), 1u);
    EXPECT_TRUE(exists("OLD.inv"));
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(w().Tkoodi2.text(), "");
    EXPECT_EQ(focused(), "Tkoodi2");
    EXPECT_FALSE(t->awaitingCompanionRelease);
}

// The companion as a program of its own, started for real: it writes the list, then releases.
TEST_F(HandheldImport, TheCompanionRunsAsAProgram) {
    platform::DesktopLauncher launcher;
    t->launcher = &launcher;
    companion("ZOZ_Idad.Exe",
              "work=\"${1#§}\"\n"
              "sleep 0.1\n"
              "printf '1002         3\\r\\n' > \"${work}H.inv\"\n"
              ": > \"$(dirname \"$0\")/ZOZ_Idad.Ret\"");
    type("§\r"_w);
    EXPECT_EQ(posted(), std::vector<std::string>{"1002 3"});
    EXPECT_FALSE(exists("H.inv"));
    EXPECT_TRUE(t.boxes.shown().empty());

    // One that never releases is stopped in its time.
    companion("ZOZ_Idad.Exe", "exec sleep 30");
    t->companionWaitSeconds = 0.3;
    codeField();
    type("§\r"_w);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("ajoissa"), std::string::npos);
    EXPECT_FALSE(core::companionRunning(*t, "ZOZ_Idad.Exe"));
    EXPECT_EQ(focused(), "Tkoodi2");
}

TEST_F(HandheldImport, AnImportKilledAtAnyChangeLeavesTheFileOrItsRest) {
    writeBytes(work("K.inv"), "1001         1\r\n7777         2\r\n");
    t->files.closeAll();
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*t, 0);
            testing_support::countChangesFromHere();
            importGoodsReceiptItems(*t, work("K.inv"));
        },
        [&] {
            core::manageDataFiles(*t, 0);
            core::enterWriteMode(*t);
            core::leaveWriteMode(*t);
            t->files.closeAll();
            return true;
        },
        [](const std::string& name) { return name == "K.inv" || name == "K.hyl"; });
    EXPECT_GT(table.points, 2);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

// The handheld's file held by the program that writes it (or another till) for a moment: nothing
// is taken, the box says to wait rather than to mend the folder, and the file goes in once let go.
TEST_F(HandheldImport, AFileAnotherProgramHoldsIsToldAsAWait) {
    writeBytes(work("X.inv"), "1001         2\r\n1002         3\r\n");
    {
        const platform::File held = platform::File::openExclusive(work("X.inv"));
        importGoodsReceiptItems(*t, work("X.inv"));
    }
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& prompt = t.boxes.shown()[0].prompt;
    EXPECT_TRUE(
        prompt.starts_with("Käsipäätteen tiedostoa "_w + work("X.inv") + " ei voitu lukea: "))
        << platform::toUtf8(prompt);
    EXPECT_TRUE(
        prompt.ends_with("\nTavaraa ei kirjattu tavarantuloon. Odota, että toinen kassa "
                         "saa työnsä valmiiksi. Yritä sitten uudelleen."_w))
        << platform::toUtf8(prompt);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(exists("X.inv"));
    t.boxes.clear();
    importGoodsReceiptItems(*t, work("X.inv"));
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_FALSE(posted().empty());
}

// A lost connection to the data folder at any write of the import takes back every line of the
// file, which stays to be taken again, and the voucher is as before it.
TEST_F(HandheldImport, AFileErrorTakesBackEveryLineOfTheFile) {
    const auto store = [&] {
        t->files.closeAll();
        auto bytes = testing_support::folderBytes(t.folder->path());
        std::erase_if(bytes, [](const auto& file) {
            return !file.first.starts_with("DALMO.") || file.first == "DALMO.UND";
        });
        core::manageDataFiles(*t, 0);
        return bytes;
    };
    const auto before = store();
    int failures = 0;
    for (int change = 1;; ++change) {
        SCOPED_TRACE("failing change " + std::to_string(change));
        ASSERT_LT(change, 100);
        writeBytes(work("X.inv"), "1001         2\r\n1002         3\r\n");
        t.boxes.clear();
        {
            testing_support::FailingChange failing(change);
            importGoodsReceiptItems(*t, work("X.inv"));
        }
        if (t.boxes.shown().empty()) break;
        if (t.boxes.shown()[0].prompt.find(" ei voitu poistaa") != std::string::npos) {
            // Booked whole; only the file's removal at the commit failed, and the buyer is told.
            EXPECT_TRUE(exists("X.inv"));
            break;
        }
        ++failures;
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_TRUE(t.boxes.shown()[0].prompt.starts_with(" Riviä ei kirjattu: "_w));
        EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
        // Taken back at once, or by the next start when the journal itself could not be written.
        t.boxes.clear();
        core::manageDataFiles(*t, 0);
        core::checkDatabaseAtStart(*t);
        EXPECT_TRUE(t.boxes.shown().empty());
        EXPECT_TRUE(posted().empty());
        EXPECT_EQ(store(), before);
        EXPECT_TRUE(exists("X.inv"));
        EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 0);
        EXPECT_FALSE(t->goodsin.supplierLinePosted);
        EXPECT_TRUE(voucher().empty());
        EXPECT_EQ(focused(), "Tkoodi2");
        EXPECT_EQ(t->writeModeDepth, 0);
    }
    EXPECT_GT(failures, 3);
    EXPECT_EQ(posted(), (std::vector<std::string>{"1001 2", "1002 3"}));
}

// The voucher's owed print as its open voucher left it is put back by an import taken back at any
// change, however many readings of the file rewrote its mark first, and stays sealed as owed: a
// run that ends then still offers the voucher.
TEST_F(HandheldImport, AnImportTakenBackLeavesTheOpenVouchersMarkSealedAsOwed) {
    writeBytes(work("A.inv"), "1001         2\r\n");
    importGoodsReceiptItems(*t, work("A.inv"));
    const std::string mark = devices::owedGoodsReceiptPath(*t);
    const std::string left = readBytes(mark);
    ASSERT_FALSE(left.empty());
    const auto sealed = [&] {
        return !devices::unsealedMark(*t, readBytes(mark), devices::SealedMark::GoodsReceipt);
    };
    ASSERT_TRUE(sealed());
    int takenBack = 0;
    for (int change = 1;; ++change) {
        SCOPED_TRACE("failing change " + std::to_string(change));
        ASSERT_LT(change, 200);
        writeBytes(work("X.inv"), "1002         3\r\n1003         4\r\n1001         1\r\n");
        t.boxes.clear();
        {
            testing_support::FailingChange failing(change);
            importGoodsReceiptItems(*t, work("X.inv"));
        }
        if (t.boxes.shown().empty() ||
            t.boxes.shown()[0].prompt.find(" ei voitu poistaa") != std::string::npos)
            break;
        ++takenBack;
        t.boxes.clear();
        core::manageDataFiles(*t, 0);
        core::checkDatabaseAtStart(*t);
        EXPECT_EQ(readBytes(mark), left);
        EXPECT_TRUE(sealed());
    }
    EXPECT_GT(takenBack, 3);
    EXPECT_NE(readBytes(mark), left);
    EXPECT_TRUE(sealed());
}

// A reading booked against an order makes the supplier's order book, missing when the file was
// begun; the next reading of the product is offered the row it holds.
TEST_F(HandheldImport, AnOrderBookMadeByOneReadingIsOfferedToTheNext) {
    const std::string book = orderBookPath(*t, core::findOrCreateKeyRecord(*t, "H100"));
    writeBytes(work("T.inv"), "1002         1\r\n1001         5/2405\r\n1001         2\r\n");
    t.driver.whenModal("cdoti", [&] { press(ui::kKeyEscape); });
    importGoodsReceiptItems(*t, work("T.inv"));
    EXPECT_EQ(t.backend.pendingModalScripts(), 0);
    // The order line is no purchase.
    EXPECT_EQ(posted(), (std::vector<std::string>{"1002 1", "1001 2"}));
    EXPECT_TRUE(platform::fileExists(book));
    EXPECT_FALSE(exists("T.inv"));
}

}  // namespace
}  // namespace goodsin
