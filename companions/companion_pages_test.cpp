// The report and invoice programs' pages on the desktop's printing: killed at any change of a
// print, or while the printing has the pages, the next run finds them in the queue or asks once,
// and each document comes out once; a print system that does not answer, a queue without a
// default or one that turns jobs away keeps the pages as a named file; a printing without an
// answer is looked for in the queue, and a print system that stays silent costs its limit once.

#include "companions/companion_pages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "companions/line_print_progress.h"
#include "platform/file.h"
#include "platform/md5_digest.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/killed_print.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/recording_printers.h"
#include "tests/support/temp_folder.h"

namespace companions {
namespace {

using Result = PagesOutcome::Result;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A print system whose queue "Kuitti" is the default, answering as told; it counts the times
// it is asked for its jobs.
class Queues : public testing_support::FakePrintQueues {
  public:
    Queues() {
        queues = {"Kuitti"};
        defaultName = "Kuitti";
    }
    bool answersWithin(std::chrono::milliseconds) override { return checkAnswered; }
    bool running() override { return systemRunning; }
    std::optional<std::vector<int>> jobNumbers(const std::string& queue) override {
        ++jobQuestions;
        if (!jobsAnswer) return std::nullopt;
        return FakePrintQueues::jobNumbers(queue);
    }
    bool jobsAnswer = true;
    // The short check of a print system that ran out its limit.
    bool checkAnswered = true;
    bool systemRunning = true;
    int jobQuestions = 0;
};

// What reaches the paper, written to a file that a killed child leaves behind. With `late` the
// printing gives no answer in time, having handed the pages on (`tookIt`: to the paper and among
// the queue's jobs) or not; with `staying` it has the pages and never answers.
class Paper : public platform::PagePrinter {
  public:
    Paper(std::string file, Queues& queues) : file_(std::move(file)), queues_(queues) {}
    platform::PagePrint printLines(const std::string& queue, const platform::PrinterFont&,
                                   const std::vector<std::string>& lines) override {
        if (!works) return platform::PagePrint::Failed;
        if (!late || tookIt) {
            std::string text;
            for (const std::string& line : lines) text += line + "\n";
            writeBytes(file_, readBytes(file_) + text);
            queues_.jobs.push_back({queue, text, ""});
        }
        if (staying) {
            for (;;) ::pause();
        }
        return late ? platform::PagePrint::NoAnswer : platform::PagePrint::Printed;
    }
    std::optional<platform::PageMeasure> measurePage(const std::string&,
                                                     const platform::PrinterFont&) override {
        return std::nullopt;
    }
    bool works = true;
    bool late = false;
    bool tookIt = false;
    bool staying = false;

  private:
    std::string file_;
    Queues& queues_;
};

struct Program {
    TempFolder folder;
    Queues queues;
    Paper paper{folder.file("paperi.txt"), queues};
    PagesDocument document{
        folder.path(), "DAL01.KPS", "raportti", "Raporttia", {"Courier New", 9, false}};
    std::vector<std::string> asked;
    // The user's answer to the question; nullopt: nobody to ask.
    std::optional<bool> answer = false;

    std::vector<PagesOutcome> print(const std::string& line) {
        PagePrinting printing{paper, queues, [this](const std::string& question) {
                                  asked.push_back(question);
                                  return answer;
                              }};
        return printCompanionPages(document, {"SIVU " + line}, printing);
    }
    std::string onPaper() { return readBytes(folder.file("paperi.txt")); }
    // Every TULOSTE file's text.
    std::string kept() {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with("TULOSTE"))
                all += readBytes(entry.path().string());
        }
        return all;
    }
    bool left() {
        return platform::fileExists(folder.file("DAL01.KPS")) ||
               platform::fileExists(progressPlace(folder.file("DAL01.KPS")).path);
    }
};

// Killed at any change, the next run prints its own pages and settles the earlier: found in the
// queue, or asked once, the user answering as the paper shows. The earlier pages come out once
// (or never, when the kill came before they were whole in their file), the next run's once.
TEST(CompanionPages, ARunKilledAtAnyChangeIsSettledByTheNextOnce) {
    Program p;
    writeBytes(p.folder.file("paperi.txt"), "");
    const auto before = testing_support::folderBytes(p.folder.path());
    int recorded = 0;
    for (int change = 1;; ++change) {
        SCOPED_TRACE("killed at change " + std::to_string(change));
        testing_support::restoreFolder(p.folder.path(), before);
        p.asked.clear();
        const bool cut = testing_support::runCutShortAt(change, testing_support::CutShort::Killed,
                                                        [&] { p.print("ENSIMMAINEN"); });
        const bool out = p.onPaper().find("ENSIMMAINEN") != std::string::npos;
        const bool whole =
            out || readBytes(p.folder.file("DAL01.KPS")).find("ENSIMMAINEN") != std::string::npos;
        if (platform::fileExists(progressPlace(p.folder.file("DAL01.KPS")).path)) ++recorded;
        // The print system keeps the job it printed.
        if (out) p.queues.jobs.push_back({"Kuitti", "", ""});
        p.answer = !out;
        const auto outcomes = p.print("TOINEN");
        EXPECT_LE(p.asked.size(), 1u);
        if (out) {
            EXPECT_TRUE(p.asked.empty());
        }
        EXPECT_EQ(occurrences(p.onPaper(), "ENSIMMAINEN"), whole ? 1u : 0u);
        EXPECT_EQ(occurrences(p.onPaper(), "TOINEN"), 1u);
        EXPECT_EQ(pagesExitStatus(outcomes), 0);
        EXPECT_FALSE(p.left());
        if (!cut) break;
    }
    // Some kills left the hand-over recorded, the pages printed (a kill while the printing has
    // them is the next test's).
    EXPECT_GT(recorded, 0);
}

