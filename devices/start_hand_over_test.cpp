// A till killed at any change of a print settles the hand-over it left at its next start, before
// any document: a document the print system's queue shows is dropped without a word, one it does
// not show (or a device's) is asked about once, and the cashier's answer, true to the paper,
// decides whether it prints again with the next document. Every document comes out once, and the
// next document asks nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "devices/devices_state.h"
#include "devices/print_handover.h"
#include "devices/printer_backends.h"
#include "devices/spool_file.h"
#include "devices/start_hand_over.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/device_till.h"
#include "tests/support/fifo_device.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/pseudo_terminal.h"
#include "ui/message_box.h"

namespace devices::start_hand_over_testing {
namespace {

using namespace platform::literals;
using testing_support::DeviceTill;
using testing_support::readBytes;
using testing_support::writeBytes;

const std::string kAsked = "Kassa pysähtyi kesken tulostuksen"_w;

// What reaches the paper, as bytes in a file that a till in a killed child leaves behind.
class PaperPrintQueues : public testing_support::FakePrintQueues {
  public:
    explicit PaperPrintQueues(std::string paper) : paper_(std::move(paper)) {}
    platform::RawSubmission submitRaw(const std::string& queue, const std::string& file,
                                      const std::string& title) override {
        while (stalls) ::pause();
        const platform::RawSubmission job = FakePrintQueues::submitRaw(queue, file, title);
        writeBytes(paper_, readBytes(paper_) + jobs.back().bytes);
        return job;
    }
    std::optional<std::vector<int>> jobNumbers(const std::string& queue) override {
        if (!answers) return std::nullopt;
        const auto numbers = FakePrintQueues::jobNumbers(queue);
        // The print system stops right after its queue was looked in.
        if (stopsAfterLook) answers = false;
        return numbers;
    }
    // The print system takes the job and never answers, until the till is killed.
    bool stalls = false;

    bool stopsAfterLook = false;

  private:
    std::string paper_;
};

class PaperPagePrinter : public platform::PagePrinter {
  public:
    explicit PaperPagePrinter(std::string paper) : paper_(std::move(paper)) {}
    platform::PagePrint printLines(const std::string&, const platform::PrinterFont&,
                                   const std::vector<std::string>& lines) override {
        std::string text;
        for (const std::string& line : lines) text += platform::trim(line) + "\r\n";
        writeBytes(paper_, readBytes(paper_) + text);
        return platform::PagePrint::Printed;
    }
    std::optional<platform::PageMeasure> measurePage(const std::string&,
                                                     const platform::PrinterFont&) override {
        return std::nullopt;
    }

  private:
    std::string paper_;
};

struct Road {
    const char* port;
    const char* spool;
    bool queued;  // the print system keeps the jobs it took
};
constexpr Road kRoads[] = {{"RAW", "DALMO.KPX", true},
                           {"WIN", "DALMO.KPZ", true},
                           {"ING1", "DALMO.KPD", true},
                           {"A4", "DALMO.KPS", true},
                           {"LPT1", "DALMO.KPA", false}};

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A till on `road` whose paper is the file `paper`.
struct PaperTill {
    explicit PaperTill(const Road& road) : road(road) {
        d.set("Portti", road.port);
        d.set("Kirjoitin", "Kuitti");
        d.set("Viive", "0");
        d.set("Leikkuri", "012");
        writeBytes(paper, "");
        d.device("LPT1", paper);
        queues.queues = {"Kuitti"};
        d->devices.printQueues = &queues;
        d->devices.pagePrinter = &pages;
        d->devices.currentPrinter = "Kuitti";
    }

    void print(const std::string& line) {
        if (std::string(road.port) != "A4") {
            d.printReceiptLine(line);
            return;
        }
        d.fillBuffer({line});
        printBufferOnA4(*d);
    }

