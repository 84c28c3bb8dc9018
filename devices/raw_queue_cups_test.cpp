// The raw back-end against a real CUPS scheduler of the test's own, with a small listener as the
// printer behind a raw socket queue: what a print system that stops answering does to the till
// and to the spool.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "devices/receipt_printing.h"
#include "platform/print_queues.h"
#include "tests/support/byte_listener.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/device_till.h"

namespace devices {
namespace {

using namespace std::chrono_literals;
using testing_support::ByteListener;
using testing_support::CupsScheduler;
using testing_support::DeviceTill;
using testing_support::WatchedPrintQueues;

constexpr auto kDelivery = 20s;

// A scheduler stopped while the job is being handed over holds the till until the client's time
// limit, not until the client gives up by itself; the receipt stays in its spool and goes out,
// once, ahead of the next one when the scheduler answers again.
TEST(RawQueueOnCups, AStoppedSchedulerHoldsThePrintOnlyUntilTheTimeLimitAndLosesNothing) {
    CupsScheduler cups;
    if (!cups.running())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << cups.whyNotRunning();
    ByteListener printer;
    ASSERT_GT(printer.port(), 0);
    ASSERT_TRUE(cups.addRawQueue("kuitti", printer.uri()));

    platform::CupsPrintQueues real(1s);
    WatchedPrintQueues queues(real);
    DeviceTill d;
    d->devices.printQueues = &queues;
    d.set("Portti", "RAW");
    d.set("Kirjoitin", "kuitti");
    d.set("Viive", "0");
    d.set("Leikkuri", "012");
    const auto print = [&](const std::string& line) {
        d.fillBuffer({line});
        printReceiptBuffer(*d, "");
    };

    print("ENSIMMAINEN");
    EXPECT_EQ(printer.waitFor(14, kDelivery), "ENSIMMAINEN\r\n\x0c");

    queues.beforeSubmit = [&] { cups.freeze(); };
    const auto begun = std::chrono::steady_clock::now();
    print("TOINEN");
    const auto held = std::chrono::steady_clock::now() - begun;
    EXPECT_LT(held, 5s);
    EXPECT_EQ(d.spool("DALMO.KPX"), "TOINEN\r\n\x0c");
    queues.beforeSubmit = nullptr;
    cups.thaw();

    print("KOLMAS");
    const std::string all = "ENSIMMAINEN\r\n\x0cTOINEN\r\n\x0cKOLMAS\r\n\x0c";
    EXPECT_EQ(printer.waitFor(all.size(), kDelivery), all);
    EXPECT_FALSE(d.exists("DALMO.KPX"));
    // Nothing more comes after a moment: the stopped hand-over left no job behind.
    EXPECT_EQ(printer.waitFor(all.size() + 1, 2s), all);
}

}  // namespace
}  // namespace devices