// Killed while the printing has the pages: handed on (the queue shows the job), they are not
// printed again and nobody is asked; not handed on, the user is asked and they print once. With
// nobody to ask they are kept as a named file.
TEST(CompanionPages, ARunKilledWhileThePrintingHasThePagesIsFoundOrAskedAbout) {
    struct Case {
        const char* name;
        bool tookIt;
        std::optional<bool> answer;
        std::size_t printedAgain;
        bool keptAgain;
    };
    for (const Case& c :
         {Case{"in the queue", true, false, 0, false}, Case{"not handed on", false, true, 1, false},
          Case{"nobody to ask", false, std::nullopt, 0, true}}) {
        SCOPED_TRACE(c.name);
        Program p;
        p.paper.staying = true;
        p.paper.late = true;
        p.paper.tookIt = c.tookIt;
        testing_support::killWhen(
            [&] { p.print("ENSIMMAINEN"); },
            [&] {
                return platform::fileExists(progressPlace(p.folder.file("DAL01.KPS")).path) &&
                       (!c.tookIt || !p.onPaper().empty());
            });
        p.paper.staying = false;
        p.paper.late = false;
        if (c.tookIt) p.queues.jobs.push_back({"Kuitti", "", ""});
        const std::size_t before = occurrences(p.onPaper(), "ENSIMMAINEN");
        p.answer = c.answer;
        const auto outcomes = p.print("TOINEN");
        EXPECT_EQ(p.asked.size(), c.tookIt ? 0u : 1u);
        if (!p.asked.empty()) {
            EXPECT_NE(p.asked[0].find("Tulostetaanko se uudelleen?"), std::string::npos);
        }
        EXPECT_EQ(occurrences(p.onPaper(), "ENSIMMAINEN"), before + c.printedAgain);
        EXPECT_EQ(occurrences(p.kept(), "ENSIMMAINEN"), c.keptAgain ? 1u : 0u);
        EXPECT_EQ(occurrences(p.onPaper(), "TOINEN"), 1u);
        EXPECT_EQ(pagesExitStatus(outcomes), c.keptAgain ? 3 : 0);
        EXPECT_FALSE(p.left());
    }
}

// What the print system or the printing answers, what the run makes of the pages and tells.
// A record laid beside the earlier pages by anyone who writes the work folder (till 01's is the
// shared data folder), however sound it looks, and whatever kind of entry stands at its name,
// proves nothing: an older job of the queue does not make the pages count as printed, nobody is
// asked, and they print once, the record set aside as it was and named.
TEST(CompanionPages, ARecordBesideTheEarlierPagesDropsNothing) {
    const std::string pages = "SIVU ENSIMMAINEN\r\n";
    const std::string length = std::to_string(pages.size());
    const std::string digest = platform::md5Hex(pages);
    const struct Case {
        std::string name;
        std::string text;
        std::optional<testing_support::PlantedKind> kind;
    } texts[] = {
        {"an older job, as records had it", "JONO " + length + " 0 Kuitti\r\n", std::nullopt},
        {"an older job with the pages' digest", "JONO " + length + " " + digest + " 0 Kuitti\r\n",
         std::nullopt},
        {"handed on, with the pages' digest", "LAITE " + length + " " + digest + " 0\r\n",
         std::nullopt},
    };
    std::vector<Case> cases(std::begin(texts), std::end(texts));
    for (const testing_support::PlantedKind kind : testing_support::plantableKinds())
        cases.push_back({testing_support::describe(kind), texts[1].text, kind});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        writeBytes(p.folder.file("paperi.txt"), "");
        p.queues.jobs.push_back({"Kuitti", "VANHA TYO\n", ""});
        writeBytes(p.folder.file("DAL01.KPS"), pages);
        const std::string record = p.folder.file("DAL01.KPS.KESKEN");
        if (c.kind) {
            writeBytes(p.folder.file("ehja.txt"), c.text);
            testing_support::plant(*c.kind, record, p.folder.file("ehja.txt"));
        } else {
            writeBytes(record, c.text);
        }
        const unsigned planted = testing_support::kindAt(record);
        testing::internal::CaptureStderr();
        const auto outcomes = p.print("TOINEN");
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(p.asked.empty());
        EXPECT_EQ(occurrences(p.onPaper(), "ENSIMMAINEN"), 1u);
        EXPECT_EQ(occurrences(p.onPaper(), "TOINEN"), 1u);
        EXPECT_EQ(pagesExitStatus(outcomes), 0);
        EXPECT_FALSE(p.left());
        EXPECT_EQ(testing_support::kindAt(record), 0u);
        EXPECT_EQ(testing_support::kindAt(record + ".VIALLINEN"), planted);
        EXPECT_NE(told.find("Tulostuksen kirjanpito " + record + " ei kelpaa: "), std::string::npos)
            << told;
        EXPECT_NE(told.find("tulostuu kokonaan, joten sen alku voi tulostua toiseen kertaan."),
                  std::string::npos)
            << told;
    }
}

