// The report program's pages printed as the program prints them: through the program itself
// started again for the printing (DAL01.EXE) on the default queue of a CUPS scheduler of the
// test's own, whose raw queue hands every document to a small listener. For a scheduler that
// stalls while it takes the pages, one that is stopped, a queue that is stopped, one that turns
// jobs away and one that vanishes, and for a run killed while the scheduler has its pages: the
// run waits one limit at most, tells what is known, and every document comes out once or is kept
// as text once, counted at the listener by the documents it received.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "companions/companion_pages.h"
#include "companions/line_print_progress.h"
#include "invoicing/invoice_document_record.h"
#include "platform/client_program.h"
#include "platform/file.h"
#include "platform/page_print_program.h"
#include "platform/print_queues.h"
#include "tests/support/answer_limits.h"
#include "tests/support/byte_listener.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/killed_print.h"
#include "tests/support/open_gate.h"
#include "tests/support/printed_documents.h"
#include "tests/support/temp_folder.h"

namespace companions::pages_on_cups {
namespace {

using namespace std::chrono_literals;
using testing_support::CupsScheduler;

// The print system's limit, and the printing program's for pages that are to go through: long
// enough for a loaded machine to start Qt. A scheduler that stalls holds the program until the
// stall limit, which leaves room for a machine many times slower than a quiet one to reach it.
constexpr auto kQueueLimit = 3s;
constexpr auto kWorkingLimit = 60s;
constexpr auto kStallLimit = 20s;
constexpr auto kDelivery = 60s;

using testing_support::documentsIn;
using testing_support::since;

struct ReportProgram {
    ReportProgram() {
        if (!cups.running()) return;
        ok = printer.port() > 0 && cups.addRawQueue("arkki", printer.uri()) &&
             cups.makeDefault("arkki");
    }

    // A report of one page; how long the run took. `limit` is the printing's.
    std::chrono::milliseconds print(const std::string& line,
                                    std::chrono::milliseconds limit = kWorkingLimit) {
        platform::PagePrintProgram pages(NOXWIN_PRINTER, limit);
        PagePrinting printing{pages, queues, [this](const std::string& question) {
                                  asked.push_back(question);
                                  return std::optional<bool>(answer);
                              }};
        printing.check = 500ms;
        const auto begun = std::chrono::steady_clock::now();
        const auto outcomes = printCompanionPages(
            {folder.path(), "DAL01.KPS", "raportti", "Raporttia", {"Courier New", 9, false}},
            {"RAPORTTI " + line}, printing);
        const auto took = since(begun);
        for (const PagesOutcome& outcome : outcomes) told += outcome.told + "\n";
        return took;
    }
    // Waits until the scheduler holds no job and the printer has `count` documents, or the time
    // is up; the documents it has then.
    std::size_t documentsOut(std::size_t count) {
        return testing_support::documentsDelivered(cups, printer, count, kDelivery);
    }
    std::size_t kept() { return platform::listFolder(folder.path(), "TULOSTE-*.TXT").size(); }
    std::string takeTold() {
        std::string all = told;
        told.clear();
        return all;
    }
    bool left() {
        return platform::fileExists(folder.file("DAL01.KPS")) ||
               platform::fileExists(progressPlace(folder.file("DAL01.KPS")).path);
    }