    const Road& road;
    DeviceTill d;
    const std::string paper = d.file("paperi.prn");
    PaperPrintQueues queues{paper};
    PaperPagePrinter pages{paper};
};

// What a till on `road` that nothing stopped puts on the paper for the first document and then
// for the second.
struct Reference {
    std::string first;
    std::string second;
};

Reference referenceOf(const Road& road) {
    PaperTill p(road);
    p.print("ENSIMMAINEN");
    const std::string first = readBytes(p.paper);
    p.print("TOINEN");
    return {first, readBytes(p.paper).substr(first.size())};
}

TEST(StartHandOver, ATillKilledAnywhereInAPrintSettlesItAtItsNextStart) {
    for (const Road& road : kRoads) {
        const Reference reference = referenceOf(road);
        ASSERT_NE(reference.first.find("ENSIMMAINEN"), std::string::npos) << road.port;
        PaperTill p(road);
        DeviceTill& d = p.d;
        d->files.closeAll();
        const auto before = testing_support::folderBytes(d->programFolder);
        int asked = 0;
        for (int change = 1;; ++change) {
            SCOPED_TRACE(std::string(road.port) + " killed at change " + std::to_string(change));
            d->files.closeAll();
            testing_support::restoreFolder(d->programFolder, before);
            d.t.boxes.clear();
            // The device copies alternate between two spools: the killed till prints into the
            // first.
            d->devices.currentSpoolFile = kSecondLineSpool;
            const bool cut = testing_support::runCutShortAt(
                change, testing_support::CutShort::Killed, [&] { p.print("ENSIMMAINEN"); });
            const bool out = readBytes(p.paper).find("ENSIMMAINEN") != std::string::npos;
            // A till killed before the document was whole in its spool never printed it.
            const bool spooled =
                out ||
                readBytes(d->programFolder + road.spool).find("ENSIMMAINEN") != std::string::npos;
            // The print system keeps what it printed among its jobs.
            if (road.queued && out) p.queues.jobs.push_back({"Kuitti", "", "NoxWin"});
            std::size_t atStart = 0;
            d.t.boxes.onShow = [&](const ui::ShownBox& box) {
                if (box.prompt.find(kAsked) == std::string::npos) return;
                ++atStart;
                d.t.boxes.queueAnswer(out ? ui::kAnswerNo : ui::kAnswerYes);
            };
            const bool recorded = d.recorded(road.spool);
            const std::string paperBefore = readBytes(p.paper);
            settleHandOversAtStart(*d);
            d.t.boxes.onShow = nullptr;
            EXPECT_EQ(d.t.boxes.shown().size(), atStart);
            EXPECT_LE(atStart, 1u);
            if (road.queued && out) {
                EXPECT_EQ(atStart, 0u);
            }
            asked += static_cast<int>(atStart);
            if (recorded &&
                readBytes(d->programFolder + road.spool).find("ENSIMMAINEN") != std::string::npos) {
                EXPECT_FALSE(d.recorded(road.spool));
            }
            // A "yes" prints the document at once, whole, and nothing else.
            const std::string afterStart = readBytes(p.paper);
            EXPECT_EQ(afterStart, paperBefore + (atStart == 1 && !out ? reference.first : ""));
            // The next document asks nothing and prints only itself, unless the first one
            // waited in its spool unasked; the paper has each document once.
            const bool waiting = spooled && afterStart.find("ENSIMMAINEN") == std::string::npos;
            p.print("TOINEN");
            EXPECT_EQ(d.t.boxes.shown().size(), atStart);
            if (!waiting) {
                EXPECT_EQ(readBytes(p.paper), afterStart + reference.second);
            }
            EXPECT_EQ(occurrences(readBytes(p.paper), "ENSIMMAINEN"), spooled ? 1u : 0u);
            EXPECT_EQ(occurrences(readBytes(p.paper), "TOINEN"), 1u);
            if (!cut) break;
        }
        // The queue shows every document the print system took here, so only the device's
        // document is asked about.
        if (!road.queued) {
            EXPECT_GT(asked, 0) << road.port;
        }
    }
}

// The printing program has the document and never answers, until the till is killed.
class StayingPagePrinter : public platform::PagePrinter {
  public:
    platform::PagePrint printLines(const std::string&, const platform::PrinterFont&,
                                   const std::vector<std::string>&) override {
        for (;;) ::pause();
    }
    std::optional<platform::PageMeasure> measurePage(const std::string&,
                                                     const platform::PrinterFont&) override {
        return std::nullopt;
    }
};

// A print system that does not answer at the start: the cashier is asked, and the documents after
// it try the print system with the short check instead of its limit, and print once it answers.
TEST(StartHandOver, APrintSystemSilentAtTheStartCostsItsLimitOnce) {
    PaperTill p(kRoads[1]);
    DeviceTill& d = p.d;
    StayingPagePrinter staying;
    d->devices.pagePrinter = &staying;
    d.killDuringPrint([&] { p.print("ENSIMMAINEN"); }, [&] { return d.recorded("DALMO.KPZ"); });
    d->devices.pagePrinter = &p.pages;
    p.queues.answers = false;
    d.t.boxes.queueAnswer(ui::kAnswerYes);
    settleHandOversAtStart(*d);
    // The document the cashier has print again tries the print system at once, with the short
    // check, and is told to wait.
    ASSERT_EQ(d.t.boxes.shown().size(), 2u);
    EXPECT_NE(d.t.boxes.shown()[0].prompt.find(kAsked), std::string::npos);
    EXPECT_EQ(d->devices.limitsWaited, 1);
    EXPECT_EQ(d->devices.checksWaited, 1);
    p.print("TOINEN");
    EXPECT_EQ(d->devices.limitsWaited, 1);
    EXPECT_EQ(d->devices.checksWaited, 2);
    EXPECT_EQ(readBytes(p.paper), "");
    p.queues.answers = true;
    p.print("KOLMAS");
    const std::string paper = readBytes(p.paper);
    for (const char* line : {"ENSIMMAINEN", "TOINEN", "KOLMAS"}) {
        EXPECT_EQ(occurrences(paper, line), 1u) << line;
    }
    EXPECT_LT(paper.find("ENSIMMAINEN"), paper.find("TOINEN"));
    EXPECT_LT(paper.find("TOINEN"), paper.find("KOLMAS"));
    EXPECT_EQ(d->devices.limitsWaited, 1);
    EXPECT_FALSE(d.recorded("DALMO.KPZ"));
}

// A till killed while its printer held the first document's hand-over, before anything of it
// reached the paper. The parallel port stays full.
void killWithTheDocumentHandedOver(PaperTill& p, testing_support::FifoDevice& port) {
    DeviceTill& d = p.d;
    StayingPagePrinter staying;
    d->devices.pagePrinter = &staying;
    p.queues.stalls = true;
    d.device("LPT1", port.path());
    port.fill();
    d->devices.currentSpoolFile = kSecondLineSpool;
    d.killDuringPrint([&] { p.print("ENSIMMAINEN"); }, [&] { return d.recorded(p.road.spool); });
    d->devices.pagePrinter = &p.pages;
    p.queues.stalls = false;
}

// The printer dies right when the cashier has the document print again at the start: that print
// waits the limit once and is told, the next document only checks the printer, and once it is
// back the paper has each document once, the cashier asked nothing more.
TEST(StartHandOver, APrinterDeadDuringThePrintAtTheStartCostsItsLimitOnce) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.port);
        PaperTill p(road);
        DeviceTill& d = p.d;
        std::optional<testing_support::FifoDevice> port(std::in_place, d.file("lpt1.fifo"));
        killWithTheDocumentHandedOver(p, *port);
        ASSERT_EQ(readBytes(p.paper), "");
        d->devices.deviceTimeLimitMs = 300;
        d->devices.deadPrinterCheckMs = 20;
        if (road.queued) {
            p.queues.stopsAfterLook = true;
            port.reset();
            d.device("LPT1", p.paper);
        }
        d.t.boxes.queueAnswer(ui::kAnswerYes);
        settleHandOversAtStart(*d);
        const auto& shown = d.t.boxes.shown();
        ASSERT_GE(shown.size(), 2u);
        EXPECT_NE(shown[0].prompt.find(kAsked), std::string::npos);
        EXPECT_EQ(d->devices.limitsWaited, 1);
        const std::size_t toldAtStart = shown.size();
        p.print("TOINEN");
        EXPECT_EQ(d->devices.limitsWaited, 1);
        EXPECT_EQ(d->devices.checksWaited, 1);
        EXPECT_GT(d.t.boxes.shown().size(), toldAtStart);
        EXPECT_EQ(readBytes(p.paper), "");

