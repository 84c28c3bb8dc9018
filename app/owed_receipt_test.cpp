// A till killed while it stores a cash or card sale and prints its receipt (after the card
// part the customer signs, on a card sale), at every change it makes, in the layout the program
// makes for till 01 (its work folder the data folder): the next start names the voucher and
// offers the copy exactly when the voucher is stored and a document of it never reached the
// spool, once; the copy prints the very bytes of what never reached it; no receipt or card part
// is lost or doubled.

#include <gtest/gtest.h>

#include <cstdlib>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "admin/settings_window.h"
#include "core/journal.h"
#include "core/module_switch.h"
#include "core/read_set_open.h"
#include "core/system_records.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/owed_receipt.h"
#include "devices/owed_receipt_seal.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/owed_mark_seal.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "tests/support/voucher_records.h"
#include "ui/message_box.h"

namespace app::owed_receipt_testing {

using testing_support::CashSaleRoad;
using testing_support::DataSetBefore;
using testing_support::MayChange;
using namespace platform::literals;

const std::string kNotice = "Tosite 000001 on tallennettu"_w;
const std::string kBothOwed = "sen allekirjoitettava tosite ja kuitti ehtivät tulostimelle"_w;
const std::string kInterruptedPrint = "Kassa pysähtyi kesken tulostuksen"_w;
// A line of the receipt alone, and one of the card part alone.
const std::string kReceiptLine = " Y=";
const std::string kCardPartLine = " ALLEKIRJOITUS ";
// A bank card swiped as the reader types it: its range, terms and blacklist are set by the test.
const std::string kSwipedCard = ";9246000055554443=2812201000000000000?";

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// What the start after a kill found and did.
struct NextStart {
    std::vector<std::string> told;
    // The printer's bytes since the sale began, and those the copy sent.
    std::string printed;
    std::string copy;
    // The receipts and card parts still waiting in the program folder's spools for the next
    // print.
    std::size_t spooled = 0;
    std::size_t spooledCardParts = 0;
    std::size_t storedVouchers = 0;
    bool markLeft = false;
};

// The sale paid, and the kill points shared out between the cases: odd changes and even ones.
struct KillRun {
    bool card = false;
    int first = 1;
};

class OwedReceiptAfterKill : public testing::TestWithParam<KillRun> {
  protected:
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    CashSaleRoad road{*t, *t.folder};
    std::size_t printedBeforeSale = 0;

    bool card = false;

    void SetUp() override {
        // The fixture's own cases take no parameter: they pay cash.
        card = testing::UnitTest::GetInstance()->current_test_info()->value_param() != nullptr &&
               GetParam().card;
        program.start();
        road.addCountedProduct();
        t.app.form<admin::SettingsWindow>(*t).Chk[0].setValue(ui::kChecked);
        if (card) takeBankCards();
        core::switchModule(*t, core::kSaleJob);
        t.driver.whenModal("cdnew", [&] { t.driver.typeText(CashSaleRoad::kNewProductKeys); });
        t.driver.typeText(std::string(CashSaleRoad::kNewCode) + "\r\r");
        t.driver.typeText(std::string(CashSaleRoad::kCountedCode) + "\r\r\r");
        ASSERT_EQ(t.driver.focusedName(), "Annettu(0)");
        printedBeforeSale = printerBytes().size();
        t->files.closeAll();
        // The till that pays lives in the children; the parent only starts the program again.
        t->instanceLock.reset();
    }

    // A till that takes the bank card: the settlement bank, the card's range and terms, and a
    // blacklist that bars nothing of it.
    void takeBankCards() {
        t->bankSettings.settlementBank = "12";
        t.app.form<admin::SettingsWindow>(*t).yrtie[4].setText("12");
        testing_support::writeBytes(
            data() + "DALMO.009", testing_support::cardRangeLine("9246", "LIIKEPANKIN PANKKIKORTTI",
                                                                 "1", true, true, "10") +
                                      "\r\n");
        testing_support::writeBytes(data() + "DALMO.011",
                                    testing_support::cardTermsLine("9246", '1', "  ") + "\r\n");
        testing_support::writeBytes(data() + "DALMO.012",
                                    testing_support::blacklistWith(testing_support::blacklistRecord(
                                        "9248000099999999999", '0', '0')));
        core::fillLookupLists(*t);
    }