    testing_support::TempFolder folder;
    CupsScheduler cups;
    testing_support::ByteListener printer;
    platform::CupsPrintQueues queues{kQueueLimit};
    bool ok = false;
    std::vector<std::string> asked;
    bool answer = false;
    std::string told;
};

struct Fault {
    const char* name;
    std::function<void(ReportProgram&)> run;
};

// The scheduler stops in the middle of taking the pages: the run waits one limit and tells that
// it is not known whether they printed; the scheduler goes on and prints them; the next run finds
// them in the queue and prints only its own.
void stallWhileTaking(ReportProgram& r) {
    testing_support::OpenGate gate(r.cups.requestFolder(), r.cups.processId(),
                                   [&] { r.cups.freeze(); });
    if (!gate.watching())
        GTEST_SKIP() << "no hold on the scheduler's files: " << gate.whyNotWatching();
    EXPECT_LT(r.print("EKA", kStallLimit), kStallLimit + testing_support::kLimitSlack);
    r.cups.thaw();
    ASSERT_TRUE(gate.held());
    const std::string told = r.takeTold();
    EXPECT_NE(told.find("Ei tiedetä, tulostuiko raportti"), std::string::npos) << told;
    r.print("TOKA");
    EXPECT_EQ(r.takeTold(), "\n\n");
    EXPECT_TRUE(r.asked.empty());
    EXPECT_EQ(r.documentsOut(2), 2u);
    EXPECT_EQ(r.kept(), 0u);
}

// The run killed while the scheduler has its pages (stopped as it takes them): the scheduler
// goes on and prints them; the next run finds them in the queue, asks nothing and prints only
// its own.
void killedWhileTaking(ReportProgram& r) {
    testing_support::OpenGate gate(r.cups.requestFolder(), r.cups.processId(),
                                   [&] { r.cups.freeze(); });
    if (!gate.watching())
        GTEST_SKIP() << "no hold on the scheduler's files: " << gate.whyNotWatching();
    testing_support::killWhen([&] { r.print("EKA"); }, [&] { return gate.held(); });
    r.cups.thaw();
    // The scheduler is held at its first open of the job's files; on a loaded machine the printing
    // program may not have handed the whole document over by then, and the kill leaves the
    // scheduler a job it never gets whole. That is the stall's case above, not this one.
    if (r.documentsOut(1) != 1u)
        GTEST_SKIP() << "the run was killed before the scheduler had its pages whole";
    r.print("TOKA");
    EXPECT_TRUE(r.asked.empty());
    EXPECT_EQ(r.documentsOut(2), 2u);
    EXPECT_EQ(r.kept(), 0u);
}

// The scheduler is stopped: the run costs the print system's limit once and keeps the pages as
// text, told; once it answers, the next run prints.
void schedulerStopped(ReportProgram& r) {
    r.cups.freeze();
    EXPECT_LT(r.print("EKA"), kQueueLimit + testing_support::kLimitSlack);
    r.cups.thaw();
    EXPECT_EQ(r.kept(), 1u);
    const std::string told = r.takeTold();
    EXPECT_NE(told.find("tulostusjärjestelmä ei vastannut ajoissa"), std::string::npos) << told;
    r.print("TOKA");
    EXPECT_EQ(r.documentsOut(1), 1u);
    EXPECT_EQ(r.kept(), 1u);
}

// The queue is turned off by `off`: the pages are told as `told` says and kept as text, or held
// in the queue; once `on` turns it on again, the next run prints, and held pages come out once.
void queueTurnedOff(ReportProgram& r, bool (CupsScheduler::*off)(const std::string&),
                    bool (CupsScheduler::*on)(const std::string&), const std::string& told,
                    std::size_t kept) {
    ASSERT_TRUE((r.cups.*off)("arkki"));
    r.print("EKA");
    const std::string said = r.takeTold();
    EXPECT_NE(said.find(told), std::string::npos) << said;
    EXPECT_EQ(r.kept(), kept);
    EXPECT_EQ(documentsIn(r.printer.received()), 0u);
    ASSERT_TRUE((r.cups.*on)("arkki"));
    r.print("TOKA");
    EXPECT_EQ(r.documentsOut(2 - kept), 2 - kept);
    EXPECT_EQ(r.kept(), kept);
}

void queueStopped(ReportProgram& r) {
    queueTurnedOff(r, &CupsScheduler::stopQueue, &CupsScheduler::startQueue, "jono on pysäytetty",
                   0);
}

void queueRefusing(ReportProgram& r) {
    queueTurnedOff(r, &CupsScheduler::refuseJobs, &CupsScheduler::acceptJobs,
                   "ei ottanut tulostetta vastaan", 1);
}

// The queue vanishes, and with it the default printer: the pages are kept as text, told with what
// to do; a queue made again takes the next run's.
void queueVanished(ReportProgram& r) {
    r.print("EKA");
    ASSERT_EQ(r.documentsOut(1), 1u);
    ASSERT_TRUE(r.cups.removeQueue("arkki"));
    r.print("TOKA");
    const std::string told = r.takeTold();
    EXPECT_NE(told.find("lpoptions -d"), std::string::npos) << told;
    EXPECT_EQ(r.kept(), 1u);
    ASSERT_TRUE(r.cups.addRawQueue("arkki", r.printer.uri()));
    ASSERT_TRUE(r.cups.makeDefault("arkki"));
    r.print("KOLMAS");
    EXPECT_EQ(r.documentsOut(2), 2u);
    EXPECT_EQ(r.kept(), 1u);
}

class PagesOnCups : public testing::TestWithParam<Fault> {};

TEST_P(PagesOnCups, EveryDocumentComesOutOnceOrIsKeptOnceAndARunCostsOneLimitAtMost) {
    ReportProgram r;
    if (!r.cups.running())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << r.cups.whyNotRunning();
    ASSERT_TRUE(r.ok);
    GetParam().run(r);
    // A case whose premise did not hold skipped inside its run: what it left is not this case's.
    if (IsSkipped()) return;
    EXPECT_FALSE(r.left());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PagesOnCups,
    testing::Values(Fault{"stall", stallWhileTaking}, Fault{"killed", killedWhileTaking},
                    Fault{"scheduler", schedulerStopped}, Fault{"queue", queueStopped},
                    Fault{"refusing", queueRefusing}, Fault{"vanished", queueVanished}),
    [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// The report and invoice programs as the till starts them, without a screen, in `folder` (which
// holds their report text and invoice job): the command line, and the file of their pages while
// handed over.
struct PagesProgram {
    const char* name;
    std::string (*command)(const std::string& folder);
    const char* pages;
};

std::string reportCommand(const std::string& folder) {
    return std::string(NOXWIN_PRINTER) + " '0000000" + folder + "'";
}

std::string invoiceCommand(const std::string& folder) {
    return std::string(NOXWIN_INVOICE_PRINTER) + " '001" + folder + "\xFF" + folder + "\xFF S'";
}

class PagePrintingPrograms : public testing::TestWithParam<PagesProgram> {};

// Each prints its pages once; with the scheduler stopped it keeps them as text within one limit of
// its own (its printing's page measure) and the short check, and says so.
TEST_P(PagePrintingPrograms, PrintOnceOrKeepThePagesWithinOneLimit) {
    ReportProgram r;
    if (!r.cups.running())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << r.cups.whyNotRunning();
    ASSERT_TRUE(r.ok);
    testing_support::writeBytes(r.folder.file("DALMO.txt"), "RIVI 1\r\nRIVI 2\r\n");
    std::string invoice;
    for (const char* record : {"OTSIKKO", "RIVI"}) invoice += invoicing::documentRecord(record);
    testing_support::writeBytes(r.folder.file("DAL03.DAT"), invoice);
    const std::string told = r.folder.file("told.txt");
    const auto run = [&] {
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " +
                                    GetParam().command(r.folder.path()) + " 2>" + told +
                                    " >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(), 0) << testing_support::readBytes(told);
    EXPECT_EQ(r.documentsOut(1), 1u);
    EXPECT_FALSE(platform::fileExists(r.folder.file(GetParam().pages)));

    r.cups.freeze();
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(run(), 3);
    EXPECT_LT(since(begun), platform::kClientTimeLimit + 1s + testing_support::kLimitSlack);
    r.cups.thaw();
    const std::string said = testing_support::readBytes(told);
    EXPECT_NE(said.find("ei vastannut ajoissa"), std::string::npos) << said;
    EXPECT_NE(said.find("TULOSTE-"), std::string::npos) << said;
    EXPECT_FALSE(platform::fileExists(r.folder.file(GetParam().pages)));
    EXPECT_EQ(r.documentsOut(1), 1u);
    EXPECT_EQ(r.kept(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Programs, PagePrintingPrograms,
                         testing::Values(PagesProgram{"report", reportCommand, "DAL01.KPS"},
                                         PagesProgram{"invoice", invoiceCommand, "DAL03.KPS"}),
                         [](const testing::TestParamInfo<PagesProgram>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace companions::pages_on_cups
