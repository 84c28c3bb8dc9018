// The receipts that go through the desktop's printing (a driver printer, an ING printer without
// its object): a till killed while the printing program has the receipt asks at its next
// document whether it came out; a receipt whose program was ended at the limit is looked for in
// its queue before it goes again. Each receipt comes out once.

#include "devices/page_hand_over.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "devices/devices_state.h"
#include "devices/receipt_printing.h"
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

// The two roads, each with the spool it prints from.
struct Road {
    const char* port;
    const char* spool;
};
constexpr Road kRoads[] = {{"WIN", "DALMO.KPZ"}, {"ING1", "DALMO.KPD"}};

// A till on `road` whose printer is the queue "Kuitti" of the print system.
void setUp(DeviceTill& d, const Road& road) {
    d.set("Portti", road.port);
    d.set("Kirjoitin", "Kuitti");
    d.set("Viive", "0");
    d.queues.queues = {"Kuitti"};
    // The ING receipt goes to the application's current printer.
    d->devices.currentPrinter = "Kuitti";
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

TEST(PageHandOver, ATillKilledWhileThePrintingProgramHasTheReceiptAsksBeforeItPrintsAgain) {
    for (const Road& road : kRoads) {
        for (const int answer : {ui::kAnswerNo, ui::kAnswerYes}) {
            SCOPED_TRACE(std::string(road.port) + (answer == ui::kAnswerYes ? " yes" : " no"));
            DeviceTill d;
            setUp(d, road);
            const std::string taken = d.file("taken.txt");
            TakingThenStayingPrinter staying(taken);
            d->devices.pagePrinter = &staying;
            d.killDuringPrint([&] { d.printReceiptLine("ENSIMMAINEN"); },
                              [&] { return readBytes(taken) == "ENSIMMAINEN\n"; });
            EXPECT_TRUE(d.exists(std::string(road.spool) + ".KESKEN"));

            d->devices.pagePrinter = &d.pages;
            d.t.boxes.queueAnswer(answer);
            d.printReceiptLine("TOINEN");
            ASSERT_EQ(d.t.boxes.shown().size(), 1u);
            EXPECT_NE(d.t.boxes.shown()[0].prompt.find("Kassa pysähtyi kesken tulostuksen"_w),
                      std::string::npos);
            EXPECT_NE(d.t.boxes.shown()[0].prompt.find(road.spool), std::string::npos);
            ASSERT_EQ(d.pages.documents.size(), 1u);
            const Lines once =
                answer == ui::kAnswerYes ? Lines{"ENSIMMAINEN", "TOINEN"} : Lines{"TOINEN"};
            EXPECT_EQ(d.pages.documents[0].lines, once);
            EXPECT_FALSE(d.exists(road.spool));
            EXPECT_FALSE(d.exists(std::string(road.spool) + ".KESKEN"));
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

// A receipt whose answer came too late is told; before the next document the queue is asked: a
// job taken after all is not printed again, one not taken goes with the next document; while the
// queue does not answer the receipt waits. Every receipt comes out once.
TEST(PageHandOver, AReceiptWhoseAnswerCameTooLateIsLookedForInTheQueue) {
    for (const Road& road : kRoads) {
        for (const bool tookIt : {true, false}) {
            SCOPED_TRACE(std::string(road.port) + (tookIt ? " taken" : " not taken"));
            DeviceTill d;
            setUp(d, road);
            SilentAboutJobs queues;
            queues.queues = {"Kuitti"};
            d->devices.printQueues = &queues;
            LatePrinter printer(queues);
            d->devices.pagePrinter = &printer;
            d.printReceiptLine("EKA");
            printer.late = true;
            printer.tookIt = tookIt;
            d.printReceiptLine("TOKA");
            printer.late = false;
            ASSERT_EQ(d.t.boxes.shown().size(), 1u);
            EXPECT_NE(d.t.boxes.shown()[0].prompt.find("ei vastannut ajoissa"), std::string::npos);
            EXPECT_TRUE(d.exists(std::string(road.spool) + ".KESKEN"));

            // The queue does not answer: nothing goes, the receipt waits.
            queues.jobsAnswer = false;
            d.printReceiptLine("KOLMAS");
            queues.jobsAnswer = true;
            d.t.boxes.clear();
            d.printReceiptLine("NELJAS");
            std::vector<Lines> printed;
            for (const auto& document : printer.documents) printed.push_back(document.lines);
            const std::vector<Lines> once =
                tookIt ? std::vector<Lines>{{"EKA"}, {"TOKA"}, {"KOLMAS", "NELJAS"}}
                       : std::vector<Lines>{{"EKA"}, {"TOKA", "KOLMAS", "NELJAS"}};
            EXPECT_EQ(printed, once);
            EXPECT_TRUE(d.t.boxes.shown().empty());
            EXPECT_FALSE(d.exists(road.spool));
            EXPECT_FALSE(d.exists(std::string(road.spool) + ".KESKEN"));
        }
    }
}

}  // namespace
}  // namespace devices