        // Back: the next documents print what waited and themselves, once each, asking nothing.
        // A sheet that could not go was kept as text in the work folder instead of waiting.
        p.queues.stopsAfterLook = false;
        p.queues.answers = true;
        port.reset();
        d.device("LPT1", p.paper);
        d.t.boxes.clear();
        p.print("KOLMAS");
        p.print("NELJAS");
        EXPECT_TRUE(d.t.boxes.shown().empty());
        EXPECT_EQ(d->devices.limitsWaited, 1);
        const bool sheet = std::string(road.port) == "A4";
        const std::string paper = readBytes(p.paper);
        for (const char* line : {"ENSIMMAINEN", "TOINEN"}) {
            EXPECT_EQ(occurrences(paper, line), sheet ? 0u : 1u) << line;
            std::size_t kept = 0;
            for (const auto& [name, bytes] : testing_support::folderBytes(d->programFolder)) {
                if (!p.paper.ends_with(name)) kept += occurrences(bytes, line);
            }
            EXPECT_EQ(kept, sheet ? 1u : 0u) << line;
        }
        for (const char* line : {"KOLMAS", "NELJAS"}) {
            EXPECT_EQ(occurrences(paper, line), 1u) << line;
        }
        // A print queue keeps the order (the parallel port's two spools take turns).
        if (road.queued && !sheet) {
            EXPECT_LT(paper.find("ENSIMMAINEN"), paper.find("KOLMAS"));
        }
        EXPECT_FALSE(d.recorded(road.spool));
    }
}

