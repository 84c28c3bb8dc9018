// The cash invoice that follows a cash sale on a till whose receipts go to the page printer
// ("Portti" A4), in the layout a fresh installation has (till 01, its work folder the data
// folder), for a customer whose notes name a mail address:
//   - the till stopped at every change the sale makes, clean and torn: the next start leaves the
//     voucher stored once or not at all; a stored voucher's cash invoice is handed to the print
//     program once over the run and the start (the start names the voucher and offers it), its
//     stored document and the sale's mail file byte for byte as an uncut sale leaves them, and
//     nothing is owed after;
//   - the data folder's disk failing for good from any write, flush, truncation, rename or delete
//     of the payment on, room made at the first box: the payment repeated where it was told as
//     not stored, the after-sale option a box names typed, and everything ends as the uncut run;
//   - after-sale options 2 and 3 once nothing is owed: one copy of the cash invoice the sale
//     printed, byte for byte, and nothing else in the data folder written (no mail file the
//     transfer program has sent made again, no invoice text or account lines).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "admin/settings_window.h"
#include "core/journal.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/party_access.h"
#include "invoicing/owed_paid_documents.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/card_tables.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/customer_document_sale.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/record_bytes.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app::owed_paid_documents_testing {

using namespace platform::literals;
using testing_support::CashSaleRoad;
using testing_support::CutShort;
using testing_support::FailingDiskRow;
using testing_support::FolderBytes;

const std::string kDocument = "K01-000001.lku";
const std::string kMailFile = "upload/01000001.0EM";
const std::string kMark = "DALMO.01J";
const std::string kOffer =
    "Tosite 000001 on tallennettu, mutta kassa pysähtyi tai levy ei toiminut ennen kuin sen "
    "käteislasku"_w;
const std::string kOptionThree = "myynnin jatkovalinnalla 3"_w;

// Customer 100 with a mail address in its notes, and its sale of product 1001 rung up on an A4
// till: the focus waits in the paid field.
void ringUpOnA4(testing_support::TestTill& t, testing_support::StartedProgram& program,
                CashSaleRoad& road) {
    t->registry.set("Kuitit", "Portti", "A4");
    program.start();
    road.addCountedProduct();
    {
        core::WriteModeScope bracket(*t);
        const int32_t number = core::findOrCreateKeyRecord(*t, "A100");
        customers::KeyInfoRecord& info = customers::readKeyInfo(*t, number);
        info.infoText = "VIRTANEN OY\r\nKATU 1\r\n00100 HELSINKI";
        info.notesText = "MAILTO:ostot@virtanen.fi";
        customers::writeKeyInfo(*t, number);
        bracket.commit();
    }
    core::switchModule(*t, core::kSaleJob);
    t.driver.pressKey(ui::kKeyUp);
    t.driver.typeText("100\r");
    t.driver.typeText(std::string(CashSaleRoad::kCountedCode) + "\r\r\r");
}

// What the print program was handed at each start: the job in DAL03.DAT.
void recordJobs(testing_support::RecordingLauncher& launcher, const core::Till& till,
                std::vector<std::string>& jobs) {
    launcher.onStart = [&jobs, &till](const testing_support::StartedCompanion& started) {
        if (started.program.string().find("DAL03") != std::string::npos)
            jobs.push_back(testing_support::readBytes(till.workFolder + "DAL03.DAT"));
    };
}

void payCash(testing_support::TestTill& t) {
    testing_support::typeTenderWithQuestions(t, "20");
    t->files.closeAll();
}

// The data folder's files and those of its mail folder.
FolderBytes filesOf(const std::string& folder) {
    FolderBytes files = testing_support::folderBytes(folder, true);
    std::erase_if(
        files, [](const auto& file) { return file.first == "DALMO.UND" && file.second.empty(); });
    return files;
}

// What a start found and did.
struct NextStart {
    std::vector<std::string> told;
    std::vector<std::string> jobs;
    std::size_t storedVouchers = 0;
    FolderBytes files;
};

class OwedPaidDocumentsAfterKill : public testing::Test {
  protected:
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    CashSaleRoad road{*t, *t.folder};

    void SetUp() override {
        ringUpOnA4(t, program, road);
        ASSERT_EQ(t.driver.focusedName(), "Annettu(0)");
        t->files.closeAll();
        // The till that pays lives in a child; the parent only starts the program again.
        t->instanceLock.reset();
    }

