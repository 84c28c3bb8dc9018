// A till stopped while it stores a sale on invoice, at every change the sale makes, clean and
// torn, in the layout the program makes for till 01 (its work folder the data folder): the next
// start leaves the voucher stored once or not at all, and a stored voucher's invoice made once,
// byte for byte as an uncut sale makes it, with its sales-ledger pair once. A start that finds the
// invoice owed (the till stopped between the voucher's commit and the invoice's) makes it, hands
// it to the print program and names the voucher and the invoice, once. A mark not of the till's
// own layout is set aside and named, and nothing is stored or posted from it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/journal.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "core/till.h"
#include "invoicing/owed_invoice.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/customer_document_sale.h"
#include "tests/support/added_violations.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/kill_table.h"
#include "tests/support/record_bytes.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "tests/support/voucher_records.h"
#include "ui/message_box.h"

namespace app::owed_invoice_testing {

using testing_support::CashSaleRoad;
using testing_support::CutShort;
using testing_support::DataSetBefore;
using testing_support::FolderBytes;
using testing_support::MayChange;
using namespace platform::literals;

const std::string kNotice = "Tosite 000001 oli tallennettu, mutta sen lasku 00001"_w;
const std::string kCopyOffer = "Tositteen 000001 lasku 00001 on tallennettu"_w;
// Why the copy is offered, as the mark says: the till stopped, or the copy offered did not print.
const std::string kStopped = ", mutta kassa pysähtyi ennen kuin lasku ehti tulostukseen"_w;
const std::string kNotPrinted = ", mutta lasku ei tulostunut: tulostusohjelma ei ottanut sitä"_w;

// What a start found and did.
struct NextStart {
    std::vector<std::string> told;
    std::size_t companions = 0;
    std::size_t storedVouchers = 0;
    FolderBytes files;
};

class OwedInvoiceAfterKill : public testing::Test {
  protected:
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    CashSaleRoad road{*t, *t.folder};

    void SetUp() override {
        t->registry.set("Asiakas", "Reskontra", "MYYNTI.DAT");
        t->registry.set("Tilit", "UlkLasDeb", "1700");
        t->registry.set("Tilit", "UlkLasKre", "3000");
        testing_support::ringUpForInvoiceCustomer(t, program, road);
        ASSERT_EQ(t.driver.focusedName(), "Annettu(0)");
        t->files.closeAll();
        // The till that pays lives in a child; the parent only starts the program again.
        t->instanceLock.reset();
    }

    std::string data() { return t->dataFolder; }

    // What the sale on invoice and the starts after it may change of the data set: the
    // voucher's records (the counted product's stock, the invoice customer's key), and the mark
    // of the owed invoice.
    std::vector<MayChange> saleRecords() {
        return testing_support::voucherRecords(
            data(), {.products = {2}, .customerKey = 10, .customerKeyPlace = 3},
            {MayChange::whole("DALMO.01J")});
    }

    void payOnInvoice() {
        testing_support::typeTenderWithQuestions(t, "LA");
        t->files.closeAll();
    }

