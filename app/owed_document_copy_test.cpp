// A till stopped while it stores an offer or an order whose receipt copy prints at once, at every
// change it makes, clean and torn, in the layout the program makes for till 01 (its work folder
// the data folder): the next start names the offer or order and offers the copy exactly when it
// is stored and its copy never reached the spool, once; the copy prints the very bytes an uncut
// run prints; no copy is lost or doubled.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/till.h"
#include "devices/owed_receipt.h"
#include "platform/text.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/customer_document_sale.h"
#include "tests/support/added_violations.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "tests/support/voucher_records.h"
#include "ui/message_box.h"

namespace app::owed_document_copy_testing {

using testing_support::CashSaleRoad;
using testing_support::CutShort;
using testing_support::DataSetBefore;
using testing_support::MayChange;
using testing_support::occurrences;
using namespace platform::literals;

const std::string kInterruptedPrint = "Kassa pysähtyi kesken tulostuksen"_w;

struct StoredKind {
    const char* name;
    const char* tender;
    const char* extension;
    // A line of the copy alone.
    const char* heading;
    std::string notice;
};

void PrintTo(const StoredKind& kind, std::ostream* out) {
    *out << kind.name;
}

const StoredKind kOffer{"Offer", "TA", ".0BX", "*  TARJOUS  *",
                        "Tarjous 00001 on tallennettu, mutta kassa pysähtyi ennen kuin sen kuitti "
                        "ehti tulostimelle"_w};
const StoredKind kOrder{"Order", "TI", ".0BT", "* TILAUSVAHVISTUS *",
                        "Tilaus 00001 on tallennettu, mutta kassa pysähtyi ennen kuin sen kuitti "
                        "ehti tulostimelle"_w};

struct NextStart {
    std::vector<std::string> told;
    // The printer's bytes since the store began, and those the offered copy sent.
    std::string printed;
    std::string copy;
    // The copies still waiting in the program folder's spools for the next print.
    std::size_t spooled = 0;
    std::size_t storedDocuments = 0;
    bool markLeft = false;
};

// The kind stored, and how the till is stopped: the two ways share out the cases.
class OwedDocumentCopyAfterKill : public testing::TestWithParam<std::tuple<StoredKind, CutShort>> {
  protected:
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    CashSaleRoad road{*t, *t.folder};
    std::size_t printedBefore = 0;

    static const StoredKind& kind() { return std::get<0>(GetParam()); }

    void SetUp() override {
        t->registry.set("Asiakas", "Tilaukset", "Kuitti");
        testing_support::ringUpForInvoiceCustomer(t, program, road);
        ASSERT_EQ(t.driver.focusedName(), "Annettu(0)");
        printedBefore = printerBytes().size();
        t->files.closeAll();
        // The till that stores lives in the children; the parent only starts the program again.
        t->instanceLock.reset();
    }

    std::string data() { return t->dataFolder; }

    std::string printerBytes() { return testing_support::readBytes(t.folder->file("lpt1.prn")); }

    // Stores in a child cut short at its n-th change; true when it was cut.
    bool storeCutAt(int change, CutShort how) {
        return testing_support::runCutShortAt(change, how, [&] {
            testing_support::typeTenderWithQuestions(t, kind().tender);
            t->files.closeAll();
        });
    }

    std::size_t waiting() const {
        std::size_t documents = 0;
        for (const auto& [name, bytes] : testing_support::folderBytes(program.program.path())) {
            if (name.starts_with("DALMO.KP")) documents += occurrences(bytes, kind().heading);
        }
        return documents;
    }