    std::string data() { return t->dataFolder; }

    // The program started again as the cashier starts it, who takes what it offers (`offer`).
    NextStart startAgain(const std::string& offer = kOffer) {
        NextStart found;
        testing_support::TestTill again(t, "01");
        again.boxes.onShow = [&](const ui::ShownBox& box) {
            found.told.push_back(box.prompt);
            if (box.prompt.find(offer) != std::string::npos)
                again.boxes.queueAnswer(ui::kAnswerYes);
        };
        recordJobs(again.launcher, *again, found.jobs);
        program.startAgainIn(again);
        for (const core::LogRecord& record : testing_support::recordsOf<core::LogRecord>(
                 testing_support::readBytes(data() + "DALMO.004"))) {
            if (record.recordType.str() == "A" && record.voucherNumber.str() == "000001")
                ++found.storedVouchers;
        }
        again->files.closeAll();
        found.files = filesOf(data());
        return found;
    }
};

std::size_t offers(const NextStart& next) {
    std::size_t count = 0;
    for (const std::string& prompt : next.told) count += prompt.find(kOffer) != std::string::npos;
    return count;
}

// The stored document and the mail file as the uncut sale leaves them, or neither; no mark.
void expectOnceOrNone(const NextStart& next, const NextStart& uncut, bool stored) {
    for (const std::string& name : {kDocument, kMailFile}) {
        SCOPED_TRACE(name);
        if (stored) {
            ASSERT_TRUE(next.files.contains(name));
            EXPECT_EQ(next.files.at(name), uncut.files.at(name));
        } else {
            EXPECT_FALSE(next.files.contains(name));
        }
    }
    EXPECT_FALSE(next.files.contains(kMark));
}

TEST_F(OwedPaidDocumentsAfterKill, TheNextStartHandsOverAnOwedCashInvoiceOnceAndNamesIt) {
    ASSERT_EQ(data(), program.program.path() + "DATASET/");
    const FolderBytes before = testing_support::folderBytes(data(), true);
    const testing_support::KilledStates states(
        data(), [&] { payCash(t); }, true);
    testing_support::restoreFolder(data(), before, true);
    std::vector<std::string> jobs;
    recordJobs(program.launcher, *t, jobs);
    payCash(t);
    ASSERT_EQ(jobs.size(), 1u);
    const std::string job = jobs.front();
    EXPECT_NE(job.find("KÄTEISLASKU"_w), std::string::npos);
    const NextStart uncut = startAgain();
    ASSERT_EQ(uncut.storedVouchers, 1u);
    EXPECT_EQ(offers(uncut), 0u);
    EXPECT_TRUE(uncut.jobs.empty());
    expectOnceOrNone(uncut, uncut, true);
    EXPECT_EQ(uncut.files.at(kDocument), job);
    EXPECT_NE(uncut.files.at(kMailFile).find("ostot@virtanen.fi"), std::string::npos);

    int owed = 0;
    for (int change = 1; change <= states.changes(); ++change) {
        for (const CutShort how : {CutShort::Killed, CutShort::Torn}) {
            SCOPED_TRACE("stopped at change " + std::to_string(change) +
                         (how == CutShort::Torn ? ", torn" : ""));
            testing_support::restoreFolder(data(), before, true);
            states.put(change, how);
            const bool markStood = states.at(change, how).contains(kMark);
            const NextStart next = startAgain();
            ASSERT_LE(next.storedVouchers, 1u);
            const bool stored = next.storedVouchers == 1;
            expectOnceOrNone(next, uncut, stored);
            // Offered once and handed over once, exactly the uncut sale's document.
            EXPECT_LE(offers(next), 1u);
            EXPECT_EQ(next.jobs.size(), offers(next));
            for (const std::string& handed : next.jobs) EXPECT_EQ(handed, job);
            if (offers(next) == 0) continue;
            ++owed;
            EXPECT_TRUE(stored);
            EXPECT_TRUE(markStood);
            // A start after it says nothing more and hands nothing again.
            const NextStart later = startAgain();
            EXPECT_EQ(offers(later), 0u);
            EXPECT_TRUE(later.jobs.empty());
            expectOnceOrNone(later, uncut, true);
        }
    }
    EXPECT_GT(owed, 0);
}

