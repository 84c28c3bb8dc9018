#include "invoicing/invoice_handover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/companion_start.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_document_record.h"
#include "invoicing/invoice_ledger_lines.h"
#include "invoicing/invoice_print_job.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/process_launcher.h"
#include "platform/text.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

using namespace platform::literals;
using namespace std::string_literals;
using testing_support::readBytes;
using testing_support::writeBytes;

const std::string kSeparator = "\xFF";

// A built job of a few print lines, and the invoice text it came from.
InvoicePrintJob sampleJob(const std::string& title, const std::string& number) {
    InvoicePrintJob job;
    job.setHeader(document_record::kTitle, title);
    job.setHeader(document_record::kNumber, number);
    job.setHeader(document_record::kTotalText, "        124.00EUR");
    job.write("1001          KAHVI");
    job.write(std::string(84, '-'));
    return job;
}

class InvoiceHandOverTill {
  public:
    InvoiceHandOverTill() {
        t->storeRecord.tillId = "01";
        writeBytes(invoiceText(), "000042 lasku\r\n1001 KAHVI\r\n");
    }
    std::string invoiceText() { return t->workFolder + "lasku.tmp"; }
    std::string work(const std::string& name) { return t->workFolder + name; }
    std::string data(const std::string& name) { return t->dataFolder + name; }
    // Builds the job as DAL03.DAX and hands it over.
    bool handOver(const InvoiceHandOver& handOver, const std::string& number = "A00012") {
        job = sampleJob(handOver.title, number);
        saveInvoicePrintJob(job, printJobPath(t->workFolder));
        return handOverInvoiceJob(*t, handOver);
    }
    double secondsSince(double start) { return (t.clock->now() - start) * 86400.0; }

    testing_support::TestTill t;
    testing_support::ProductDataSet dataSet{t};
    InvoicePrintJob job;
};

InvoiceHandOver invoice(const std::string& name = "A00012.lku") {
    return {"LASKU", name, false, true, "S", {}, {}, {}};
}

TEST(InvoiceHandOver, CopiesFollowTheSettingTheEInvoiceAndTheTitle) {
    struct Case {
        std::string setting;  // "Laskuja kpl"; empty: not set
        std::string title;
        bool eInvoice;
        int copies;
    };
    const std::vector<Case> cases = {
        {"", "LASKU", false, 2},          {"2", "LASKU", false, 2},
        {"2", "LASKU", true, 1},          {"1", "LASKU", true, 0},
        {"0", "LASKU", true, 0},          {"3", "SISÄINEN LASKU"_w, false, 3},
        {"2", " MYYNTITILIIN", false, 2}, {"2", "HYVITYS KÄTEISLASKU"_w, false, 1},
        {"3", " KORTTIMAKSU", false, 1},  {"3", " LÄHETYSLUETTELO"_w, false, 1},
        {"2", "TARJOUS", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.setting + "\" " + platform::toUtf8(c.title));
        testing_support::TestTill t;
        if (!c.setting.empty()) t->registry.set("Asiakas", "Laskuja kpl", c.setting);
        EXPECT_EQ(invoiceCopies(*t, c.title, c.eInvoice), c.copies);
    }
}