    // The program started again as the cashier starts it, taking the copy it offers.
    NextStart startAgain() {
        NextStart found;
        testing_support::TestTill again(t, "01");
        std::size_t printedAtNotice = 0;
        const std::string sold = printerBytes().substr(printedBefore);
        again.boxes.onShow = [&](const ui::ShownBox& box) {
            found.told.push_back(box.prompt);
            // The cashier sees the paper: a copy cut short is printed again only when it did
            // not come out.
            if (box.prompt.find(kInterruptedPrint) != std::string::npos) {
                again.boxes.queueAnswer(occurrences(sold, kind().heading) > 0 ? ui::kAnswerNo
                                                                              : ui::kAnswerYes);
            }
            if (box.prompt.find(kind().notice) == std::string::npos) return;
            printedAtNotice = printerBytes().size();
            again.boxes.queueAnswer(ui::kAnswerYes);
        };
        program.startAgainIn(again);
        const std::string printed = printerBytes();
        found.printed = printed.substr(printedBefore);
        if (printedAtNotice > 0) found.copy = printed.substr(printedAtNotice);
        found.spooled = waiting();
        for (const auto& [name, bytes] : testing_support::folderBytes(data()))
            found.storedDocuments += name.ends_with(kind().extension) ? 1 : 0;
        found.markLeft = std::filesystem::exists(devices::owedReceiptPath(*again));
        again->files.closeAll();
        return found;
    }
};

TEST_P(OwedDocumentCopyAfterKill, TheNextStartOffersTheCopyOnceExactlyWhenItNeverReachedTheSpool) {
    const testing_support::KeptFolders kept({t.folder->path(), program.program.path()});

    ASSERT_EQ(data(), program.program.path() + "DATASET/");
    const DataSetBefore dataSetBefore(data());
    // The store and the starts after it change the offer's or order's number in the control
    // record, the journal and the till's pointers into it, and no other record.
    const std::vector<MayChange> storeWrites = testing_support::journalRecords(data());
    ASSERT_FALSE(storeCutAt(100000, CutShort::Killed));
    const NextStart uncut = startAgain();
    EXPECT_EQ(dataSetBefore.wrongAfter(storeWrites), "");
    ASSERT_EQ(uncut.storedDocuments, 1u);
    ASSERT_EQ(occurrences(uncut.printed, kind().heading), 1u);
    ASSERT_FALSE(uncut.markLeft);
    // The copy up to the printer's form feed that cuts it; the start's own slips follow.
    const std::size_t cut = uncut.printed.find('\f');
    ASSERT_NE(cut, std::string::npos);
    const std::string copy = uncut.printed.substr(0, cut + 1);
    ASSERT_EQ(occurrences(copy, kind().heading), 1u);
    for (const std::string& told : uncut.told)
        EXPECT_EQ(told.find(kind().notice), std::string::npos);

    int noticed = 0;
    int stored = 0;
    const CutShort how = std::get<1>(GetParam());
    for (int change = 1;; ++change) {
        ASSERT_LT(change, 600);
        SCOPED_TRACE("stopped at change " + std::to_string(change));
        kept.restore();
        const bool cutShort = storeCutAt(change, how);
        const NextStart next = startAgain();
        EXPECT_EQ(dataSetBefore.wrongAfter(storeWrites), "");
        if (!cutShort) break;
        ASSERT_LE(next.storedDocuments, 1u);
        const bool isStored = next.storedDocuments == 1;
        stored += isStored ? 1 : 0;
        std::size_t notices = 0;
        for (const std::string& told : next.told) notices += occurrences(told, kind().notice);
        // A stored offer or order has its copy once: printed, waiting in the spool for the
        // next print, or printed as the copy the start offered; an unstored one has none.
        EXPECT_EQ(occurrences(next.printed, kind().heading) + next.spooled, isStored ? 1u : 0u);
        EXPECT_FALSE(next.markLeft);
        if (notices == 0) continue;
        ++noticed;
        EXPECT_EQ(notices, 1u);
        EXPECT_TRUE(isStored);
        EXPECT_EQ(next.copy, copy);
        // Told once: a start after it says nothing more, and prints no copy.
        const NextStart later = startAgain();
        EXPECT_EQ(dataSetBefore.wrongAfter(storeWrites), "");
        for (const std::string& told : later.told)
            EXPECT_EQ(told.find(kind().notice), std::string::npos);
        EXPECT_EQ(occurrences(later.printed, kind().heading),
                  occurrences(next.printed, kind().heading));
    }
    EXPECT_GT(noticed, 0);
    EXPECT_GT(stored, noticed);
}

INSTANTIATE_TEST_SUITE_P(KindsAndStops, OwedDocumentCopyAfterKill,
                         testing::Combine(testing::Values(kOffer, kOrder),
                                          testing::Values(CutShort::Killed, CutShort::Torn)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == CutShort::Torn ? "Torn" : "Killed");
                         });

}  // namespace app::owed_document_copy_testing
