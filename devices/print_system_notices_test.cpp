// What the cashier is told when the print system itself is what fails a raw or driver receipt: a
// stopped queue, which takes the receipt and holds it; no print system running; no queue named.
// Each is named in words that say what to do, and no receipt prints twice.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "devices/devices_state.h"
#include "devices/printer_backends.h"
#include "devices/receipt_printing.h"
#include "platform/file.h"
#include "platform/print_queues.h"
#include "platform/text.h"
#include "tests/support/byte_listener.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/device_till.h"
#include "tests/support/test_times.h"

namespace devices {
namespace {

using namespace std::chrono_literals;
using namespace platform::literals;
using testing_support::DeviceTill;

constexpr auto kNoticeClientLimit = 10s;

// A stopped queue takes the receipt: it is not kept for a second print, and the cashier is told
// once while the queue stays stopped, with the command that starts it; started, the queue prints
// each receipt once.
TEST(PrintSystemNotices, AStoppedQueueIsToldOnceAndPrintsEachReceiptOnceWhenStarted) {
    testing_support::CupsScheduler cups;
    if (!cups.running())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << cups.whyNotRunning();
    testing_support::ByteListener printer;
    ASSERT_GT(printer.port(), 0);
    ASSERT_TRUE(cups.addRawQueue("kuitti", printer.uri()));
    platform::CupsPrintQueues queues(kNoticeClientLimit);
    DeviceTill d;
    d->devices.printQueues = &queues;
    d.set("Portti", "RAW");
    d.set("Kirjoitin", "kuitti");
    d.set("Viive", "0");
    ASSERT_TRUE(cups.stopQueue("kuitti"));
    d.printReceiptLine("EKA");
    d.printReceiptLine("TOKA");
    EXPECT_FALSE(d.exists("DALMO.KPX"));
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    const std::string& notice = d.t.boxes.shown()[0].prompt;
    EXPECT_NE(notice.find("jono on pysäytetty"_w), std::string::npos);
    EXPECT_NE(notice.find("cupsenable kuitti"), std::string::npos);

    ASSERT_TRUE(cups.startQueue("kuitti"));
    const std::string both = "EKA\r\nTOKA\r\n";
    EXPECT_EQ(printer.waitFor(both.size(), 60s), both);
    d.t.boxes.clear();
    d.printReceiptLine("KOLMAS");
    const std::string all = both + "KOLMAS\r\n";
    EXPECT_EQ(printer.waitFor(all.size(), 60s), all);
    EXPECT_TRUE(d.t.boxes.shown().empty());
}

// An environment variable set while a test lives: the print system's address, or the search
// path of its client programs.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* previous = ::getenv(name)) previous_ = previous;
        ::setenv(name, value.c_str(), 1);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(PrintSystemNotices, NoPrintSystemAndNoQueueAreToldWithWhatToDo) {
    // The receipts wait in their spools; an A4 sheet, for the print system's default printer, is
    // kept as text.
    const struct {
        const char* port;
        const char* spool;
    } roads[] = {{"RAW", "DALMO.KPX"}, {"WIN", "DALMO.KPZ"}, {"ING1", "DALMO.KPD"}, {"A4", ""}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.port);
        DeviceTill d;
        const ScopedVariable none("CUPS_SERVER", d.file("no-cups.sock"));
        platform::CupsPrintQueues queues(kNoticeClientLimit);
        d->devices.printQueues = &queues;
        d.set("Portti", road.port);
        d.set("Viive", "0");
        if (*road.spool == 0) {
            d.fillBuffer({"EKA"});
            printBufferOnA4(*d);
        } else {
            d.printReceiptLine("EKA");
        }
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        const std::string& told = d.t.boxes.shown()[0].prompt;
        EXPECT_NE(told.find("(CUPS) ei ole käynnissä"_w), std::string::npos) << told;
        EXPECT_NE(told.find("systemctl start cups"), std::string::npos);
        if (*road.spool != 0) {
            EXPECT_EQ(d.spool(road.spool), "EKA\r\n");
        } else {
            EXPECT_EQ(platform::listFolder(d->workFolder, "TULOSTE-*.TXT").size(), 1u);
        }
    }
    // A print system that runs, with no queue at all.
    DeviceTill d;
    d.set("Portti", "RAW");
    d.set("Viive", "0");
    d.printReceiptLine("EKA");
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    const std::string& notice = d.t.boxes.shown()[0].prompt;
    EXPECT_NE(notice.find("kuittikirjoittimelle ei ole tulostusjonoa"_w), std::string::npos)
        << notice;
    EXPECT_NE(notice.find("Kirjoitin=kuitti"), std::string::npos);
    EXPECT_EQ(notice.find("kirjoitin  "), std::string::npos);
    EXPECT_TRUE(d.queues.jobs.empty());
}

// A print system that answers its clients with an error at once (a scheduler in trouble) has not
// said it has no queue: the receipt waits, told as not answered, never as a queue to be made.
TEST(PrintSystemNotices, AClientThatFailsIsNeverToldAsNoQueue) {
    for (const char* port : {"RAW", "A4"}) {
        SCOPED_TRACE(port);
        DeviceTill d;
        std::filesystem::create_directories(d.file("bin"));
        testing_support::writeBytes(
            d.file("bin/lpstat"), "#!/bin/sh\necho 'lpstat: Internal Server Error' >&2\nexit 1\n");
        ::chmod(d.file("bin/lpstat").c_str(), 0755);
        const char* path = ::getenv("PATH");
        const ScopedVariable failing("PATH", d.file("bin") + ":" + (path != nullptr ? path : ""));
        platform::CupsPrintQueues queues(kNoticeClientLimit);
        d->devices.printQueues = &queues;
        d.set("Portti", port);
        d.set("Viive", "0");
        if (std::string(port) == "A4") {
            d.fillBuffer({"EKA"});
            printBufferOnA4(*d);
        } else {
            d.set("Kirjoitin", "kuitti");
            d.printReceiptLine("EKA");
        }
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        const std::string& told = d.t.boxes.shown()[0].prompt;
        for (const std::string& untrue :
             {"tulostusjonoa"_w, "lpadmin"_w, "oletuskirjoitinta"_w, "ei ole käynnissä"_w}) {
            EXPECT_EQ(told.find(untrue), std::string::npos) << told;
        }
        if (std::string(port) == "RAW") {
            EXPECT_NE(told.find("kuitti ei vastannut ajoissa"_w), std::string::npos) << told;
            EXPECT_EQ(d.spool("DALMO.KPX"), "EKA\r\n");
        } else {
            EXPECT_TRUE(d.pages.documents.empty());
        }
    }
}

}  // namespace
}  // namespace devices
