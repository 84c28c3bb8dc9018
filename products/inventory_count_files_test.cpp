#include "products/inventory_count_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/item_index.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "devices/devices_state.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "tests/support/count_file_till.h"
#include "tests/support/count_import_writes.h"
#include "tests/support/every_document_prints.h"
#include "tests/support/file_calls.h"
#include "tests/support/handover_record_file.h"
#include "tests/support/kill_table.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/owed_work_retries.h"
#include "tests/support/product_data_set.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using testing_support::countLine;
using testing_support::DataSetBefore;
using testing_support::money;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::writeBytes;
using testing_support::writtenByImport;
using testing_support::wrongAfterImport;

// The products A, B and C, each with stock 1, and the product window in front.
class InventoryCountFileRun : public testing::Test {
  protected:
    void SetUp() override { testing_support::prepareCountedProducts(t, data); }
    ProductWindow& w() { return t.app.form<ProductWindow>(*t); }
    platform::Currency stockOf(const std::string& code) {
        EXPECT_GT(core::holdFoundItem(*t, core::findItemByCode(*t, code)), 0);
        return t->currentProduct.stockQuantity;
    }
    // The folder put back to `before`, and the import run once in a child that keeps the folder
    // as a kill at each of its changes leaves it; the folder is left as after the uncut run. Its
    // subfolders count: the user's state folder, which keeps the receipt's hand-over records, is
    // one of them.
    testing_support::KilledStates importKilledAtEveryChange(
        const testing_support::FolderBytes& before, int linesPerBracket) {
        testing_support::restoreFolder(t.folder->path(), before);
        t->files.closeAll();
        return testing_support::KilledStates(
            t.folder->path(),
            [&] {
                core::manageDataFiles(*t, 0);
                importInventoryCountFiles(*t, linesPerBracket);
            },
            true);
    }
    std::vector<std::string> countsBookedFrom(std::size_t from) {
        return testing_support::countsBookedFrom(t, from);
    }
    std::vector<std::string> lines(const ui::ListBox& list) {
        std::vector<std::string> all;
        for (int n = 0; n < list.listCount(); ++n) all.push_back(list.list(n));
        return all;
    }

    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
};

TEST_F(InventoryCountFileRun, AFileIsMergedPerExactCodeInTheListsOrder) {
    writeBytes(t->workFolder + "laskenta.inv",
               countLine("B", "2,5") + countLine("A", "3") + countLine("a", "1") +
                   countLine("A", "2") + countLine("C", "") +
                   countLine("B", "   1         tekstiä yli sarakkeen") + countLine("X", "x"));
    ASSERT_TRUE(mergeInventoryCountFile(*t, w(), "laskenta.inv"));
    EXPECT_EQ(lines(w().tuoinv), (std::vector<std::string>{
                                     "a                        1",
                                     "A                        5",
                                     "B                      3.5",
                                     "C                        0",
                                     "X                        0",
                                 }));
    // The file stays until its lines are applied.
    EXPECT_TRUE(platform::fileExists(t->workFolder + "laskenta.inv"));
}