    // The program started again as the cashier starts it; with `companionsStart` false the print
    // program will not start.
    NextStart startAgain(bool companionsStart = true) {
        NextStart found;
        testing_support::TestTill again(t, "01");
        again.launcher.companionsStart = companionsStart;
        // The cashier takes the copy of an invoice that never reached the print program.
        again.boxes.onShow = [&](const ui::ShownBox& box) {
            found.told.push_back(box.prompt);
            if (box.prompt.find(kCopyOffer) != std::string::npos)
                again.boxes.queueAnswer(ui::kAnswerYes);
        };
        program.startAgainIn(again);
        for (const auto& started : again.launcher.started)
            found.companions += started.program.string().find("DAL03") != std::string::npos ? 1 : 0;
        for (const core::LogRecord& record : testing_support::recordsOf<core::LogRecord>(
                 testing_support::readBytes(data() + "DALMO.004"))) {
            if (record.recordType.str() == "A" && record.voucherNumber.str() == "000001")
                ++found.storedVouchers;
        }
        again->files.closeAll();
        found.files = testing_support::folderBytes(data());
        return found;
    }
};

// The boxes that name voucher 000001's invoice as finished or offer its copy.
std::size_t notices(const std::vector<std::string>& told) {
    std::size_t count = 0;
    for (const std::string& prompt : told) {
        count += prompt.find(kNotice) != std::string::npos;
        count += prompt.find(kCopyOffer) != std::string::npos;
    }
    return count;
}
std::size_t notices(const NextStart& next) {
    return notices(next.told);
}

// The files a stored voucher's invoice makes, as they are after a start, or none of them.
void expectInvoiceOnceOrNone(const NextStart& next, const NextStart& uncut, bool stored) {
    for (const char* name : {"00001.lku", "MYYNTI.DAT", "DAL03.DAT"}) {
        SCOPED_TRACE(name);
        if (stored) {
            ASSERT_TRUE(next.files.contains(name));
            EXPECT_EQ(next.files.at(name), uncut.files.at(name));
        } else {
            EXPECT_FALSE(next.files.contains(name));
        }
    }
    std::size_t invoices = 0;
    for (const auto& [name, bytes] : next.files) invoices += name.ends_with(".lku") ? 1 : 0;
    EXPECT_EQ(invoices, stored ? 1u : 0u);
    EXPECT_FALSE(next.files.contains("DALMO.01J"));
}

TEST_F(OwedInvoiceAfterKill, TheNextStartMakesAnOwedInvoiceOnceAndNamesIt) {
    ASSERT_EQ(data(), program.program.path() + "DATASET/");
    const FolderBytes before = testing_support::folderBytes(data());
    const DataSetBefore dataSetBefore(data());
    const std::vector<MayChange> sale = saleRecords();
    const testing_support::KilledStates states(data(), [&] { payOnInvoice(); });
    testing_support::restoreFolder(data(), before);
    payOnInvoice();
    const NextStart uncut = startAgain();
    ASSERT_EQ(uncut.storedVouchers, 1u);
    ASSERT_EQ(notices(uncut), 0u);
    ASSERT_EQ(uncut.companions, 0u);
    expectInvoiceOnceOrNone(uncut, uncut, true);
    const std::string ledger = uncut.files.at("MYYNTI.DAT");
    EXPECT_EQ(testing_support::occurrences(ledger, "1700"), 1u);
    EXPECT_EQ(testing_support::occurrences(ledger, "3000"), 1u);

    int owed = 0;
    int copies = 0;
    for (int change = 1; change <= states.changes(); ++change) {
        for (const CutShort how : {CutShort::Killed, CutShort::Torn}) {
            SCOPED_TRACE("stopped at change " + std::to_string(change) +
                         (how == CutShort::Torn ? ", torn" : ""));
            testing_support::restoreFolder(data(), before);
            states.put(change, how);
            const bool markStood = states.at(change, how).contains("DALMO.01J");
            const NextStart next = startAgain();
            EXPECT_EQ(dataSetBefore.wrongAfter(sale), "");
            ASSERT_LE(next.storedVouchers, 1u);
            const bool stored = next.storedVouchers == 1;
            expectInvoiceOnceOrNone(next, uncut, stored);
            // Told and handed over once, exactly when the start made it.
            const std::size_t told = notices(next);
            EXPECT_LE(told, 1u);
            EXPECT_EQ(next.companions, told);
            if (told == 0) continue;
            ++owed;
            for (const std::string& prompt : next.told)
                copies += prompt.find(kCopyOffer) != std::string::npos ? 1 : 0;
            EXPECT_TRUE(stored);
            EXPECT_TRUE(markStood);
            // A start after it says nothing more and makes nothing again.
            const NextStart later = startAgain();
            EXPECT_EQ(dataSetBefore.wrongAfter(sale), "");
            EXPECT_EQ(notices(later), 0u);
            EXPECT_EQ(later.companions, 0u);
            expectInvoiceOnceOrNone(later, uncut, true);
        }
    }
    // Some stops left the invoice to make, and some left it stored and never handed over.
    EXPECT_GT(owed, copies);
    EXPECT_GT(copies, 0);
}

// The next sale on invoice of a till that finds an invoice owed (another run stopped between the
// two commits) makes that invoice first and names it, then its own: each invoice once, under its
// own number, with its own pair in the sales ledger.
TEST_F(OwedInvoiceAfterKill, TheNextSaleOnInvoiceMakesTheOwedInvoiceFirst) {
    const FolderBytes before = testing_support::folderBytes(data());
    const DataSetBefore dataSetBefore(data());
    const std::vector<MayChange> sales = saleRecords();
    const testing_support::KilledStates states(data(), [&] { payOnInvoice(); });
    // The first change the voucher stands committed at with its invoice unmade: its mark there,
    // and the rollback journal emptied.
    int between = 1;
    while (between <= states.changes()) {
        const FolderBytes state = states.at(between, CutShort::Killed);
        if (state.contains("DALMO.01J") && !state.contains("00001.lku") &&
            state.at("DALMO.01J").starts_with("LASKU\r\n") &&
            (!state.contains("DALMO.UND") || state.at("DALMO.UND").empty()))
            break;
        ++between;
    }
    ASSERT_LE(between, states.changes());
    testing_support::restoreFolder(data(), before);
    states.put(between, CutShort::Killed);
    std::vector<std::string> told;
    t.boxes.onShow = [&](const ui::ShownBox& box) { told.push_back(box.prompt); };
    payOnInvoice();
    EXPECT_EQ(t->sale.saleLineCount, 0);
    EXPECT_EQ(notices(told), 1u);
    std::size_t companions = 0;
    for (const auto& started : program.launcher.started)
        companions += started.program.string().find("DAL03") != std::string::npos ? 1 : 0;
    EXPECT_EQ(companions, 2u);
    EXPECT_EQ(dataSetBefore.wrongAfter(sales), "");
    const FolderBytes files = testing_support::folderBytes(data());
    EXPECT_TRUE(files.contains("00001.lku"));
    EXPECT_TRUE(files.contains("00002.lku"));
    EXPECT_FALSE(files.contains("DALMO.01J"));
    ASSERT_TRUE(files.contains("MYYNTI.DAT"));
    const std::string& ledger = files.at("MYYNTI.DAT");
    EXPECT_EQ(testing_support::occurrences(ledger, "0000000001 "), 2u);
    EXPECT_EQ(testing_support::occurrences(ledger, "0000000002 "), 2u);
    EXPECT_EQ(testing_support::occurrences(ledger, "1700 "), 2u);
}

// A start that finds the invoice stored and never handed over offers its copy; a copy the print
// program did not take is told as such and asked for again at the next start, which prints
// exactly the stored invoice once; the start after that asks nothing.
TEST_F(OwedInvoiceAfterKill, ACopyThatDidNotPrintAtTheStartIsAskedForAgain) {
    const FolderBytes before = testing_support::folderBytes(data());
    const DataSetBefore dataSetBefore(data());
    const std::vector<MayChange> sale = saleRecords();
    const testing_support::KilledStates states(data(), [&] { payOnInvoice(); });
    int stored = 1;
    while (stored <= states.changes()) {
        const FolderBytes state = states.at(stored, CutShort::Killed);
        // The invoice's store committed (the rollback journal emptied), its hand-over not begun.
        if (state.contains("DALMO.01J") && state.contains("00001.lku") &&
            state.at("DALMO.01J").starts_with("LASKU TALLENNETTU\r\n") &&
            (!state.contains("DALMO.UND") || state.at("DALMO.UND").empty()))
            break;
        ++stored;
    }
    ASSERT_LE(stored, states.changes());
    testing_support::restoreFolder(data(), before);
    states.put(stored, CutShort::Killed);

    // The cause each start's offer gives: the till stopped, then the copy offered did not print.
    const auto offeredFor = [](const NextStart& next, const std::string& cause) {
        for (const std::string& prompt : next.told) {
            if (prompt.starts_with(kCopyOffer)) return prompt.find(cause) == kCopyOffer.size();
        }
        return false;
    };
    const NextStart refused = startAgain(false);
    EXPECT_EQ(notices(refused), 1u);
    EXPECT_TRUE(offeredFor(refused, kStopped));
    bool toldAgain = false;
    for (const std::string& prompt : refused.told) {
        toldAgain =
            toldAgain || (prompt.find("kopiota tulostettu") != std::string::npos &&
                          prompt.find("Kassa kysyy kopiota uudelleen") != std::string::npos);
    }
    EXPECT_TRUE(toldAgain);
    EXPECT_TRUE(refused.files.contains("DALMO.01J"));

    const NextStart printed = startAgain();
    EXPECT_EQ(notices(printed), 1u);
    EXPECT_TRUE(offeredFor(printed, kNotPrinted));
    EXPECT_EQ(printed.companions, 1u);
    ASSERT_TRUE(printed.files.contains("DAL03.DAT"));
    EXPECT_EQ(printed.files.at("DAL03.DAT"), printed.files.at("00001.lku"));
    EXPECT_FALSE(printed.files.contains("DALMO.01J"));

    const NextStart later = startAgain();
    EXPECT_EQ(notices(later), 0u);
    EXPECT_EQ(later.companions, 0u);
    EXPECT_EQ(dataSetBefore.wrongAfter(sale), "");
}

// A sound mark of voucher 000001's invoice, as a planted file would copy it.
invoicing::OwedInvoice soundMark() {
    invoicing::OwedInvoice owed;
    owed.voucher = "000001";
    owed.invoiceNumber = 1;
    owed.date = 45000;
    owed.paymentCode = 6;
    owed.hasGoodsLines = true;
    owed.invoiceText = "000001 15.03.2023\r\n" + std::string(96, ' ') + "24\r\n";
    return owed;
}

// What another till or a person left at the mark's name in the shared folder moves no money: a
// file not of the mark's layout, a value outside its domain, a link to a mark elsewhere, a
// folder. It is set aside and named; no invoice is stored, posted or printed, and the name is
// free again.
TEST_F(OwedInvoiceAfterKill, AMarkNotOfTheTillsOwnIsSetAsideAndMovesNoMoney) {
    const std::string path = data() + "DALMO.01J";
    const auto with = [](const std::function<void(invoicing::OwedInvoice&)>& change) {
        invoicing::OwedInvoice owed = soundMark();
        change(owed);
        return invoicing::encodeOwedInvoice(owed);
    };
    ASSERT_TRUE(invoicing::decodeOwedInvoice(with([](auto&) {})));
    testing_support::writeBytes(t.folder->file("elsewhere"), with([](auto&) {}));
    const auto plantBytes = [&](const std::string& bytes) {
        return [&, bytes] { testing_support::writeBytes(path, bytes); };
    };
    const std::vector<std::pair<const char*, std::function<void()>>> planted = {
        {"another layout", plantBytes("LASKU\r\ntosite=1\r\n")},
        {"a cut mark", plantBytes(with([](auto&) {}).substr(0, 60))},
        {"voucher 000000", plantBytes(with([](auto& o) { o.voucher = "000000"; }))},
        {"a cash invoice",
         plantBytes(with([](auto& o) { o.kind = invoicing::InvoiceDocumentKind::CashInvoice; }))},
        {"invoice number 0", plantBytes(with([](auto& o) { o.invoiceNumber = 0; }))},
        {"invoice number past the series",
         plantBytes(with([](auto& o) { o.invoiceNumber = 100000; }))},
        {"no date", plantBytes(with([](auto& o) { o.date = std::nan(""); }))},
        {"a date past the calendar", plantBytes(with([](auto& o) { o.date = 1e9; }))},
        {"paid on account", plantBytes(with([](auto& o) { o.paymentCode = 3; }))},
        {"an offer of the invoice's code",
         plantBytes(with([](auto& o) { o.kind = invoicing::InvoiceDocumentKind::Offer; }))},
        {"an offer marked stored", plantBytes(with([](auto& o) {
             o.kind = invoicing::InvoiceDocumentKind::Offer;
             o.paymentCode = 89;
             o.stored = true;
         }))},
        {"no invoice text", plantBytes(with([](auto& o) { o.invoiceText.clear(); }))},
        {"no customer", plantBytes(with([](auto& o) { o.invoiceText = "ABC\r\n"; }))},
        {"a line too wide",
         plantBytes(with([](auto& o) { o.invoiceText += std::string(99, '9') + "\r\n"; }))},
        {"a link", [&] { std::filesystem::create_symlink(t.folder->file("elsewhere"), path); }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
    };
    for (const auto& [name, plant] : planted) {
        SCOPED_TRACE(name);
        plant();
        const NextStart next = startAgain();
        bool named = false;
        for (const std::string& told : next.told) {
            EXPECT_EQ(told.find(kNotice), std::string::npos);
            named = named || told.find(path + ".VIALLINEN") != std::string::npos;
        }
        EXPECT_TRUE(named);
        EXPECT_EQ(next.companions, 0u);
        EXPECT_EQ(next.storedVouchers, 0u);
        expectInvoiceOnceOrNone(next, next, false);
        std::filesystem::remove_all(path + ".VIALLINEN");
    }
}

// What a start decides of a mark must be what the journal and the data files prove, since anyone
// who can write the shared folder can leave a mark of the till's own layout with a sound checksum:
// a mark naming a voucher this till never stored, one whose lines are not the voucher's, one of a
// voucher another till stored, and one put back after its invoice was made. Each is set aside and
// named; the start stores, posts and prints exactly what the same start without it does.
TEST_F(OwedInvoiceAfterKill, AMarkTheJournalDoesNotBearOutMovesNoMoney) {
    const FolderBytes before = testing_support::folderBytes(data());
    const testing_support::KilledStates states(data(), [&] { payOnInvoice(); });
    // The state a stop between the voucher's commit and the invoice's leaves: a sound, owed mark.
    FolderBytes between;
    for (int change = 1; change <= states.changes(); ++change) {
        const FolderBytes state = states.at(change, CutShort::Killed);
        if (state.contains("DALMO.01J") && !state.contains("00001.lku") &&
            state.at("DALMO.01J").starts_with("LASKU\r\n") &&
            (!state.contains("DALMO.UND") || state.at("DALMO.UND").empty())) {
            between = state;
            break;
        }
    }
    ASSERT_FALSE(between.empty());
    const std::string owedBytes = between.at("DALMO.01J");
    const invoicing::OwedInvoice owed = invoicing::decodeOwedInvoice(owedBytes).value();
    const auto markWith = [&](const std::function<void(invoicing::OwedInvoice&)>& change) {
        invoicing::OwedInvoice planted = owed;
        change(planted);
        return invoicing::encodeOwedInvoice(planted);
    };
    // The voucher's closing record rewritten as another till's.
    const auto storedByTill02 = [](std::string journal) {
        for (std::size_t at = 0; at + 104 <= journal.size(); at += 104) {
            // The till's id follows the type, voucher, line, time and store: bytes 21 and 22.
            if (journal.compare(at, 7, "A000001") == 0) journal.replace(at + 20, 2, "02");
        }
        return journal;
    };

    payOnInvoice();
    const NextStart uncut = startAgain();
    ASSERT_TRUE(uncut.files.contains("00001.lku"));

    struct Case {
        const char* label;
        FolderBytes state;  // the folder without the mark, as the untouched start finds it
        const char* name;   // the mark's name
        std::string mark;
    };
    FolderBytes withoutMark = between;
    withoutMark.erase("DALMO.01J");
    FolderBytes ofTill02 = withoutMark;
    ofTill02.at("DALMO.004") = storedByTill02(ofTill02.at("DALMO.004"));
    FolderBytes afterUse = uncut.files;
    const std::string line = owed.invoiceText.substr(owed.invoiceText.find("\r\n") + 2);
    const std::vector<Case> cases = {
        {"a voucher never stored", withoutMark, "DALMO.01J",
         markWith([](auto& o) { o.voucher = "004711"; })},
        {"planted lines", withoutMark, "DALMO.01J",
         markWith([&](auto& o) { o.invoiceText += line + line; })},
        {"another till's voucher", ofTill02, "DALMO.01J", owedBytes},
        {"put back after its invoice was made", afterUse, "DALMO.01J", owedBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::restoreFolder(data(), c.state);
        const NextStart untouched = startAgain();
        testing_support::restoreFolder(data(), c.state);
        testing_support::writeBytes(data() + c.name, c.mark);
        const NextStart next = startAgain();
        const std::string aside = data() + c.name + ".VIALLINEN";
        bool named = false;
        for (const std::string& told : next.told) {
            EXPECT_EQ(told.find(kNotice), std::string::npos);
            EXPECT_EQ(told.find(" on tallennettu, mutta kassa"), std::string::npos);
            named = named || told.find(aside) != std::string::npos;
        }
        EXPECT_TRUE(named);
        ASSERT_TRUE(next.files.contains(std::string(c.name) + ".VIALLINEN"));
        EXPECT_EQ(next.files.at(std::string(c.name) + ".VIALLINEN"), c.mark);
        EXPECT_EQ(next.companions, untouched.companions);
        EXPECT_EQ(next.storedVouchers, untouched.storedVouchers);
        // Every document, ledger and print job as the untouched start left them.
        for (const auto& [name, bytes] : untouched.files) {
            if (!name.ends_with(".lku") && name != "MYYNTI.DAT" && !name.starts_with("DAL03"))
                continue;
            SCOPED_TRACE(name);
            ASSERT_TRUE(next.files.contains(name));
            EXPECT_EQ(next.files.at(name), bytes);
        }
        for (const auto& [name, bytes] : next.files) {
            if (name.ends_with(".lku") || name == "MYYNTI.DAT" || name.starts_with("DAL03")) {
                EXPECT_TRUE(untouched.files.contains(name)) << name;
            }
        }
        std::filesystem::remove_all(aside);
    }
}

}  // namespace app::owed_invoice_testing