    std::string data() { return t->dataFolder; }

    // What the sale and the starts after it may change of the data set: the voucher's records
    // (the stock of the two products sold, the cash customer's key) and, on a card sale, the
    // card payment's record and the blacklist, which a start that names no blacklist file to
    // import resets to its two end records.
    std::vector<MayChange> saleRecords() {
        std::vector<MayChange> cardRecords;
        if (card) {
            cardRecords = {testing_support::appendedTo(data(), "DALMO.013"),
                           MayChange::whole("DALMO.012")};
        }
        return testing_support::voucherRecords(data(), {.products = {2, 3}}, cardRecords);
    }

    std::string printerBytes() { return testing_support::readBytes(t.folder->file("lpt1.prn")); }

    // Pays in a child killed just before its n-th change; true when it was killed.
    bool payKilledAt(int change) {
        return testing_support::runCutShortAt(change, testing_support::CutShort::Killed, [&] {
            t.driver.typeText((card ? kSwipedCard : std::string(CashSaleRoad::kPaid)) + "\r");
            t->files.closeAll();
        });
    }

    // The documents with this line still waiting in the spools.
    std::size_t waiting(const std::string& line) const {
        std::size_t documents = 0;
        for (const auto& [name, bytes] : testing_support::folderBytes(program.program.path())) {
            if (name.starts_with("DALMO.KP")) documents += occurrences(bytes, line);
        }
        return documents;
    }

    // The sale's documents as an uncut run printed them after the drawer's kick, each up to the
    // printer's form feed that cuts it: the card part on a card sale, then the receipt; the
    // start's own user-log slips follow. Fewer when the printed bytes hold fewer.
    std::vector<std::string> saleDocuments(const std::string& printed) const {
        std::vector<std::string> documents;
        if (!printed.starts_with(testing_support::kKick)) return documents;
        for (std::size_t at = testing_support::kKick.size(); documents.size() < (card ? 2u : 1u);) {
            const std::size_t cut = printed.find('\f', at);
            if (cut == std::string::npos) break;
            documents.push_back(printed.substr(at, cut + 1 - at));
            at = cut + 1;
        }
        return documents;
    }