TEST(InvoiceHandOver, TheCompanionGetsItsOneArgumentByteForByte) {
    struct Case {
        std::string bankTransfer;
        std::string mode;
        std::string program;
        std::string tail;
    };
    const std::vector<Case> cases = {
        {"X", "S", "DAL03.EXE", kSeparator + "XS"},
        {"", "R", "DAL03.EXE", kSeparator + " R"},
        {"X", "VAT=SE123456", "DAL13.EXE", "VAT=SE123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        InvoiceHandOverTill h;
        h.t->invoiceSettings.printBankTransfer = c.bankTransfer;
        InvoiceHandOver handOver = invoice();
        handOver.printMode = c.mode;
        ASSERT_TRUE(h.handOver(handOver));
        ASSERT_EQ(h.t.launcher.started.size(), 1u);
        const auto& started = h.t.launcher.started[0];
        EXPECT_EQ(started.program.filename(), c.program);
        EXPECT_EQ(platform::toWindows1252(started.argument),
                  "002" + h.t->workFolder + kSeparator + h.t->dataFolder + c.tail);
        EXPECT_EQ(started.style, platform::WindowStyle::MinimisedNoFocus);
    }
}

TEST(InvoiceHandOver, TheJobIsStoredAndPutForTheCompanion) {
    InvoiceHandOverTill h;
    h.t->registry.set("Asiakas", "Reskontra", "ketju");
    h.t->registry.set("NoxNet", "Myymälä"_w, "12");
    std::filesystem::create_directory(h.data("upload"));
    InvoiceHandOver handOver = invoice();
    handOver.eInvoice = true;
    h.t.launcher.onStart = [&](const testing_support::StartedCompanion&) {
        // All is in place before the companion starts: it prints the job, not the one before.
        EXPECT_EQ(readBytes(h.work("DAL03.DAT")), h.job.bytes());
        EXPECT_EQ(readBytes(h.data("upload/id_000_12_A00012.lku")), h.job.bytes());
        for (int slot = 1; slot < 20; ++slot) EXPECT_FALSE(h.t->files.isOpen(slot)) << slot;
    };
    ASSERT_TRUE(h.handOver(handOver));
    EXPECT_EQ(readBytes(h.data("A00012.lku")), h.job.bytes());
    EXPECT_EQ(readBytes(h.data("A00012.lkx")), h.job.bytes());
    EXPECT_EQ(readBytes(h.data("A00012.lky")), readBytes(h.invoiceText()));
    EXPECT_FALSE(platform::fileExists(h.work("DAL03.DAX")));
    EXPECT_EQ(h.t.launcher.started.at(0).argument.substr(0, 3), "001");
    EXPECT_EQ(platform::listFolder(h.data("upload/"), "*", false).size(), 1u);
    EXPECT_TRUE(h.t.boxes.shown().empty());
    EXPECT_EQ(h.t.app.screen().mousePointer(), ui::kPointerDefault);
}

TEST(InvoiceHandOver, ANameInUseKeepsItsFileAndTellsOnlyOfAnInvoice) {
    struct Case {
        InvoiceHandOver handOver;
        bool told;
    };
    const std::vector<Case> cases = {
        {invoice(), true},
        // The card part and the receipt of one voucher share the name.
        {{" KORTTIMAKSU", "K01-000123.lku", false, false, "S", {}, {}, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handOver.documentName);
        InvoiceHandOverTill h;
        h.t->registry.set("Asiakas", "Reskontra", "KETJU");
        h.t->registry.set("NoxNet", "Myymälä"_w, "12");
        std::filesystem::create_directory(h.data("upload"));
        writeBytes(h.data(c.handOver.documentName), "vanha lasku");
        ASSERT_TRUE(h.handOver(c.handOver));
        EXPECT_EQ(readBytes(h.data(c.handOver.documentName)), "vanha lasku");
        EXPECT_EQ(readBytes(h.work("DAL03.DAT")), h.job.bytes());
        EXPECT_EQ(h.t.launcher.started.size(), 1u);
        // The old invoice under the name is not this one, and a receipt never goes to the chain.
        EXPECT_FALSE(platform::fileExists(h.data("upload/id_000_12_" + c.handOver.documentName)));
        ASSERT_EQ(h.t.boxes.shown().size(), c.told ? 1u : 0u);
        if (c.told) {
            const std::string& prompt = h.t.boxes.shown()[0].prompt;
            EXPECT_NE(prompt.find(h.data(c.handOver.documentName)), std::string::npos) << prompt;
            EXPECT_NE(prompt.find("ei tallennettu"), std::string::npos) << prompt;
        }
    }
}

TEST(InvoiceHandOver, AStoreThatFailsIsToldAndThePrintGoesOn) {
    InvoiceHandOverTill h;
    ASSERT_TRUE(h.handOver(invoice("puuttuva/A00012.lku")));
    ASSERT_EQ(h.t.boxes.shown().size(), 1u);
    EXPECT_NE(h.t.boxes.shown()[0].prompt.find("puuttuva/A00012.lku"), std::string::npos);
    EXPECT_EQ(h.t.launcher.started.size(), 1u);
    EXPECT_EQ(h.t->writeModeDepth, 0);
}

TEST(InvoiceHandOver, AJobThatCannotBePutForTheCompanionIsKeptAndNothingStarts) {
    InvoiceHandOverTill h;
    std::filesystem::create_directories(h.work("DAL03.DAT/estetty"));
    EXPECT_FALSE(h.handOver(invoice()));
    EXPECT_TRUE(h.t.launcher.started.empty());
    // The stored document stays, and the user learns where the job is.
    EXPECT_EQ(readBytes(h.data("A00012.lku")), h.job.bytes());
    ASSERT_EQ(h.t.boxes.shown().size(), 1u);
    const std::string& prompt = h.t.boxes.shown()[0].prompt;
    EXPECT_NE(prompt.find("DAL03.DAT"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("TULOSTE-"), std::string::npos) << prompt;
}

// A print program that cannot be started leaves no document waiting unseen: it is kept as text,
// named in one message together with the program.
TEST(InvoiceHandOver, ADocumentThatNoCompanionTakesIsKeptAndNamed) {
    InvoiceHandOverTill h;
    h.t.launcher.companionsStart = false;
    EXPECT_FALSE(h.handOver(invoice()));
    const auto kept = platform::listFolder(h.t->workFolder, "TULOSTE-*.TXT");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(readBytes(h.work(kept[0])).find("1001          KAHVI"), std::string::npos);
    ASSERT_EQ(h.t.boxes.shown().size(), 1u);
    const std::string& prompt = h.t.boxes.shown()[0].prompt;
    EXPECT_NE(prompt.find("DAL03.EXE"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find(kept[0]), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("tulosta se työpöydältä"_w), std::string::npos) << prompt;
}

// An invoice of several lines at two VAT rates, for a customer whose name fills its address line.
InvoicePrintJob severalLineInvoice() {
    namespace r = document_record;
    InvoicePrintJob job;
    const std::vector<std::pair<int32_t, std::string>> header = {
        {r::kTitle, "LASKU"},
        {r::kNumber, "A00012"},
        {r::kReferenceNumber, "1230 00424"},
        {4, "15.12.2026"},
        {6, "M01-000123 / 14.12.2026"},
        {7, "14 PÄIVÄÄ NETTO"_w},
        {r::kDueDate, "29.12.2026"},
        {9, "KORKOLAIN MUKAAN"},
        {r::kTotalText, "         30.05EUR"},
        {12, "8"},
        {r::kCustomerCode, "PITKÄNIMINEN"_w},
        {r::kFirstAddressLine, "PITKÄNIMISEN ASIAKKAAN KOMMANDIITTIYHTIÖ"_w},
        {r::kFirstAddressLine + 1, "PITKÄ KATU 123 B 45"_w},
        {r::kFirstAddressLine + 2, "00100 HELSINKI"},
        {21, "MATTI MYYJÄ"_w},
        {r::kStoreHeaderLine, "KAUPPA OY"},
        {r::kBankConnection1, "FI12 3456 7890 1234 56"},
    };
    for (const auto& [record, text] : header) job.setHeader(record, text);
    for (const std::string& line :
         {"1001          KAHVI                         2.000      5.95     11.90"s,
          "1002          MAITO                         3.000      1.35      4.05"s,
          "2001          LEHTI                         1.000     14.10     14.10"s,
          std::string(84, '-'), std::string(57, ' ') + "=   VEROTON           25.05",
          std::string(57, ' ') + "+     12.68   14%      1.77",
          std::string(57, ' ') + "+     12.37   24%      2.97",
          std::string(57, ' ') + "YHTEENSÄ EUR          30.05"_w}) {
        job.write(line);
    }
    return job;
}

// Windows-1252 text as the desktop's editor reads it, for the letters the invoice above holds:
// lines ended by a line feed.
std::string asDesktopText(const std::string& printed) {
    std::string text;
    for (std::size_t at = 0; at < printed.size(); ++at) {
        const char c = printed[at];
        if (c == '\r' && at + 1 < printed.size() && printed[at + 1] == '\n') continue;
        if (c == '\xC4') {
            text += "\xC3\x84";
        } else if (c == '\xD6') {
            text += "\xC3\x96";
        } else if (c == '\xE4') {
            text += "\xC3\xA4";
        } else {
            EXPECT_GE(c, '\0') << "a letter the test does not convert at " << at;
            text += c;
        }
    }
    return text;
}

// An invoice that no program takes is kept as the invoice program prints it: the kept file holds
// the very pages the program puts out for the same job and setting, both copies and their bank
// transfer forms, labelled, never the document's bare records.
TEST(InvoiceHandOver, AKeptInvoiceIsThePrintedOneByteForByte) {
    InvoiceHandOverTill h;
    h.t->invoiceSettings.printBankTransfer = "X";
    const InvoicePrintJob job = severalLineInvoice();
    saveInvoicePrintJob(job, printJobPath(h.t->workFolder));
    h.t.launcher.companionsStart = false;
    EXPECT_FALSE(handOverInvoiceJob(*h.t, invoice()));
    const auto kept = platform::listFolder(h.t->workFolder, "TULOSTE-*.TXT");
    ASSERT_EQ(kept.size(), 1u);
    const std::string keptText = readBytes(h.work(kept[0]));

    // The program itself, given the job and the argument the till gives it, into a spool.
    testing_support::TempFolder work;
    writeBytes(work.file("DAL03.DAT"), job.bytes());
    const std::string spool = work.file("tuloste.spl");
    const std::string argument =
        "002" + work.path() + kSeparator + h.t->dataFolder + kSeparator + "XS";
    const std::string command = "NOXWIN_PRINT_SPOOL='" + spool + "' '" + NOXWIN_INVOICE_PRINTER +
                                "' '" + platform::toUtf8(argument) + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string printed = readBytes(spool);
    EXPECT_EQ(keptText, asDesktopText(printed));

    // Labelled, with the customer's whole name, two copies, each with its bank transfer form.
    EXPECT_NE(keptText.find("LASKU\n\nKAUPPA OY\n"), std::string::npos) << keptText;
    EXPECT_NE(keptText.find("\nAsiakas           : PITKÄNIMISEN ASIAKKAAN KOMMANDIITTIYHTIÖ\n"),
              std::string::npos)
        << keptText;
    EXPECT_NE(keptText.find("\nViitenumero       : 1230 00424\n"), std::string::npos);
    EXPECT_NE(keptText.find("\n2001          LEHTI"), std::string::npos);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 3);
    EXPECT_NE(keptText.find("\fTILISIIRTO\n"), std::string::npos);
    EXPECT_EQ(keptText.find("\nA00012\n"), std::string::npos) << "a bare record";
}

TEST(InvoiceHandOver, TheDelayAndTheHeldLockAreWaitedOnTheClock) {
    InvoiceHandOverTill h;
    testing_support::writeNumberedMessages(*h.t);
    h.t->registry.set("Asiakas", "Delay", "3");
    double start = h.t.clock->now();
    ASSERT_TRUE(h.handOver(invoice()));
    EXPECT_GE(h.secondsSince(start), 3.0);
    EXPECT_LT(h.secondsSince(start), 4.0);

    // The companion still prints the first job: 133 past six seconds, then the question after
    // the companion wait's limit; no stops the hand-over and keeps the job.
    h.t->registry.remove("Asiakas", "Delay");
    h.t->companionWaitSeconds = 20;
    std::optional<platform::File> held = platform::File::openExclusive(h.work("DAL03.TEE"));
    // Message 133 at 7 and 14 seconds, then the question.
    for (const int answer : {ui::kAnswerOk, ui::kAnswerOk, ui::kAnswerNo})
        h.t.boxes.queueAnswer(answer);
    start = h.t.clock->now();
    EXPECT_FALSE(h.handOver(invoice("A00013.lku"), "A00013"));
    EXPECT_GE(h.secondsSince(start), 20.0);
    const auto& shown = h.t.boxes.shown();
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0].prompt, testing_support::numberedPrompt(133));
    EXPECT_EQ(shown[shown.size() - 2].prompt,
              "Ohjelma DAL03.EXE ei ole vielä päättynyt. Odotetaanko edelleen ?"_w);
    EXPECT_NE(shown.back().prompt.find("TULOSTE-"), std::string::npos);
    EXPECT_EQ(h.t.launcher.started.size(), 1u);
    EXPECT_NE(readBytes(h.work("DAL03.DAT")), h.job.bytes());

    // Yes waits on until the companion lets go.
    h.t.boxes.clear();
    h.t.boxes.onShow = [&](const ui::ShownBox& box) {
        if (box.prompt.find("Odotetaanko") != std::string::npos) held.reset();
    };
    for (const int answer : {ui::kAnswerOk, ui::kAnswerOk, ui::kAnswerYes})
        h.t.boxes.queueAnswer(answer);
    EXPECT_TRUE(h.handOver(invoice("A00014.lku"), "A00014"));
    EXPECT_EQ(readBytes(h.work("DAL03.DAT")), h.job.bytes());
    EXPECT_EQ(h.t.launcher.started.size(), 2u);
}

TEST(InvoiceHandOver, AfterTheStartTheTillWaitsUntilTheCompanionHoldsItsLock) {
    InvoiceHandOverTill h;
    h.t.launcher.runningAnswers = 1'000'000;
    std::optional<platform::File> companionLock;
    h.t.launcher.onStart = [&](const testing_support::StartedCompanion&) {
        companionLock = platform::File::openExclusive(h.work("DAL03.TEE"));
    };
    double start = h.t.clock->now();
    ASSERT_TRUE(h.handOver(invoice()));
    EXPECT_LT(h.secondsSince(start), 1.0);

    // A companion that never takes its lock is waited for ten seconds at most.
    companionLock.reset();
    h.t.launcher.onStart = nullptr;
    start = h.t.clock->now();
    ASSERT_TRUE(h.handOver(invoice("A00013.lku"), "A00013"));
    EXPECT_GE(h.secondsSince(start), 10.0);
    EXPECT_LT(h.secondsSince(start), 11.0);

    // One that ends without it is not waited for.
    h.t.launcher.runningAnswers = 0;
    start = h.t.clock->now();
    ASSERT_TRUE(h.handOver(invoice("A00014.lku"), "A00014"));
    EXPECT_LT(h.secondsSince(start), 1.0);
}

TEST(InvoiceHandOver, KindZeroPrintsTheLastJobOnceAgain) {
    InvoiceHandOverTill h;
    ASSERT_TRUE(h.handOver(invoice()));
    const std::string dat = readBytes(h.work("DAL03.DAT"));
    h.t.launcher.started.clear();
    printInvoiceDocument(*h.t, InvoiceDocumentKind::LastJobAgain);
    ASSERT_EQ(h.t.launcher.started.size(), 1u);
    EXPECT_EQ(platform::toWindows1252(h.t.launcher.started[0].argument),
              "001" + h.t->workFolder + kSeparator + h.t->dataFolder + kSeparator + " S");
    EXPECT_EQ(readBytes(h.work("DAL03.DAT")), dat);
    EXPECT_TRUE(h.t.boxes.shown().empty());

    // Without a job there is nothing to print again, and the user is told so.
    platform::deleteFile(h.work("DAL03.DAT"));
    h.t.launcher.started.clear();
    printInvoiceDocument(*h.t, InvoiceDocumentKind::LastJobAgain);
    EXPECT_TRUE(h.t.launcher.started.empty());
    ASSERT_EQ(h.t.boxes.shown().size(), 1u);
    EXPECT_NE(h.t.boxes.shown()[0].prompt.find("Uudelleen tulostettavaa laskua ei ole"),
              std::string::npos);
}

// An e-invoice's three stored files, killed at any write, are all there or none.
TEST(InvoiceHandOver, TheStoredFilesAreWholeOrNotAtAll) {
    InvoiceHandOverTill h;
    InvoiceHandOver handOver = invoice();
    handOver.eInvoice = true;
    saveInvoicePrintJob(sampleJob("LASKU", "A00012"), printJobPath(h.t->workFolder));
    const auto table = testing_support::killAtEveryChange(
        h.t.folder->path(), [&] { h.t->files.closeAll(); },
        [&] {
            core::manageDataFiles(*h.t, 0);
            handOverInvoiceJob(*h.t, handOver);
        },
        [&] {
            core::manageDataFiles(*h.t, 0);
            core::checkDatabaseAtStart(*h.t);
            return h.t.boxes.shown().empty();
        },
        [](const std::string& name) { return name.starts_with("A00012.lk"); });
    EXPECT_GT(table.points, 3);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

// An invoice with its sales ledger pair, killed or torn at any write: after the restart (and the
// invoice made again when it was not stored) the ledger holds the pair once and whole, the
// invoice is stored, DAL03.DAT holds its job and its work file DAL03.DAX is gone, as after an
// uncut hand-over.
TEST(InvoiceHandOver, TheLedgerPairTheStoreAndThePrintJobAreOneUnit) {
    InvoiceHandOverTill h;
    h.t->registry.set("Asiakas", "Reskontra", "myynti.dat");
    h.t->registry.set("Tilit", "UlkLasDeb", "1700");
    h.t->registry.set("Tilit", "UlkLasKre", "3000");
    writeBytes(h.data("MYYNTI.DAT"), "vanha\r\n");
    writeBytes(h.work("DAL03.DAT"), "edellinen");
    InvoiceHandOver handOver = invoice();
    InvoiceLedgerEntry entry;
    entry.documentNumber = "A00012";
    entry.customerCode = "4711";
    entry.grandTotal = platform::Currency::fromUnits(124);
    entry.today = h.t.clock->now();
    entry.addressLines = {"OY AB", "00100 HELSINKI"};
    handOver.ledger = entry;
    const InvoicePrintJob job = sampleJob("LASKU", "A00012");
    const auto prepare = [&] {
        h.t->files.closeAll();
        h.t.boxes.clear();
        saveInvoicePrintJob(job, printJobPath(h.t->workFolder));
    };
    const auto operation = [&] {
        core::manageDataFiles(*h.t, 0);
        ASSERT_TRUE(handOverInvoiceJob(*h.t, handOver));
        ASSERT_TRUE(h.t.boxes.shown().empty());
    };
    const auto table = testing_support::killAtEveryChange(
        h.t.folder->path(), prepare, operation,
        [&] {
            core::manageDataFiles(*h.t, 0);
            core::checkDatabaseAtStart(*h.t);
            const bool quiet = h.t.boxes.shown().empty();
            h.t->files.closeAll();
            if (!platform::fileExists(h.data("A00012.lku"))) {
                prepare();
                operation();
                h.t->files.closeAll();
            }
            return quiet;
        },
        [](const std::string& name) {
            return name == "MYYNTI.DAT" || name.starts_with("A00012.lk") ||
                   name.starts_with("DAL03.DA") || name.starts_with("DALMO.");
        });
    EXPECT_GT(table.points, 5);
    EXPECT_EQ(table.broken, 0) << table.describe();

    prepare();
    operation();
    InvoiceLedgerEntry expected = entry;
    expected.debitAccount = "1700";
    expected.creditAccount = "3000";
    const auto pair = invoiceLedgerLines(expected);
    EXPECT_EQ(readBytes(h.data("MYYNTI.DAT")), "vanha\r\n" + pair[0] + pair[1]);
    EXPECT_EQ(readBytes(h.data("A00012.lku")), job.bytes());
    EXPECT_EQ(readBytes(h.work("DAL03.DAT")), job.bytes());
}

// The real print program on a spool: two hand-overs back to back (the card part of an A4 till's
// payment, then its receipt) print both jobs, the second never deleting the first before the
// program has it.
TEST(InvoiceHandOver, TheRealCompanionPrintsTwoHandOversBackToBack) {
    InvoiceHandOverTill h;
    std::filesystem::copy_file(NOXWIN_INVOICE_PRINTER, h.t->programFolder + "DAL03.EXE");
    const std::string spool = h.t->workFolder + "tuloste.spl";
    ::setenv("NOXWIN_PRINT_SPOOL", spool.c_str(), 1);
    // A till on the fixture's folders and the system clock, so that its waits for the program take
    // real time.
    platform::SystemClock clock;
    platform::DesktopLauncher launcher;
    core::Till till(*h.t.registry, clock, h.t.boxes);
    till.dataFolder = h.t->dataFolder;
    till.workFolder = h.t->workFolder;
    till.programFolder = h.t->programFolder;
    till.storeRecord = h.t->storeRecord;
    // A till of its own beside the fixture's, which holds the lock of till 01.
    till.storeRecord.tillId = "02";
    till.launcher = &launcher;
    const auto handOver = [&](const InvoiceHandOver& document, const std::string& number) {
        saveInvoicePrintJob(sampleJob(document.title, number), printJobPath(till.workFolder));
        return handOverInvoiceJob(till, document);
    };
    ASSERT_TRUE(
        handOver({" KORTTIMAKSU", "K01-000123.lku", false, false, "S", {}, {}, {}}, "@K01-000123"));
    ASSERT_TRUE(
        handOver({" KORTTIMAKSU", "K01-000123.lku", false, false, "S", {}, {}, {}}, "@K01-000124"));
    for (int n = 0; n < 1000 && core::companionRunning(till, "DAL03.EXE"); ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::unsetenv("NOXWIN_PRINT_SPOOL");
    const std::string printed = readBytes(spool);
    EXPECT_NE(printed.find("@K01-000123"), std::string::npos) << printed;
    EXPECT_NE(printed.find("@K01-000124"), std::string::npos) << printed;
    EXPECT_TRUE(h.t.boxes.shown().empty());
}

}  // namespace
}  // namespace invoicing