// A line that would take a code's count beyond its 13 columns is no count: named, and the code
// keeps the sum of its other lines.
TEST_F(InventoryCountFileRun, ALineTakingTheCountBeyondItsColumnIsRefusedAndNamed) {
    writeBytes(t->workFolder + "suuri.inv", countLine("A", "5000000000000") +
                                                countLine("A", "5000000000000") +
                                                countLine("A", "1") + countLine("B", "2"));
    ASSERT_TRUE(mergeInventoryCountFile(*t, w(), "suuri.inv"));
    EXPECT_EQ(lines(w().tuoinv), (std::vector<std::string>{
                                     "A            5000000000001",
                                     "B                        2",
                                 }));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& prompt = t.boxes.shown()[0].prompt;
    EXPECT_NE(prompt.find(t->workFolder + "suuri.inv"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("A            5000000000000"), std::string::npos) << prompt;
}

TEST_F(InventoryCountFileRun, CountsSetTheStockAndUnknownCodesAreListed) {
    writeBytes(t->workFolder + "1.inv", countLine("A", "3") + countLine("A", "2") +
                                            countLine("b", "4") + countLine("B", "9") +
                                            countLine("C", ""));
    writeBytes(t->workFolder + "2.inv", countLine("B", "2,5"));
    writeBytes(t->workFolder + "tyhja.inv", "");
    writeBytes(t->workFolder + "lomake.fld", "x");
    const std::size_t before =
        recordsOf<core::LogRecord>(readBytes(t->dataFolder + "DALMO.004")).size();

    importInventoryCountFiles(*t);

    EXPECT_EQ(stockOf("A"), money("5"));
    EXPECT_EQ(stockOf("B"), money("2.5"));
    EXPECT_EQ(stockOf("C"), money("0"));
    // One inventory event per merged line, in the list's order, file by file.
    EXPECT_EQ(countsBookedFrom(before), (std::vector<std::string>{"A 5", "B 9", "C 0", "B 2.5"}));
    EXPECT_TRUE(platform::listFolder(t->workFolder, "*.inv").empty());
    EXPECT_TRUE(platform::listFolder(t->workFolder, "*.fld").empty());
    EXPECT_EQ(w().tuonul.listCount(), 0);
    EXPECT_EQ(w().tuolista.listCount(), 0);
    EXPECT_EQ(w().Tkoodi1.text(), "");
    EXPECT_EQ(w().codeState, core::CodeFieldState::Locked);
    EXPECT_FALSE(w().PrB.visible());
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(InventoryCountFileRun, AnUnknownCodeGoesToTheNotFoundList) {
    applyInventoryCountLine(*t, w(), "zz                       4");
    applyInventoryCountLine(*t, w(), "A                        7");
    EXPECT_EQ(lines(w().tuonul), (std::vector<std::string>{" zz                       4"}));
    EXPECT_EQ(stockOf("A"), money("7"));
    EXPECT_EQ(t->currentModule, core::kProductsModule);
}

// Killed at every change of a run of small brackets, clean and torn: the next start and import
// go on from the last committed bracket, and every count is booked once, none lost.
TEST_F(InventoryCountFileRun, AnImportKilledAnywhereResumesWithoutDoublingOrLosingALine) {
    for (const char* code : {"D"}) {
        ProductRecord p = testing_support::sampleProduct(code, "TUOTE");
        p.stockQuantity = platform::Currency::fromUnits(1);
        data.addProduct(p);
    }
    writeBytes(t->workFolder + "laskenta.inv", countLine("D", "7") + countLine("A", "3") +
                                                   countLine("X", "1") + countLine("B", "4") +
                                                   countLine("A", "2") + countLine("C", ""));
    t->files.closeAll();
    const std::string folder = t.folder->path();
    const testing_support::FolderBytes before = testing_support::folderBytes(folder);
    const DataSetBefore dataSetBefore(t->dataFolder);
    const std::size_t journalBefore =
        recordsOf<core::LogRecord>(readBytes(t->dataFolder + "DALMO.004")).size();
    // Five merged lines, two to a bracket: three brackets.
    constexpr int kLinesPerBracket = 2;
    const testing_support::KilledStates states =
        importKilledAtEveryChange(before, kLinesPerBracket);
    const testing_support::FolderBytes uncut = testing_support::folderBytes(folder);
    // Every kill, clean and torn, and the uncut run: its next start and import find nothing left.
    std::vector<std::pair<int, testing_support::CutShort>> points;
    for (const auto how : {testing_support::CutShort::Killed, testing_support::CutShort::Torn}) {
        for (int change = 1; change <= states.changes(); ++change) points.emplace_back(change, how);
    }
    points.emplace_back(states.changes() + 1, testing_support::CutShort::Killed);
    for (const auto& [change, how] : points) {
        SCOPED_TRACE("change " + std::to_string(change) +
                     (how == testing_support::CutShort::Torn ? " torn" : " killed"));
        t->files.closeAll();
        if (change <= states.changes()) {
            states.put(change, how);
        } else {
            testing_support::restoreFolder(folder, uncut);
        }
        core::manageDataFiles(*t, 0);
        // What the dead till left: every count no longer in the file is in its product.
        const std::string left = platform::fileExists(t->workFolder + "laskenta.inv")
                                     ? readBytes(t->workFolder + "laskenta.inv")
                                     : std::string();
        for (const auto& [code, count] :
             {std::pair{"A", "5"}, {"B", "4"}, {"C", "0"}, {"D", "7"}}) {
            if (left.find(std::string("\n") + code) != std::string::npos ||
                left.starts_with(code)) {
                continue;
            }
            EXPECT_EQ(stockOf(code), money(count)) << code << " left:\n" << left;
        }
        // And every count of the merged lines (A, B, C, D, X) that the file's progress record
        // says are applied.
        if (platform::fileExists(t->workFolder + "laskenta.ink")) {
            const std::string progress = readBytes(t->workFolder + "laskenta.ink");
            const std::size_t applied = std::stoul(progress.substr(0, progress.find('\r')));
            ASSERT_LE(applied, 5u) << progress;
            const std::vector<std::pair<const char*, const char*>> merged = {
                {"A", "5"}, {"B", "4"}, {"C", "0"}, {"D", "7"}};
            for (std::size_t n = 0; n < std::min(applied, merged.size()); ++n) {
                EXPECT_EQ(stockOf(merged[n].first), money(merged[n].second))
                    << merged[n].first << " progress:\n"
                    << progress;
            }
        }
        importInventoryCountFiles(*t, kLinesPerBracket);

        EXPECT_EQ(stockOf("A"), money("5"));
        EXPECT_EQ(stockOf("B"), money("4"));
        EXPECT_EQ(stockOf("C"), money("0"));
        EXPECT_EQ(stockOf("D"), money("7"));
        EXPECT_EQ(countsBookedFrom(journalBefore),
                  (std::vector<std::string>{"A 5", "B 4", "C 0", "D 7"}));
        EXPECT_FALSE(platform::fileExists(t->workFolder + "laskenta.inv"));
        EXPECT_FALSE(platform::fileExists(t->workFolder + "laskenta.ink"));
        EXPECT_TRUE(t.boxes.shown().empty());
        EXPECT_EQ(wrongAfterImport(dataSetBefore, t->dataFolder, {"A", "B", "C", "D"}), "");
    }
    t->files.closeAll();
}

// The block of codes not found goes above the receipt's last four lines, or starts a shorter one.
TEST_F(InventoryCountFileRun, UnknownCodesAreListedAboveTheReceiptsEnd) {
    struct Case {
        std::vector<std::string> receipt;
        std::size_t blockAt;
    };
    const std::vector<std::string> block = {" ***** TUNTEMATON TUOTEKOODITUS *****",
                                            " ",
                                            platform::w(" TUOTEKOODI           MÄÄRÄ"),
                                            " ------------------------------------",
                                            " a                        1",
                                            " zz                       4",
                                            " "};
    for (const Case& c :
         {Case{{"1", "2", "3", "4", "5", "6"}, 2}, Case{{"1", "2"}, 0}, Case{{}, 0}}) {
        w().tuolista.clear();
        for (const std::string& line : c.receipt) w().tuolista.addItem(line);
        w().tuonul.clear();
        w().tuonul.addItem(" zz                       4");
        w().tuonul.addItem(" a                        1");
        listUnknownCountCodes(w());
        std::vector<std::string> expected = c.receipt;
        expected.insert(expected.begin() + static_cast<long>(c.blockAt), block.begin(),
                        block.end());
        EXPECT_EQ(lines(w().tuolista), expected) << c.receipt.size() << " lines";
    }
}

// Killed at every change, clean and torn, the next import prints the inventory receipt of the
// uncut run, byte for byte: the counts and the unknown code taken before the kill included, also
// when the kill came after the last count. A run that had printed and finished leaves nothing to
// print; one killed while printing prints the receipt again, whole.
TEST_F(InventoryCountFileRun, AResumedImportPrintsTheReceiptOfTheUncutRun) {
    t.app.form<testing_support::EveryDocumentPrints>();
    const testing_support::ReceiptDevice printer(*t, t.folder->file("kuittilaite"));
    writeBytes(t->workFolder + "laskenta.inv", countLine("A", "3") + countLine("X", "1") +
                                                   countLine("B", "4") + countLine("C", "2"));
    t->files.closeAll();
    const std::string folder = t.folder->path();
    const testing_support::FolderBytes before = testing_support::folderBytes(folder);
    const DataSetBefore dataSetBefore(t->dataFolder);
    constexpr int kLinesPerBracket = 1;
    core::manageDataFiles(*t, 0);
    importInventoryCountFiles(*t, kLinesPerBracket);
    ASSERT_EQ(printer.texts().size(), 1u);
    const std::string uncut = printer.bytes();
    ASSERT_GT(printer.texts()[0].size(), 8u);
    EXPECT_FALSE(platform::fileExists(t->workFolder + "inventointi.kui"));
    const testing_support::KilledStates states =
        importKilledAtEveryChange(before, kLinesPerBracket);
    // Also the hand-over record of the spool the killed run printed into, with the work name it
    // is written under: a kill during its print leaves them for that spool's next print (or the
    // settling at the start, after a login), and a restarted run with nothing more to print, or
    // printing into the other spool, leaves them so.
    std::vector<testing_support::MayChange> written =
        writtenByImport(dataSetBefore, {"A", "B", "C"});
    const std::string records =
        testing_support::handOverRecordFolder(*t).substr(t->dataFolder.size());
    written.insert(written.end(),
                   {testing_support::MayChange::whole(records + "DALMO.KPB.KESKEN"),
                    testing_support::MayChange::whole(records + "DALMO.KPB.KESKEN~")});
    int resumed = 0;
    for (const auto how : {testing_support::CutShort::Killed, testing_support::CutShort::Torn}) {
        for (int change = 1; change <= states.changes(); ++change) {
            SCOPED_TRACE("change " + std::to_string(change) +
                         (how == testing_support::CutShort::Torn ? " torn" : " killed"));
            t->files.closeAll();
            states.put(change, how);
            core::manageDataFiles(*t, 0);
            if (platform::fileExists(t->workFolder + "laskenta.inv") ||
                platform::fileExists(t->workFolder + "inventointi.kui")) {
                ++resumed;
            }
            w().tuolista.clear();
            w().tuonul.clear();
            // A kill during the print leaves its hand-over open: the cashier, asked whether to
            // print it again, says the printer had it (no kill falls between the hand-over's
            // record and the printer's write).
            std::size_t askedAgain = 0;
            t.boxes.onShow = [&](const ui::ShownBox& box) {
                if (box.prompt.find("Tulostetaanko se uudelleen?") == std::string::npos) return;
                ++askedAgain;
                t.boxes.queueAnswer(ui::kAnswerNo);
            };
            importInventoryCountFiles(*t, kLinesPerBracket);
            t.boxes.onShow = nullptr;
            // The printer has the uncut run's receipt once, whole, wherever the run was cut:
            // a copy in the spool not yet handed over is taken back with the bracket that wrote
            // it, and a copy handed over is not printed again.
            EXPECT_EQ(printer.bytes(), uncut);
            EXPECT_FALSE(platform::fileExists(t->workFolder + "inventointi.kui"));
            EXPECT_EQ(t.boxes.shown().size(), askedAgain);
            EXPECT_LE(askedAgain, 1u);
            t.boxes.clear();
            EXPECT_EQ(dataSetBefore.wrongAfter(t->dataFolder, written), "");
        }
    }
    t->files.closeAll();
    EXPECT_GT(resumed, 10);
}

// A receipt so far that is not what the brackets append (a head that is no head, a block longer
// than the file, one keeping lines the receipt does not have) is named with the line where it
// goes wrong, and the receipt starts anew: the counts are booked and the receipt printed is the
// one an import with no receipt so far prints, and the file goes with its printing.
TEST_F(InventoryCountFileRun, ADamagedReceiptSoFarIsNamedAndTheReceiptStartsAnew) {
    using namespace platform::literals;
    t.app.form<testing_support::EveryDocumentPrints>();
    const testing_support::ReceiptDevice printer(*t, t.folder->file("kuittilaite"));
    writeBytes(t->workFolder + "laskenta.inv", countLine("A", "3") + countLine("X", "1"));
    t->files.closeAll();
    const std::string folder = t.folder->path();
    const testing_support::FolderBytes before = testing_support::folderBytes(folder);
    core::manageDataFiles(*t, 0);
    importInventoryCountFiles(*t, 1);
    ASSERT_EQ(printer.texts().size(), 1u);
    const std::string uncut = printer.bytes();
    struct Case {
        const char* what;
        std::string bytes;
        const char* line;
    };
    for (const Case& c : {
             Case{"a head of three numbers", "2 100 1\r\n A\r\n B\r\n", "1"},
             Case{"letters in the head", "0 1 0 x\r\n A\r\n", "1"},
             Case{"a block past the file's end", "0 1 0 5\r\n A\r\n0 2 1 5\r\n B\r\n", "3"},
             Case{"lines kept that are not there", "0 1 0 5\r\n A\r\n2 0 0 5\r\n", "3"},
             Case{"a negative count", "0 -1 0 5\r\n", "1"},
         }) {
        SCOPED_TRACE(c.what);
        t->files.closeAll();
        testing_support::restoreFolder(folder, before);
        writeBytes(t->workFolder + "inventointi.kui", c.bytes);
        writeBytes(t.folder->file("kuittilaite"), "");
        w().tuolista.clear();
        w().tuonul.clear();
        t.boxes.clear();
        core::manageDataFiles(*t, 0);

        importInventoryCountFiles(*t, 1);

        ASSERT_EQ(t.boxes.shown().size(), 1u);
        const std::string& prompt = t.boxes.shown()[0].prompt;
        EXPECT_NE(prompt.find(t->workFolder + "inventointi.kui on viallinen rivistä "_w + c.line +
                              " alkaen"),
                  std::string::npos)
            << prompt;
        EXPECT_EQ(stockOf("A"), money("3"));
        EXPECT_EQ(printer.bytes(), uncut);
        EXPECT_FALSE(platform::fileExists(t->workFolder + "inventointi.kui"));
    }
    t->files.closeAll();
}

// A receipt so far that an earlier version left, written whole (a head of its receipt lines and
// the raw total, the receipt lines, the codes not found), is taken as it stands: its lines are
// printed with the counts of the run that goes on, and no box says it is damaged.
TEST_F(InventoryCountFileRun, AReceiptSoFarInTheEarlierLayoutIsTakenAsItStands) {
    t.app.form<testing_support::EveryDocumentPrints>();
    const testing_support::ReceiptDevice printer(*t, t.folder->file("kuittilaite"));
    writeBytes(t->workFolder + "laskenta.inv", countLine("A", "3"));
    writeBytes(t->workFolder + "inventointi.kui", "1 5000\r\nAIEMPI RIVI 1\r\nTUNTEMATON 9\r\n");
    t->files.closeAll();
    core::manageDataFiles(*t, 0);

    importInventoryCountFiles(*t, 1);

    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(stockOf("A"), money("3"));
    ASSERT_EQ(printer.texts().size(), 1u);
    const std::string printed = printer.bytes();
    EXPECT_NE(printed.find("AIEMPI RIVI 1"), std::string::npos);
    EXPECT_NE(printed.find("TUNTEMATON 9"), std::string::npos);
    EXPECT_FALSE(platform::fileExists(t->workFolder + "inventointi.kui"));
    t->files.closeAll();
}

// The receipt so far as its blocks lay it down: each a head "kept added unknown total", then the
// receipt lines added after the first `kept`, then the codes not found added.
struct LaidDownReceipt {
    std::vector<std::string> lines;
    std::vector<std::string> unknown;
    int64_t total = 0;
};

LaidDownReceipt laidDownReceipt(const std::string& bytes) {
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        rows.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    LaidDownReceipt receipt;
    for (std::size_t at = 0; at < rows.size();) {
        std::istringstream head(rows[at++]);
        std::size_t kept = 0;
        std::size_t added = 0;
        std::size_t unknown = 0;
        head >> kept >> added >> unknown >> receipt.total;
        receipt.lines.resize(kept);
        for (std::size_t n = 0; n < added; ++n) receipt.lines.push_back(rows.at(at++));
        for (std::size_t n = 0; n < unknown; ++n) receipt.unknown.push_back(rows.at(at++));
    }
    return receipt;
}

// A disk failing from any call of the counts on: whatever bracket it stops, the window's receipt
// is the one the stored receipt so far holds, with no line of a count taken back.
TEST_F(InventoryCountFileRun, AFailedBracketLeavesTheWindowsReceiptAsStored) {
    writeBytes(t->workFolder + "laskenta.inv", countLine("A", "3") + countLine("X", "1") +
                                                   countLine("B", "4") + countLine("C", "2"));
    t->files.closeAll();
    const std::string folder = t.folder->path();
    const testing_support::FolderBytes before = testing_support::folderBytes(folder);
    const DataSetBefore dataSetBefore(t->dataFolder);
    int stoppedInCounts = 0;
    for (int call = 1;; ++call) {
        SCOPED_TRACE("the disk failing from call " + std::to_string(call));
        ASSERT_LT(call, 400);
        t->files.closeAll();
        testing_support::restoreFolder(folder, before);
        w().tuolista.clear();
        w().tuonul.clear();
        t->devices.inventoryVoucherTotal = {};
        core::manageDataFiles(*t, 0);
        // Room is made at the first box, as the user would, so that a retry offered succeeds.
        std::function<bool()> endFault =
            testing_support::armFailingDisk(call, EIO, platform::resolvePath(folder));
        bool met = false;
        const auto end = [&] {
            if (endFault && endFault()) met = true;
            endFault = nullptr;
        };
        t.boxes.onShow = [&](const ui::ShownBox&) { end(); };
        try {
            importInventoryCountFiles(*t, 1);
        } catch (const platform::FileError&) {
        }
        end();
        t.boxes.onShow = nullptr;
        t.boxes.clear();
        if (!met) break;
        // What the failure left half done is finished by the next bracket.
        {
            core::WriteModeScope bracket(*t);
            bracket.commit();
        }
        t->files.closeAll();
        EXPECT_EQ(wrongAfterImport(dataSetBefore, t->dataFolder, {"A", "B", "C"}), "");
        // Past its counts the run adds the codes not found to the window's receipt to print it.
        if (!platform::fileExists(t->workFolder + "laskenta.inv")) continue;
        ++stoppedInCounts;
        const std::string path = t->workFolder + "inventointi.kui";
        const LaidDownReceipt stored =
            laidDownReceipt(platform::fileExists(path) ? readBytes(path) : std::string());
        EXPECT_EQ(lines(w().tuolista), stored.lines);
        EXPECT_EQ(lines(w().tuonul), stored.unknown);
        EXPECT_EQ(t->devices.inventoryVoucherTotal.raw(), stored.total);
    }
    EXPECT_GT(stoppedInCounts, 10);
}

// The receipt so far whose delete is refused after the receipt printed: the cashier is told the
// delete waits, the next bracket or start deletes it, and a run after that prints no second
// receipt: the folders and the printer as after an uncut run, file by file.
TEST_F(InventoryCountFileRun, AReceiptSoFarWhoseDeleteIsRefusedGoesAtTheNextBracketOrStart) {
    using namespace platform::literals;
    t.app.form<testing_support::EveryDocumentPrints>();
    const testing_support::ReceiptDevice printer(*t, t.folder->file("kuittilaite"));
    writeBytes(t->workFolder + "laskenta.inv", countLine("A", "3") + countLine("B", "4"));
    t->files.closeAll();
    const std::string folder = t.folder->path();
    const testing_support::FolderBytes before = testing_support::folderBytes(folder, true);
    const DataSetBefore dataSetBefore(t->dataFolder);
    const auto files = [&] {
        testing_support::FolderBytes found = testing_support::folderBytes(folder, true);
        std::erase_if(found, [](const auto& file) {
            return file.first.ends_with("kuittilaite") ||
                   ((file.first.ends_with("DALMO.UND") || file.first.ends_with("DALMO.UNK")) &&
                    file.second.empty());
        });
        return found;
    };
    const auto run = [&](bool refused, const testing_support::OwedWorkRetry& retry) {
        testing_support::restoreFolder(folder, before, true);
        t.boxes.clear();
        core::manageDataFiles(*t, 0);
        {
            std::optional<testing_support::RefusedDelete> held;
            if (refused) held.emplace("inventointi.kui");
            importInventoryCountFiles(*t, 1);
        }
        const std::vector<ui::ShownBox> told = t.boxes.shown();
        t.boxes.clear();
        t->files.closeAll();
        core::manageDataFiles(*t, 0);
        retry.run(*t);
        w().tuolista.clear();
        w().tuonul.clear();
        importInventoryCountFiles(*t, 1);
        for (const ui::ShownBox& box : t.boxes.shown()) ADD_FAILURE() << box.prompt;
        t->files.closeAll();
        EXPECT_EQ(wrongAfterImport(dataSetBefore, t->dataFolder, {"A", "B"}), "");
        return told;
    };
    for (const testing_support::OwedWorkRetry& retry : testing_support::owedWorkRetries()) {
        SCOPED_TRACE(retry.name);
        EXPECT_TRUE(run(false, retry).empty());
        ASSERT_EQ(printer.texts().size(), 1u);
        const std::string printed = printer.bytes();
        const auto uncut = files();
        const std::vector<ui::ShownBox> told = run(true, retry);
        EXPECT_EQ(printer.bytes(), printed);
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(told[0].prompt.starts_with(" Tiedostoa " + t->workFolder +
                                               "inventointi.kui ei voitu poistaa: "))
            << told[0].prompt;
        EXPECT_NE(told[0].prompt.find("Poisto on tallessa"_w), std::string::npos);
        const auto found = files();
        for (const auto& [name, bytes] : uncut) {
            EXPECT_TRUE(found.contains(name) && found.at(name) == bytes) << name;
        }
        for (const auto& [name, bytes] : found) EXPECT_TRUE(uncut.contains(name)) << name;
    }
}

}  // namespace
}  // namespace products
