// The documents that go through the desktop's printing (a driver printer's and an ING printer's
// receipts without its object, and A4 sheets): a till killed while the printing program has the
// document finds it in its queue at its next document, or asks whether it came out; a document
// whose program was ended at the limit is looked for in its queue before it goes again. Each
// document comes out once.

#include "devices/page_hand_over.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "devices/devices_state.h"
#include "devices/printer_backends.h"
#include "devices/receipt_printing.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/device_till.h"
#include "tests/support/test_times.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using namespace platform::literals;
using testing_support::DeviceTill;
using testing_support::readBytes;
using testing_support::writeBytes;

using Lines = std::vector<std::string>;

// The roads, each with the spool it prints from and the blanks before a line on its page.
struct Road {
    const char* port;
    const char* spool;
    std::size_t indent;
};
constexpr Road kRoads[] = {
    {"WIN", "DALMO.KPZ", 0}, {"ING1", "DALMO.KPD", 0}, {"A4", "DALMO.KPS", 30}};

// A till on `road` whose printer is the queue "Kuitti" of the print system.
void setUp(DeviceTill& d, const Road& road) {
    d.set("Portti", road.port);
    d.set("Kirjoitin", "Kuitti");
    d.set("Viive", "0");
    d.queues.queues = {"Kuitti"};
    // The ING receipt and the A4 sheet go to the application's current printer.
    d->devices.currentPrinter = "Kuitti";
}

// A document of one line on the road: a receipt, or an A4 sheet.
void printDocument(DeviceTill& d, const Road& road, const std::string& line) {
    if (road.indent == 0) {
        d.printReceiptLine(line);
        return;
    }
    d.fillBuffer({line});
    printBufferOnA4(*d);
}

// The lines as the road's page has them.
Lines onPage(const Road& road, Lines lines) {
    for (std::string& line : lines) line.insert(0, road.indent, ' ');
    return lines;
}

// The printing program has handed the document to the print system (written to a file, what
// the printer would print) and then stays, until the till is killed.
class TakingThenStayingPrinter : public platform::PagePrinter {
  public:
    explicit TakingThenStayingPrinter(std::string taken) : taken_(std::move(taken)) {}
    platform::PagePrint printLines(const std::string&, const platform::PrinterFont&,
                                   const Lines& lines) override {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        writeBytes(taken_, text);
        for (;;) ::pause();
    }
    std::optional<platform::PageMeasure> measurePage(const std::string&,
                                                     const platform::PrinterFont&) override {
        return std::nullopt;
    }

  private:
    std::string taken_;
};

// What the till that starts again finds: the job in the queue (the print system took the
// document before the kill), or nothing, and then the cashier's answer.
struct AfterKill {
    const char* name;
    bool jobInQueue;
    int answer;
    Lines printed;
};

TEST(PageHandOver, ATillKilledWhileThePrintingProgramHasTheDocumentFindsItOrAsks) {
    const AfterKill cases[] = {
        {"not in the queue, not printed", false, ui::kAnswerNo, {"TOINEN"}},
        {"not in the queue, printed again", false, ui::kAnswerYes, {"ENSIMMAINEN", "TOINEN"}},
        {"in the queue", true, ui::kAnswerNo, {"TOINEN"}},
    };
    for (const Road& road : kRoads) {
        for (const AfterKill& after : cases) {
            SCOPED_TRACE(std::string(road.port) + ": " + after.name);
            DeviceTill d;
            setUp(d, road);
            const std::string taken = d.file("taken.txt");
            TakingThenStayingPrinter staying(taken);
            d->devices.pagePrinter = &staying;
            d.killDuringPrint(
                [&] { printDocument(d, road, "ENSIMMAINEN"); },
                [&] { return readBytes(taken) == onPage(road, {"ENSIMMAINEN"})[0] + "\n"; });
            EXPECT_TRUE(d.recorded(road.spool));
            if (after.jobInQueue) d.queues.jobs.push_back({"Kuitti", "", "NoxWin"});

            d->devices.pagePrinter = &d.pages;
            if (!after.jobInQueue) d.t.boxes.queueAnswer(after.answer);
            printDocument(d, road, "TOINEN");
            ASSERT_EQ(d.t.boxes.shown().size(), after.jobInQueue ? 0u : 1u);
            if (!after.jobInQueue) {
                EXPECT_NE(d.t.boxes.shown()[0].prompt.find("Kassa pysähtyi kesken tulostuksen"_w),
                          std::string::npos);
                EXPECT_NE(d.t.boxes.shown()[0].prompt.find(road.spool), std::string::npos);
            }
            ASSERT_EQ(d.pages.documents.size(), 1u);
            EXPECT_EQ(d.pages.documents[0].lines, onPage(road, after.printed));
            EXPECT_FALSE(d.exists(road.spool));
            EXPECT_FALSE(d.recorded(road.spool));
        }
    }
}

// A print system whose answer about its jobs can be held back.
class SilentAboutJobs : public testing_support::FakePrintQueues {
  public:
    std::optional<std::vector<int>> jobNumbers(const std::string& queue) override {
        if (!jobsAnswer) return std::nullopt;
        return FakePrintQueues::jobNumbers(queue);
    }
    bool jobsAnswer = true;
};