    // The program started again as the cashier starts it, answering yes to the copy; `afterStart`
    // runs in the till started, before what it printed is read.
    NextStart startAgain(const std::function<void(testing_support::TestTill&)>& afterStart = {}) {
        NextStart found;
        testing_support::TestTill again(t, "01");
        std::size_t printedAtNotice = 0;
        // The cashier sees the paper: a document whose print was cut short (the one its spool
        // begins with: the card part or the receipt) is printed again only when it did not come
        // out.
        const std::string sold = printerBytes().substr(printedBeforeSale);
        const auto cutShortOut = [&] {
            const std::string spool = testing_support::readBytes(program.program.path() +
                                                                 again->devices.currentSpoolFile);
            const std::size_t end = spool.find('\f');
            const bool cardPart = spool.substr(0, end).find(kCardPartLine) != std::string::npos;
            return occurrences(sold, cardPart ? kCardPartLine : kReceiptLine) > 0;
        };
        again.boxes.onShow = [&](const ui::ShownBox& box) {
            found.told.push_back(box.prompt);
            if (box.prompt.find(kInterruptedPrint) != std::string::npos)
                again.boxes.queueAnswer(cutShortOut() ? ui::kAnswerNo : ui::kAnswerYes);
            if (box.prompt.find(kNotice) == std::string::npos) return;
            printedAtNotice = printerBytes().size();
            again.boxes.queueAnswer(ui::kAnswerYes);
        };
        program.startAgainIn(again);
        if (afterStart) afterStart(again);
        const std::string printed = printerBytes();
        found.printed = printed.substr(printedBeforeSale);
        if (printedAtNotice > 0) found.copy = printed.substr(printedAtNotice);
        found.spooled = waiting(kReceiptLine);
        found.spooledCardParts = waiting(kCardPartLine);
        for (const core::LogRecord& record : testing_support::recordsOf<core::LogRecord>(
                 testing_support::readBytes(data() + "DALMO.004"))) {
            if (record.recordType.str() == "A" && record.voucherNumber.str() == "000001")
                ++found.storedVouchers;
        }
        found.markLeft = std::filesystem::exists(devices::owedReceiptPath(*again));
        again->files.closeAll();
        return found;
    }
};

TEST_P(OwedReceiptAfterKill,
       TheNextStartOffersTheCopyOnceExactlyWhenTheReceiptNeverReachedTheSpool) {
    // The till's folder (printer, registry, own state) and the program folder with the data set.
    const testing_support::KeptFolders kept({t.folder->path(), program.program.path()});

    ASSERT_EQ(data(), program.program.path() + "DATASET/");
    const DataSetBefore dataSetBefore(data());
    const std::vector<MayChange> sale = saleRecords();
    ASSERT_FALSE(payKilledAt(100000));
    const NextStart uncut = startAgain();
    EXPECT_EQ(dataSetBefore.wrongAfter(sale), "");
    ASSERT_EQ(uncut.storedVouchers, 1u);
    ASSERT_EQ(occurrences(uncut.printed, kReceiptLine), 1u);
    ASSERT_EQ(occurrences(uncut.printed, kCardPartLine), card ? 1u : 0u);
    ASSERT_TRUE(uncut.printed.starts_with(testing_support::kKick));
    const std::vector<std::string> documents = saleDocuments(uncut.printed);
    ASSERT_EQ(documents.size(), card ? 2u : 1u);
    const std::string& receipt = documents.back();
    ASSERT_EQ(occurrences(receipt, kReceiptLine), 1u);
    ASSERT_FALSE(uncut.markLeft);
    for (const std::string& told : uncut.told) EXPECT_EQ(told.find(kNotice), std::string::npos);

    int noticed = 0;
    int stored = 0;
    int bothOwed = 0;
    for (int change = GetParam().first;; change += 2) {
        SCOPED_TRACE("killed at change " + std::to_string(change));
        ASSERT_LT(change, 600);
        kept.restore();
        const bool killed = payKilledAt(change);
        const NextStart next = startAgain();
        EXPECT_EQ(dataSetBefore.wrongAfter(sale), "");
        if (!killed) break;
        ASSERT_LE(next.storedVouchers, 1u);
        const bool isStored = next.storedVouchers == 1;
        stored += isStored ? 1 : 0;
        std::size_t notices = 0;
        bool both = false;
        for (const std::string& told : next.told) {
            notices += occurrences(told, kNotice);
            both = both || told.find(kBothOwed) != std::string::npos;
        }
        // A stored sale has its receipt and card part once each: printed, waiting in the spool
        // for the next print, or printed as the copy the start offered; an unstored one has none.
        EXPECT_EQ(occurrences(next.printed, kReceiptLine) + next.spooled, isStored ? 1u : 0u);
        EXPECT_EQ(occurrences(next.printed, kCardPartLine) + next.spooledCardParts,
                  isStored && card ? 1u : 0u);
        EXPECT_FALSE(next.markLeft);
        if (notices == 0) continue;
        ++noticed;
        bothOwed += both ? 1 : 0;
        EXPECT_EQ(notices, 1u);
        EXPECT_TRUE(isStored);
        // The copy is of what never reached the spool: both parts, or the receipt alone.
        EXPECT_EQ(next.copy, both ? documents.front() + receipt : receipt);
        // Told once: a start after it says nothing more, and prints no receipt.
        const NextStart later = startAgain();
        EXPECT_EQ(dataSetBefore.wrongAfter(sale), "");
        for (const std::string& told : later.told) EXPECT_EQ(told.find(kNotice), std::string::npos);
        EXPECT_EQ(occurrences(later.printed, kReceiptLine),
                  occurrences(next.printed, kReceiptLine));
    }
    EXPECT_GT(noticed, 0);
    EXPECT_GT(stored, noticed);
    // On a card sale both parts were owed at some kills, and the receipt alone at others.
    if (card) {
        EXPECT_GT(bothOwed, 0);
        EXPECT_GT(noticed, bothOwed);
    }
}

// A power cut at every flush of the sale and its print (the flushes shared out between the
// cases), with only what reached the disk kept in the program folder (the data set and the spools)
// while the paper keeps what the printer took: each document of a stored sale (the card part on a
// card sale, the receipt) comes out once and whole, from the print, the spool or the copy the
// next start offers; never twice, never half, never none untold.
TEST_P(OwedReceiptAfterKill, APowerCutAtAnyFlushPrintsEachDocumentOnceAndWhole) {
    // The user's state folder, which keeps the record of a print's hand-over, on the till's own
    // disk with the program folder, so that the power cut reaches both.
    ::setenv("XDG_STATE_HOME", (program.program.path() + "kotikansio").c_str(), 1);
    const testing_support::KeptFolders kept({t.folder->path(), program.program.path()});
    const DataSetBefore dataSetBefore(data());
    const std::vector<MayChange> sale = saleRecords();
    ASSERT_FALSE(payKilledAt(100000));
    const NextStart uncut = startAgain();
    const std::vector<std::string> documents = saleDocuments(uncut.printed);
    ASSERT_EQ(documents.size(), card ? 2u : 1u);
    ASSERT_EQ(occurrences(documents.back(), kReceiptLine), 1u);
    for (int flush = GetParam().first;; flush += 2) {
        SCOPED_TRACE("power cut at flush " + std::to_string(flush));
        ASSERT_LT(flush, 400);
        kept.restore();
        const bool cutShort = testing_support::cutPowerAt(flush, program.program.path(), [&] {
            t.driver.typeText((card ? kSwipedCard : std::string(CashSaleRoad::kPaid)) + "\r");
            t->files.closeAll();
        });
        const NextStart next = startAgain();
        EXPECT_EQ(dataSetBefore.wrongAfter(sale), "");
        ASSERT_LE(next.storedVouchers, 1u);
        std::size_t notices = 0;
        for (const std::string& told : next.told) notices += occurrences(told, kNotice);
        EXPECT_LE(notices, 1u);
        // What the printer took and what waits in the spools for the next print.
        std::string out = next.printed;
        for (const auto& [name, bytes] : testing_support::folderBytes(program.program.path())) {
            if (name.starts_with("DALMO.KP")) out += bytes;
        }
        // Each document whole, and neither of its halves apart from it.
        for (const std::string& document : documents) {
            const std::size_t half = document.size() / 2;
            EXPECT_EQ(occurrences(out, document), next.storedVouchers);
            EXPECT_EQ(occurrences(out, document.substr(0, half)), next.storedVouchers);
            EXPECT_EQ(occurrences(out, document.substr(half)), next.storedVouchers);
        }
        EXPECT_FALSE(next.markLeft);
        if (!cutShort) break;
    }
}

// What another till or a person left at the mark's name in the shared folder is never printed:
// a file not of the mark's layout, a mark of a voucher this till never stored or of an offer
// never numbered, a link to a mark elsewhere, a folder. It is set aside and
// named, and the name is free again.
TEST_F(OwedReceiptAfterKill, AMarkNotOfTheTillsOwnIsSetAsideAndNothingPrints) {
    ASSERT_FALSE(payKilledAt(100000));
    const std::string path = devices::owedReceiptPath(*t);
    const std::string mark = devices::encodeOwedReceipt({"000001", {}, {" Y= 01-000001"}});
    testing_support::writeBytes(t.folder->file("elsewhere"), mark);
    const std::vector<std::pair<const char*, std::function<void()>>> planted = {
        {"another layout", [&] { testing_support::writeBytes(path, "KUITTI\r\ntosite=1\r\n"); }},
        {"offer number 0",
         [&] {
             testing_support::writeBytes(
                 path, "KUITTI\r\ntarjous=00000\r\nkortti=0\r\nkuitti=1\r\n4: Y= \r\n");
         }},
        {"a voucher this till never stored",
         [&] {
             testing_support::writeBytes(
                 path, devices::encodeOwedReceipt({"004711", {kCardPartLine}, {" Y= 01-004711"}}));
         }},
        {"an offer whose number was never given",
         [&] {
             testing_support::writeBytes(
                 path, devices::encodeOwedReceipt(
                           {"00099", {}, {" Y= 01-00099"}, devices::OwedReceiptOf::Offer}));
         }},
        {"a link", [&] { std::filesystem::create_symlink(t.folder->file("elsewhere"), path); }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
    };
    for (const auto& [name, plant] : planted) {
        SCOPED_TRACE(name);
        plant();
        const std::size_t printedBefore = occurrences(printerBytes(), " Y=");
        const NextStart next = startAgain();
        bool named = false;
        for (const std::string& told : next.told) {
            EXPECT_EQ(told.find(kNotice), std::string::npos);
            named = named || told.find(path + ".VIALLINEN") != std::string::npos;
        }
        EXPECT_TRUE(named);
        EXPECT_EQ(occurrences(printerBytes(), " Y="), printedBefore);
        EXPECT_FALSE(next.markLeft);
        std::filesystem::remove_all(path + ".VIALLINEN");
    }
}

// A mark as a stopped run leaves it, and what a person who can write the folder it lies in makes of
// it, in the layout the program makes for till 01 (its work folder the data folder) and in a
// till's own work folder: only the mark the run left, with its seal, offers the copy; one put back
// after its receipt printed, one of another till or of an earlier day, one changed, cut or planted
// by hand naming the last voucher, and no file at all are set aside and named, and the start
// prints and writes what a start with no mark does. A mark that could not be removed once its
// receipt printed, its seal saying so, goes without a word and prints nothing.
TEST_F(OwedReceiptAfterKill, OnlyTheMarkTheStoppedRunLeftOffersItsCopy) {
    const std::string markName = "DALMO.01K";
    const std::string sealPath = devices::owedReceiptSealPath(*t);
    ASSERT_FALSE(sealPath.empty());
    // The mark and its seal as a run killed after the voucher's commit, before its receipt
    // reached the spool, leaves them.
    std::string mark;
    std::string seal;
    {
        const testing_support::KeptFolders before({t.folder->path(), program.program.path()});
        for (int change = 1; mark.empty(); ++change) {
            ASSERT_LT(change, 600) << "no kill left the mark after the voucher's commit";
            before.restore();
            ASSERT_TRUE(payKilledAt(change));
            const std::string journal = data() + "DALMO.UND";
            const bool committed =
                !std::filesystem::exists(journal) || std::filesystem::file_size(journal) == 0;
            const std::string log = testing_support::readBytes(data() + "DALMO.004");
            if (committed && std::filesystem::exists(data() + markName) &&
                std::filesystem::exists(sealPath) && log.find("A000001") != std::string::npos) {
                mark = testing_support::readBytes(data() + markName);
                seal = testing_support::readBytes(sealPath);
            }
        }
    }
    const std::optional<devices::OwedReceipt> owed = devices::decodeOwedReceipt(mark);
    ASSERT_TRUE(owed.has_value());
    // The mark outside the work folder, for a second name at the mark's to lead to.
    const std::string elsewhere = t.folder->file("elsewhere");
    testing_support::writeBytes(elsewhere, mark);
    const testing_support::KeptFolders left({t.folder->path(), program.program.path()});
    std::string changed = mark;
    changed[changed.rfind(" Y=") + 1] = 'X';
    ASSERT_TRUE(seal.starts_with("SINETTI\r\n"));

    enum class Put { Mark, HardLink, Folder };
    // The seal the stopped run left is there, owed (else it went with the receipt's print), or
    // settled: the receipt printed, but the mark could not be removed.
    using testing_support::Sealed;
    struct Row {
        const char* name;
        Put put;
        std::string bytes;
        Sealed sealed;
        // The stopped run's copy was printed first.
        bool printedFirst;
        bool dayLater;
    };
    const std::vector<Row> rows = {
        {"the mark the stopped run left", Put::Mark, mark, Sealed::Owed, false, false},
        {"left after its receipt printed, its removal failed", Put::Mark, mark, Sealed::Settled,
         false, false},
        {"put back after its receipt printed", Put::Mark, mark, Sealed::No, true, false},
        {"another till's", Put::Mark, mark, Sealed::No, false, false},
        {"another day's", Put::Mark, mark, Sealed::No, true, true},
        {"changed", Put::Mark, changed, Sealed::Owed, false, false},
        {"planted naming the last voucher", Put::Mark,
         devices::encodeOwedReceipt({"000001", {}, {" Y= 01-000001 PLANTED"}}), Sealed::Owed, false,
         false},
        {"cut", Put::Mark, mark.substr(0, mark.size() - 3), Sealed::Owed, false, false},
        {"a second name of the mark elsewhere", Put::HardLink, "", Sealed::Owed, false, false},
        {"no file", Put::Folder, "", Sealed::Owed, false, false},
    };
    const double startTime = t.clock->now();
    for (const bool ownFolder : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (ownFolder ? ", own work folder" : ", till 01"));
            // What a start does with the mark of the row, or with none; the data set after it.
            const auto run = [&](bool planted) {
                left.restore();
                t.clock->set(startTime);
                std::filesystem::remove(sealPath);
                std::filesystem::remove(data() + markName);
                const auto plant = [&](const std::string& path) {
                    if (!planted) return;
                    if (row.put == Put::Folder) {
                        std::filesystem::create_directory(path);
                    } else if (row.put == Put::HardLink) {
                        testing_support::plant(testing_support::PlantedKind::HardLink, path,
                                               elsewhere);
                    } else {
                        testing_support::writeBytes(path, row.bytes);
                    }
                    testing_support::putSeal(row.sealed, sealPath, seal);
                    if (std::string(row.name) == "another till's")
                        testing_support::putOtherTillsSeal(sealPath, seal);
                };
                const auto putTheLeftMark = [&](const std::string& path) {
                    testing_support::putLeftMark(path, mark, sealPath, seal);
                };
                const auto later = [&] {
                    if (row.dayLater) t.clock->set(t.clock->now() + 1);
                };
                NextStart next;
                if (!ownFolder) {
                    if (row.printedFirst) {
                        putTheLeftMark(data() + markName);
                        startAgain();
                    }
                    plant(data() + markName);
                    later();
                    next = startAgain();
                } else {
                    next = startAgain([&](testing_support::TestTill& again) {
                        again->workFolder = t.folder->subfolder("kassa1");
                        const std::string path = devices::owedReceiptPath(*again);
                        const core::ReadSetOpen readable(*again);
                        if (row.printedFirst) {
                            putTheLeftMark(path);
                            devices::offerOwedReceipt(*again);
                        }
                        plant(path);
                        later();
                        devices::offerOwedReceipt(*again);
                    });
                }
                testing_support::FolderBytes files = testing_support::folderBytes(data());
                std::erase_if(files,
                              [](const auto& file) { return file.first.ends_with(".VIALLINEN"); });
                return std::pair(next, files);
            };
            const auto [untouched, untouchedFiles] = run(false);
            const DataSetBefore dataSetBefore(data());
            const auto [next, files] = run(true);
            // The notices of this start's offers after those of the copy printed first, if any.
            std::size_t notices = 0;
            bool named = false;
            for (const std::string& told : next.told) {
                notices += occurrences(told, kNotice);
                named = named || told.find(markName + ".VIALLINEN") != std::string::npos;
            }
            for (const std::string& told : untouched.told) notices -= occurrences(told, kNotice);
            EXPECT_FALSE(next.markLeft);
            EXPECT_FALSE(std::filesystem::exists(sealPath));
            if (&row == &rows.front()) {
                // The copy of the receipt the mark holds, once, and nothing set aside.
                EXPECT_EQ(notices, 1u);
                EXPECT_FALSE(named);
                EXPECT_EQ(occurrences(next.copy, kReceiptLine), 1u);
                EXPECT_EQ(occurrences(next.printed, kReceiptLine),
                          occurrences(untouched.printed, kReceiptLine) + 1);
                continue;
            }
            EXPECT_EQ(notices, 0u);
            EXPECT_EQ(named, row.sealed != Sealed::Settled);
            EXPECT_EQ(next.printed, untouched.printed);
            EXPECT_EQ(files, untouchedFiles);
            if (row.sealed == Sealed::Settled) {
                EXPECT_EQ(next.told, untouched.told);
                EXPECT_EQ(dataSetBefore.wrongAfter({}), "");
            } else {
                EXPECT_EQ(dataSetBefore.wrongAfter({MayChange::whole(markName + ".VIALLINEN")}),
                          "");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, OwedReceiptAfterKill,
                         testing::Values(KillRun{false, 1}, KillRun{false, 2}, KillRun{true, 1},
                                         KillRun{true, 2}),
                         [](const auto& info) {
                             return std::string(info.param.card ? "Card" : "Cash") +
                                    (info.param.first == 1 ? "Odd" : "Even");
                         });

}  // namespace app::owed_receipt_testing
