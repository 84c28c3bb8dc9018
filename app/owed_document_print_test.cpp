// A till stopped while it stores an offer or an order whose document prints on paper through the
// print program, at every change the store makes, clean and torn, in the layout the program makes
// for till 01 (its work folder the data folder): the next start leaves the offer or order stored
// once or not at all, and a stored one whose document never reached the print program is named
// and its print offered, once, with the very job an uncut run hands over. A stored one whose job
// was handed over is not named again, and a later start says nothing more.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/till.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/customer_document_sale.h"
#include "tests/support/added_violations.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/kill_table.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "tests/support/voucher_records.h"
#include "ui/message_box.h"

namespace app::owed_document_print_testing {

using testing_support::CashSaleRoad;
using testing_support::CutShort;
using testing_support::DataSetBefore;
using testing_support::FolderBytes;
using testing_support::MayChange;
using namespace platform::literals;

// An offer or an order as the cashier stores it, its document printed on paper.
struct StoredKind {
    const char* name;
    const char* tender;
    const char* extension;
    std::string notice;
};

const StoredKind kOffer{"Offer", "TA", ".0BX",
                        "Tarjous 00001 on tallennettu, mutta kassa pysähtyi ennen kuin se ehti "
                        "tulostukseen"_w};
const StoredKind kOrder{"Order", "TI", ".0BT",
                        "Tilaus 00001 on tallennettu, mutta kassa pysähtyi ennen kuin sen "
                        "tilausvahvistus ehti tulostukseen"_w};

void PrintTo(const StoredKind& kind, std::ostream* out) {
    *out << kind.name;
}

// What a start found and did.
struct NextStart {
    std::vector<std::string> told;
    std::size_t companions = 0;
    FolderBytes files;
};

class OwedDocumentPrintAfterKill : public testing::TestWithParam<StoredKind> {
  protected:
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    CashSaleRoad road{*t, *t.folder};

    void SetUp() override {
        t->registry.set("Asiakas", "Tilaukset", "Lasku");
        testing_support::ringUpForInvoiceCustomer(t, program, road);
        ASSERT_EQ(t.driver.focusedName(), "Annettu(0)");
        t->files.closeAll();
        // The till that stores lives in a child; the parent only starts the program again.
        t->instanceLock.reset();
    }

    std::string data() { return t->dataFolder; }

    void store() {
        testing_support::typeTenderWithQuestions(t, GetParam().tender);
        t->files.closeAll();
    }

    // The program started again as the cashier starts it, taking the print it offers.
    NextStart startAgain() {
        NextStart found;
        testing_support::TestTill again(t, "01");
        again.boxes.onShow = [&](const ui::ShownBox& box) {
            found.told.push_back(box.prompt);
            if (box.prompt.find(GetParam().notice) != std::string::npos)
                again.boxes.queueAnswer(ui::kAnswerYes);
        };
        program.startAgainIn(again);
        for (const auto& started : again.launcher.started)
            found.companions += started.program.string().find("DAL03") != std::string::npos ? 1 : 0;
        again->files.closeAll();
        found.files = testing_support::folderBytes(data());
        return found;
    }

    std::size_t notices(const NextStart& next) const {
        std::size_t count = 0;
        for (const std::string& prompt : next.told)
            count += testing_support::occurrences(prompt, GetParam().notice);
        return count;
    }

    // The stored documents of the kind; at most one, and then as an uncut run stores it.
    std::size_t storedDocuments(const FolderBytes& files, const FolderBytes& uncut) const {
        std::size_t count = 0;
        for (const auto& [name, bytes] : files) {
            if (!name.ends_with(GetParam().extension)) continue;
            ++count;
            EXPECT_TRUE(uncut.contains(name) && uncut.at(name) == bytes) << name;
        }
        return count;
    }
};

TEST_P(OwedDocumentPrintAfterKill, TheNextStartOffersAnUnprintedDocumentOnceAndNamesIt) {
    ASSERT_EQ(data(), program.program.path() + "DATASET/");
    const FolderBytes before = testing_support::folderBytes(data());
    const DataSetBefore dataSetBefore(data());
    // The store and the starts after it change the offer's or order's number in the control
    // record, the journal and the till's pointers into it, and no other record.
    const std::vector<MayChange> storeWrites = testing_support::journalRecords(data());
    const testing_support::KilledStates states(data(), [&] { store(); });
    testing_support::restoreFolder(data(), before);
    store();
    ASSERT_EQ(program.launcher.started.size(), 1u);
    const NextStart uncut = startAgain();
    ASSERT_EQ(storedDocuments(uncut.files, uncut.files), 1u);
    ASSERT_EQ(notices(uncut), 0u);
    ASSERT_EQ(uncut.companions, 0u);
    ASSERT_TRUE(uncut.files.contains("DAL03.DAT"));
    const std::string job = uncut.files.at("DAL03.DAT");
    ASSERT_NE(job.find(GetParam().name == std::string("Offer") ? "TARJOUS" : "TILAUSVAHVISTUS"),
              std::string::npos);
    ASSERT_FALSE(uncut.files.contains("DALMO.01J"));

    int owed = 0;
    for (int change = 1; change <= states.changes(); ++change) {
        for (const CutShort how : {CutShort::Killed, CutShort::Torn}) {
            SCOPED_TRACE("stopped at change " + std::to_string(change) +
                         (how == CutShort::Torn ? ", torn" : ""));
            testing_support::restoreFolder(data(), before);
            states.put(change, how);
            const FolderBytes state = states.at(change, how);
            const NextStart next = startAgain();
            EXPECT_EQ(dataSetBefore.wrongAfter(storeWrites), "");
            std::string seen = "told:";
            for (const std::string& prompt : next.told) seen += "\n" + platform::toUtf8(prompt);
            seen += "\nfiles before the start:";
            for (const auto& [name, bytes] : state) seen += " " + name;
            SCOPED_TRACE(seen);
            const std::size_t stored = storedDocuments(next.files, uncut.files);
            ASSERT_LE(stored, 1u);
            EXPECT_FALSE(next.files.contains("DALMO.01J"));
            const std::size_t told = notices(next);
            EXPECT_LE(told, 1u);
            EXPECT_EQ(next.companions, told);
            if (stored == 1) {
                // Handed over before the stop, or now: the very job of an uncut run.
                ASSERT_TRUE(next.files.contains("DAL03.DAT"));
                EXPECT_EQ(next.files.at("DAL03.DAT"), job);
                if (told == 0) {
                    EXPECT_TRUE(state.contains("DAL03.DAT") && state.at("DAL03.DAT") == job);
                }
            } else {
                EXPECT_EQ(told, 0u);
                EXPECT_FALSE(next.files.contains("DAL03.DAT"));
            }
            if (told == 0) continue;
            ++owed;
            EXPECT_TRUE(state.contains("DALMO.01J"));
            // A start after it says nothing more and prints nothing again.
            const NextStart later = startAgain();
            EXPECT_EQ(notices(later), 0u);
            EXPECT_EQ(later.companions, 0u);
            EXPECT_EQ(storedDocuments(later.files, uncut.files), 1u);
            EXPECT_EQ(dataSetBefore.wrongAfter(storeWrites), "");
        }
    }
    EXPECT_GT(owed, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OwedDocumentPrintAfterKill, testing::Values(kOffer, kOrder),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::owed_document_print_testing