TEST(CompanionPages, APrinterThatCannotTakeThePagesKeepsThemNamedAndOneWithoutAnAnswerIsLookedFor) {
    struct Case {
        const char* name;
        std::function<void(Program&)> make;
        Result result;
        const char* told;  // part of what the user is told; "" for nothing
    };
    const Case cases[] = {
        {"silent print system", [](Program& p) { p.queues.answers = false; }, Result::Kept,
         "tulostusjärjestelmä ei vastannut ajoissa"},
        {"no default queue", [](Program& p) { p.queues.defaultName.clear(); }, Result::Kept,
         "lpoptions -d JONO"},
        {"no print system",
         [](Program& p) {
             p.queues.defaultName.clear();
             p.queues.systemRunning = false;
         },
         Result::Kept, "systemctl start cups"},
        {"queue turning jobs away", [](Program& p) { p.queues.takesJobs = false; }, Result::Kept,
         "kirjoitin Kuitti ei ottanut tulostetta vastaan"},
        {"printing failed", [](Program& p) { p.paper.works = false; }, Result::Kept,
         "Raporttia ei voitu tulostaa."},
        {"late, taken",
         [](Program& p) {
             p.paper.late = true;
             p.paper.tookIt = true;
         },
         Result::Printed, ""},
        {"late, not taken", [](Program& p) { p.paper.late = true; }, Result::NotKnown,
         "Ei tiedetä, tulostuiko raportti"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        c.make(p);
        const auto outcomes = p.print("ENSIMMAINEN");
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].result, c.result);
        if (*c.told == 0) {
            EXPECT_EQ(outcomes[0].told, "");
        } else {
            EXPECT_NE(outcomes[0].told.find(c.told), std::string::npos) << outcomes[0].told;
        }
        const std::size_t printed = occurrences(p.onPaper(), "ENSIMMAINEN");
        const std::size_t kept = occurrences(p.kept(), "ENSIMMAINEN");
        EXPECT_EQ(printed + kept, c.result == Result::NotKnown ? 0u : 1u);
        if (c.result == Result::Kept) {
            EXPECT_NE(outcomes[0].told.find(platform::toUtf8(p.folder.path())), std::string::npos);
            EXPECT_FALSE(p.left());
        }
    }
}

// The print system goes silent while it has the pages: the run pays the printing's limit and then
// only the short check, never a second limit, and tells that it is not known whether they
// printed. The next run, with the print system back, finds the job or asks.
TEST(CompanionPages, APrintSystemSilentAfterTheHandOverCostsItsLimitOnce) {
    for (const bool tookIt : {true, false}) {
        SCOPED_TRACE(tookIt ? "taken" : "not taken");
        Program p;
        p.paper.late = true;
        p.paper.tookIt = tookIt;
        p.queues.checkAnswered = false;
        const int questionsBefore = p.queues.jobQuestions;
        const auto first = p.print("ENSIMMAINEN");
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].result, Result::NotKnown);
        // Asked once, before the hand-over; not again after the limit.
        EXPECT_EQ(p.queues.jobQuestions - questionsBefore, 1);
        EXPECT_TRUE(p.left());

        p.paper.late = false;
        p.queues.checkAnswered = true;
        p.answer = !tookIt;
        const auto next = p.print("TOINEN");
        EXPECT_EQ(p.asked.size(), tookIt ? 0u : 1u);
        EXPECT_EQ(occurrences(p.onPaper(), "ENSIMMAINEN"), 1u);
        EXPECT_EQ(occurrences(p.onPaper(), "TOINEN"), 1u);
        EXPECT_EQ(pagesExitStatus(next), 0);
        EXPECT_FALSE(p.left());
    }
}

}  // namespace
}  // namespace companions