// What another till or a person left at the mark's name, under the heading of paid documents,
// moves no money: a mark whose total disagrees with its document's, one numbered for another
// till, one cut short. It is set aside and named; nothing is stored or handed to the print
// program, and the name is free again.
TEST_F(OwedPaidDocumentsAfterKill, AMarkNotOfTheTillsOwnIsSetAsideAndPrintsNothing) {
    const std::string path = data() + kMark;
    const FolderBytes before = testing_support::folderBytes(data(), true);
    std::vector<std::string> jobs;
    recordJobs(program.launcher, *t, jobs);
    payCash(t);
    ASSERT_EQ(jobs.size(), 1u);
    // The job of voucher 000001 as the uncut sale handed it, with its total of 10.00.
    const invoicing::OwedPaidDocuments sound{
        "000001",
        "",
        {{invoicing::InvoiceDocumentKind::CashInvoice, false, platform::Currency::fromRaw(100'000),
          jobs.front()}}};
    ASSERT_TRUE(
        invoicing::decodeOwedPaidDocuments(invoicing::encodeOwedPaidDocuments(sound), "01"));
    const auto with = [&sound](const std::function<void(invoicing::OwedPaidDocuments&)>& change) {
        invoicing::OwedPaidDocuments owed = sound;
        change(owed);
        return invoicing::encodeOwedPaidDocuments(owed);
    };
    const std::vector<std::pair<const char*, std::string>> planted = {
        {"a total its document does not carry",
         with([](auto& o) { o.documents[0].total = platform::Currency::fromRaw(1'000'000); })},
        {"another voucher than its document's", with([](auto& o) { o.voucher = "000002"; })},
        {"a cut mark", with([](auto&) {}).substr(0, 200)},
    };
    for (const auto& [name, bytes] : planted) {
        SCOPED_TRACE(name);
        testing_support::restoreFolder(data(), before, true);
        testing_support::writeBytes(path, bytes);
        const NextStart next = startAgain();
        bool named = false;
        for (const std::string& told : next.told) {
            EXPECT_EQ(told.find(kOffer), std::string::npos);
            named = named || told.find(path + ".VIALLINEN") != std::string::npos;
        }
        EXPECT_TRUE(named);
        EXPECT_TRUE(next.jobs.empty());
        EXPECT_FALSE(next.files.contains(kDocument));
        EXPECT_FALSE(next.files.contains(kMark));
        std::filesystem::remove_all(path + ".VIALLINEN");
    }
}

// A cash invoice whose print program started, or did not, and whose mark could not go (another
// program held it), the cashier giving up: the next start names that cause, as an invoice's
// start does, offers a copy of the stored document once and hands over exactly it.
struct LeftMark {
    const char* name;
    bool printStarts;
    std::string words;
};

class OwedPaidDocumentCause : public OwedPaidDocumentsAfterKill,
                              public testing::WithParamInterface<LeftMark> {};

TEST_P(OwedPaidDocumentCause, TheNextStartNamesWhyTheCashInvoiceWasLeft) {
    std::vector<std::string> jobs;
    recordJobs(program.launcher, *t, jobs);
    program.launcher.companionsStart = GetParam().printStarts;
    bool refused = false;
    t.boxes.onShow = [&](const ui::ShownBox& box) {
        if (box.prompt.find("tulostusmerkintää "_w + data() + kMark) == std::string::npos) return;
        refused = true;
        t.boxes.queueAnswer(ui::kAnswerCancel);
    };
    {
        const testing_support::RefusedDelete held(kMark);
        payCash(t);
    }
    ASSERT_TRUE(refused);
    EXPECT_EQ(jobs.size(), GetParam().printStarts ? 1u : 0u);
    program.launcher.companionsStart = true;
    const std::string offer =
        "Tosite 000001 on tallennettu"_w + GetParam().words +
        ".\r\nÄlä tee myyntiä uudelleen. Tulostetaanko käteislaskusta kopio? Tulosta se vain, "
        "jos käteislasku puuttuu."_w;
    const NextStart next = startAgain(offer);
    EXPECT_EQ(std::ranges::count(next.told, offer), 1);
    EXPECT_EQ(next.storedVouchers, 1u);
    ASSERT_EQ(next.jobs.size(), 1u);
    EXPECT_EQ(next.jobs.front(), next.files.at(kDocument));
    if (!jobs.empty()) {
        EXPECT_EQ(next.jobs.front(), jobs.front());
    }
    EXPECT_FALSE(next.files.contains(kMark));
    const NextStart later = startAgain(offer);
    EXPECT_TRUE(later.told.empty());
    EXPECT_TRUE(later.jobs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, OwedPaidDocumentCause,
    testing::Values(LeftMark{"HandedOver", true,
                             ", ja sen käteislasku annettiin tulostukseen, mutta sen "
                             "tulostusmerkintää ei voitu poistaa, joten ei tiedetä, tulostuiko "
                             "se"_w},
                    LeftMark{"NotPrinted", false,
                             ", mutta sen käteislasku ei tulostunut: tulostusohjelma ei ottanut "
                             "sitä tai levy ei toiminut, kuten silloin kerrottiin"_w}),
    [](const auto& info) { return std::string(info.param.name); });

// An A4 cash sale as a failing-disk row: the fault from `call` of the paying Enter on (none
// without one), room made at the first box; paid again when told as not stored, the option a
// box names typed with the cause mended, and the next sale begun.
FailingDiskRow payWithFailingDisk(std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    CashSaleRoad road{*t, *t.folder};
    ringUpOnA4(t, program, road);
    FailingDiskRow row;
    recordJobs(program.launcher, *t, row.shown);
    row.armAt(t, call, error, t->dataFolder);
    testing_support::typeTenderWithQuestions(t, "20");
    row.end();
    if (t->sale.saleLineCount != 0) {
        row.expectToldTruly(false, "Tositetta ei tallennettu"_w, t->dataFolder);
        EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");
        testing_support::typeTenderWithQuestions(t, "20");
    }
    EXPECT_EQ(t->sale.saleLineCount, 0);
    bool advised = false;
    for (const ui::ShownBox& box : row.told)
        advised = advised || box.prompt.find(kOptionThree) != std::string::npos;
    EXPECT_EQ(t.driver.focusedName(), "mop(0)");
    if (advised) {
        sale::saleWindow(*t).mop[3].setFocus();
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(t.driver.focusedName(), "mop(0)");
    }
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
    // The till's next change finishes what a box said the disk did not confirm.
    core::WriteModeScope next(*t);
    next.commit();
    row.printed = row.shown.size();
    t->files.closeAll();
    row.files = filesOf(t->dataFolder);
    return row;
}

class OwedPaidDocumentsFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(OwedPaidDocumentsFailingDisk, TheCashInvoicePrintsOnceAndTheMailFileIsWrittenOnce) {
    const FailingDiskRow uncut = payWithFailingDisk(std::nullopt, 0);
    ASSERT_EQ(uncut.shown.size(), 1u);
    EXPECT_NE(uncut.shown.front().find("KÄTEISLASKU"_w), std::string::npos);
    ASSERT_TRUE(uncut.files.contains(kMailFile));
    bool paidAgain = false;
    bool optionTaken = false;
    testing_support::runFailingDiskTable([&](std::optional<int> call) {
        FailingDiskRow row = payWithFailingDisk(call, GetParam().error);
        for (const ui::ShownBox& box : row.told) {
            paidAgain =
                paidAgain || box.prompt.find("Tositetta ei tallennettu"_w) != std::string::npos;
            optionTaken = optionTaken || box.prompt.find(kOptionThree) != std::string::npos;
        }
        return row;
    });
    // Some rows stored nothing and were paid again; some stored the sale and left its cash
    // invoice to the option the box named.
    EXPECT_TRUE(paidAgain);
    EXPECT_TRUE(optionTaken);
}

INSTANTIATE_TEST_SUITE_P(Errors, OwedPaidDocumentsFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// An after-sale option typed once the sale's A4 documents printed: the sale paid in cash (its
// cash invoice) or by a swiped bank card (its card payment document, then its cash invoice), and
// which of the sale's jobs the option prints again, in order.
struct CopyOption {
    int option;
    const char* name;
    bool card;
    std::vector<std::size_t> copies;
};

class PaidDocumentCopy : public testing::TestWithParam<CopyOption> {};

TEST_P(PaidDocumentCopy, PrintsTheSalesOwnDocumentsAndWritesNothingElse) {
    const CopyOption& param = GetParam();
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    CashSaleRoad road{*t, *t.folder};
    ringUpOnA4(t, program, road);
    std::vector<std::string> jobs;
    recordJobs(program.launcher, *t, jobs);
    if (param.card) {
        testing_support::setUpCardTables(t);
        testing_support::typeTenderWithQuestions(
            t, testing_support::swipedTrack(testing_support::kBankCard));
        t->files.closeAll();
    } else {
        payCash(t);
    }
    ASSERT_EQ(jobs.size(), param.card ? 2u : 1u);
    if (param.card) {
        EXPECT_NE(jobs[0].find("KORTTIMAKSU"), std::string::npos);
    }
    EXPECT_NE(jobs.back().find("KÄTEISLASKU"_w), std::string::npos);
    const std::vector<std::string> sale = jobs;
    FolderBytes before = filesOf(t->dataFolder);
    ASSERT_TRUE(before.contains(kMailFile));
    ASSERT_FALSE(before.contains(kMark));
    // The transfer program has sent the sale's mail file: a copy must not make it again.
    std::filesystem::remove(t->dataFolder + kMailFile);
    before.erase(kMailFile);

    sale::saleWindow(*t).mop[param.option].setFocus();
    t.driver.pressKey(ui::kKeyReturn);
    t->files.closeAll();
    EXPECT_EQ(t.driver.focusedName(), "mop(0)");
    std::vector<std::string> copies;
    for (const std::size_t job : param.copies) copies.push_back(sale[job]);
    EXPECT_EQ(std::vector<std::string>(jobs.begin() + static_cast<long>(sale.size()), jobs.end()),
              copies);
    EXPECT_EQ(filesOf(t->dataFolder), before);
}

INSTANTIATE_TEST_SUITE_P(Options, PaidDocumentCopy,
                         testing::Values(CopyOption{2, "ReceiptCopyWithInvoice", false, {0}},
                                         CopyOption{3, "CashInvoice", false, {0}},
                                         CopyOption{2, "CardReceiptCopyWithInvoice", true, {0, 1}},
                                         CopyOption{3, "CardSalesCashInvoice", true, {1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sale whose A4 document was not allowed (the till's transactions not printed) composed none:
// the options print no document built afresh from the window, say so, and write nothing, not the
// sale's mail file, its invoice text or account lines, a second press no more than the first.
class NoPaidDocumentToCopy : public testing::TestWithParam<CopyOption> {};

TEST_P(NoPaidDocumentToCopy, IsToldAndNothingIsBuiltOrWritten) {
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    CashSaleRoad road{*t, *t.folder};
    ringUpOnA4(t, program, road);
    t.app.form<admin::SettingsWindow>(*t).Chk[0].setValue(ui::kUnchecked);
    std::vector<std::string> jobs;
    recordJobs(program.launcher, *t, jobs);
    payCash(t);
    ASSERT_TRUE(jobs.empty());
    const FolderBytes before = filesOf(t->dataFolder);
    ASSERT_FALSE(before.contains(kMailFile));
    t.boxes.clear();

    for (int press = 0; press < 2; ++press) {
        sale::saleWindow(*t).mop[GetParam().option].setFocus();
        t.driver.pressKey(ui::kKeyReturn);
        t->files.closeAll();
        EXPECT_EQ(t.driver.focusedName(), "mop(0)");
    }
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(filesOf(t->dataFolder), before);
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    for (const ui::ShownBox& box : t.boxes.shown()) {
        EXPECT_EQ(box.prompt,
                  "Myynnille ei tehty A4-asiakirjaa sen tallennuksen yhteydessä, joten siitä ei "
                  "ole kopiota tulostettavaksi. Asiakirjaa ei tehdä jälkikäteen: se kirjoittaisi "
                  "myynnin sähköpostitiedoston ja kirjaukset uudelleen."_w);
    }
}

INSTANTIATE_TEST_SUITE_P(Options, NoPaidDocumentToCopy,
                         testing::Values(CopyOption{2, "ReceiptCopyWithInvoice", false, {}},
                                         CopyOption{3, "CashInvoice", false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::owed_paid_documents_testing
