// A till killed at any change of a print settles the hand-over it left at its next start, before
// any document: a document the print system's queue shows is dropped without a word, one it does
// not show (or a device's) is asked about once, and the cashier's answer, true to the paper,
// decides whether it prints again with the next document. Every document comes out once, and the
// next document asks nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "devices/devices_state.h"
#include "devices/print_handover.h"
#include "devices/printer_backends.h"
#include "devices/spool_file.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/device_till.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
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
        const platform::RawSubmission job = FakePrintQueues::submitRaw(queue, file, title);
        writeBytes(paper_, readBytes(paper_) + jobs.back().bytes);
        return job;
    }
    std::optional<std::vector<int>> jobNumbers(const std::string& queue) override {
        if (!answers) return std::nullopt;
        return FakePrintQueues::jobNumbers(queue);
    }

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

TEST(StartHandOver, ATillKilledAnywhereInAPrintSettlesItAtItsNextStart) {
    for (const Road& road : kRoads) {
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
            const bool recorded = d.exists(std::string(road.spool) + ".KESKEN");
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
                EXPECT_FALSE(d.exists(std::string(road.spool) + ".KESKEN"));
            }
            // The next document asks nothing; the paper has each document once.
            p.print("TOINEN");
            EXPECT_EQ(d.t.boxes.shown().size(), atStart);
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
    d.killDuringPrint([&] { p.print("ENSIMMAINEN"); },
                      [&] { return d.exists("DALMO.KPZ.KESKEN"); });
    d->devices.pagePrinter = &p.pages;
    p.queues.answers = false;
    d.t.boxes.queueAnswer(ui::kAnswerYes);
    settleHandOversAtStart(*d);
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    EXPECT_NE(d.t.boxes.shown()[0].prompt.find(kAsked), std::string::npos);
    EXPECT_EQ(d->devices.limitsWaited, 1);
    p.print("TOINEN");
    EXPECT_EQ(d->devices.limitsWaited, 1);
    EXPECT_EQ(d->devices.checksWaited, 1);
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
    EXPECT_FALSE(d.exists("DALMO.KPZ.KESKEN"));
}

}  // namespace
}  // namespace devices::start_hand_over_testing