// The printing program answers too late; the print system took the document (a job in the
// queue) or not.
class LatePrinter : public testing_support::RecordingPagePrinter {
  public:
    explicit LatePrinter(testing_support::FakePrintQueues& queues) : queues_(queues) {}
    platform::PagePrint printLines(const std::string& queue, const platform::PrinterFont& font,
                                   const Lines& lines) override {
        if (!late) return RecordingPagePrinter::printLines(queue, font, lines);
        if (tookIt) {
            documents.push_back({queue, font, lines});
            queues_.jobs.push_back({queue, "", "NoxWin"});
        }
        return platform::PagePrint::NoAnswer;
    }
    bool late = false;
    bool tookIt = false;

  private:
    testing_support::FakePrintQueues& queues_;
};

// A document whose answer came too late is told as not known to have printed; before the next
// document the queue is asked: a job taken after all is not printed again, one not taken goes
// with the next document; while the queue does not answer the document waits. A document for the
// default printer goes to the queue the print system names as its default, and is looked for
// there. Every document comes out once.
TEST(PageHandOver, ADocumentWhoseAnswerCameTooLateIsLookedForInTheQueue) {
    for (const Road& road : kRoads) {
        for (const bool byDefault : {false, true}) {
            // The driver printer's receipt always names its queue.
            if (byDefault && std::string(road.port) == "WIN") continue;
            for (const bool tookIt : {true, false}) {
                SCOPED_TRACE(std::string(road.port) + (byDefault ? " default" : " named") +
                             (tookIt ? " taken" : " not taken"));
                DeviceTill d;
                setUp(d, road);
                SilentAboutJobs queues;
                queues.queues = {"Muu", "Kuitti"};
                d->devices.printQueues = &queues;
                if (byDefault) {
                    d->devices.currentPrinter.clear();
                    queues.defaultName = "Kuitti";
                }
                LatePrinter printer(queues);
                d->devices.pagePrinter = &printer;
                printDocument(d, road, "EKA");
                printer.late = true;
                printer.tookIt = tookIt;
                printDocument(d, road, "TOKA");
                printer.late = false;
                ASSERT_EQ(d.t.boxes.shown().size(), 1u);
                const std::string& told = d.t.boxes.shown()[0].prompt;
                EXPECT_TRUE(told.starts_with("Ei tiedetä, tulostuiko tuloste: kirjoitin "_w));
                EXPECT_NE(told.find(" ei vastannut ajoissa"), std::string::npos);
                EXPECT_TRUE(d.recorded(road.spool));

                // The queue does not answer: nothing goes, the document waits.
                queues.jobsAnswer = false;
                printDocument(d, road, "KOLMAS");
                queues.jobsAnswer = true;
                d.t.boxes.clear();
                printDocument(d, road, "NELJAS");
                std::vector<Lines> printed;
                for (const auto& document : printer.documents) {
                    EXPECT_EQ(document.queue, "Kuitti");
                    printed.push_back(document.lines);
                }
                std::vector<Lines> once = {onPage(road, {"EKA"})};
                if (tookIt) {
                    once.push_back(onPage(road, {"TOKA"}));
                    once.push_back(onPage(road, {"KOLMAS", "NELJAS"}));
                } else {
                    once.push_back(onPage(road, {"TOKA", "KOLMAS", "NELJAS"}));
                }
                EXPECT_EQ(printed, once);
                EXPECT_TRUE(d.t.boxes.shown().empty());
                EXPECT_FALSE(d.exists(road.spool));
                EXPECT_FALSE(d.recorded(road.spool));
            }
        }
    }
}

// A document for the default printer of a print system that has none is not handed over: the
// cashier is told so, with what to do; a receipt waits in its spool, an A4 sheet is kept as text.
TEST(PageHandOver, NoDefaultPrinterIsToldWithWhatToDo) {
    for (const Road& road : kRoads) {
        if (std::string(road.port) == "WIN") continue;
        SCOPED_TRACE(road.port);
        DeviceTill d;
        setUp(d, road);
        d->devices.currentPrinter.clear();
        printDocument(d, road, "EKA");
        EXPECT_TRUE(d.pages.documents.empty());
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        const std::string& told = d.t.boxes.shown()[0].prompt;
        EXPECT_NE(told.find("oletuskirjoitinta"), std::string::npos);
        EXPECT_NE(told.find("lpoptions -d"), std::string::npos) << told;
        const bool sheet = road.indent > 0;
        EXPECT_EQ(d.exists(road.spool), !sheet);
        EXPECT_EQ(platform::listFolder(d->workFolder, "TULOSTE-*.TXT").size(), sheet ? 1u : 0u);
        EXPECT_FALSE(d.recorded(road.spool));

        // Once the print system has a default printer, the document comes out once.
        d.queues.defaultName = "Kuitti";
        d.t.boxes.clear();
        printDocument(d, road, "TOKA");
        ASSERT_EQ(d.pages.documents.size(), 1u);
        EXPECT_EQ(d.pages.documents[0].queue, "Kuitti");
        EXPECT_EQ(d.pages.documents[0].lines,
                  onPage(road, sheet ? Lines{"TOKA"} : Lines{"EKA", "TOKA"}));
        EXPECT_TRUE(d.t.boxes.shown().empty());
        EXPECT_FALSE(d.exists(road.spool));
    }
}

}  // namespace
}  // namespace devices