// A serial printer, a pseudo-terminal: a till stopped after it recorded the hand-over of a
// receipt and before the printer had it. The cashier's "yes" at the start sends the receipt at
// once, a "no" drops it; the next receipt goes alone either way.
TEST(StartHandOver, ASerialReceiptAnsweredAtTheStartGoesAtOnceOrNever) {
    const std::string receipt = "ENSIMMAINEN\r\n\x1bi";
    for (const int answer : {ui::kAnswerYes, ui::kAnswerNo}) {
        SCOPED_TRACE(answer);
        DeviceTill d;
        d.set("Portti", "COM1");
        d.set("Viive", "0");
        d.set("Leikkuri", "027/105");
        testing_support::PseudoTerminal printer;
        d.device("COM1", printer.devicePath());
        writeBytes(d.file(kSerialSpool), receipt);
        {
            const SpoolInTurn inTurn(*d, kSerialSpool);
            ASSERT_TRUE(noteHandOver(*d, receipt));
        }
        d.t.boxes.queueAnswer(answer);
        settleHandOversAtStart(*d);
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        EXPECT_NE(d.t.boxes.shown()[0].prompt.find(kAsked), std::string::npos);
        EXPECT_EQ(printer.received(), answer == ui::kAnswerYes ? receipt : "");
        EXPECT_FALSE(d.exists(kSerialSpool));
        EXPECT_FALSE(d.recorded(kSerialSpool));
        d.printReceiptLine("TOINEN");
        EXPECT_EQ(printer.received(), "TOINEN\r\n\x1bi");
        EXPECT_EQ(d.t.boxes.shown().size(), 1u);
    }
}

}  // namespace
}  // namespace devices::start_hand_over_testing
