// The raw back-end against a real CUPS scheduler of the test's own, with a small listener as the
// printer behind a raw socket queue: what a print system that stops answering does to the till
// and to the spool.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "devices/cash_drawer.h"
#include "devices/customer_display.h"
#include "devices/devices_state.h"
#include "devices/receipt_printing.h"
#include "platform/print_queues.h"
#include "tests/support/answer_limits.h"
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
// The till's limit on the print system's client programs: long enough for a loaded machine to
// start them, short enough for a test.
constexpr auto kClientLimit = 3s;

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

    platform::CupsPrintQueues real(kClientLimit);
    WatchedPrintQueues queues(real);
    DeviceTill d;
    d->devices.printQueues = &queues;
    d->devices.deadPrinterCheckMs = static_cast<int>(kClientLimit / 1ms);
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
    EXPECT_LT(held, kClientLimit + testing_support::kLimitSlack);
    EXPECT_EQ(d.spool("DALMO.KPX"), "TOINEN\r\n\x0c");
    queues.beforeSubmit = nullptr;
    cups.thaw();

    // The print system that let the till wait is tried again at the next document.
    print("KOLMAS");
    const std::string all = "ENSIMMAINEN\r\n\x0cTOINEN\r\n\x0cKOLMAS\r\n\x0c";
    EXPECT_EQ(printer.waitFor(all.size(), kDelivery), all);
    EXPECT_FALSE(d.exists("DALMO.KPX"));
    // Nothing more comes after a moment: the stopped hand-over left no job behind.
    EXPECT_EQ(printer.waitFor(all.size() + 1, 2s), all);
}

// A raw receipt printer behind a real scheduler of the test's own, the till's print-system limit
// a few seconds.
struct CupsTill {
    explicit CupsTill(CupsScheduler& cups) : real(kClientLimit), queues(real) {
        d->devices.printQueues = &queues;
        d.set("Portti", "RAW");
        d.set("Kirjoitin", "kuitti");
        d.set("Viive", "0");
        d.set("Leikkuri", "012");
        d.set("Laatikko", "027/112/000/025/250/");
        // A print system that did not answer is checked within this before the next document:
        // as long as a loaded machine needs to start a client program.
        d->devices.deadPrinterCheckMs = static_cast<int>(kClientLimit / 1ms);
        ok = printer.port() > 0 && cups.addRawQueue("kuitti", printer.uri());
    }
    void print(const std::string& line) {
        d.fillBuffer({line});
        printReceiptBuffer(*d, "");
    }
    void nextCustomer() { d.t.boxes.clear(); }
    ByteListener printer;
    platform::CupsPrintQueues real;
    WatchedPrintQueues queues;
    DeviceTill d;
    bool ok = false;
};

// The print system takes a job but its answer comes after the till's limit: the receipt stays in
// the spool and the cashier is told; before the next print the queue shows the job was taken, so
// only the new receipt goes. Each prints once.
TEST(RawQueueOnCups, AJobWhoseAnswerCameLateIsFoundInTheQueueAndNotSentAgain) {
    CupsScheduler cups;
    if (!cups.running())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << cups.whyNotRunning();
    CupsTill c(cups);
    ASSERT_TRUE(c.ok);
    c.print("ENSIMMAINEN");
    c.queues.answerTooLate = true;
    c.print("TOINEN");
    c.queues.answerTooLate = false;
    EXPECT_EQ(c.d.spool("DALMO.KPX"), "TOINEN\r\n\x0c");
    ASSERT_EQ(c.d.t.boxes.shown().size(), 1u);
    EXPECT_NE(c.d.t.boxes.shown()[0].prompt.find("kuitti"), std::string::npos);

    c.nextCustomer();
    c.print("KOLMAS");
    const std::string all = "ENSIMMAINEN\r\n\x0cTOINEN\r\n\x0cKOLMAS\r\n\x0c";
    EXPECT_EQ(c.printer.waitFor(all.size(), kDelivery), all);
    EXPECT_EQ(c.printer.waitFor(all.size() + 1, 2s), all);
    EXPECT_FALSE(c.d.exists("DALMO.KPX"));
    EXPECT_TRUE(c.d.t.boxes.shown().empty());
}

// A queue that turns jobs away keeps each receipt in the spool with a notice naming the queue;
// once it takes jobs again the receipts go in order, once. A stopped scheduler costs the kick and
// the receipt at most one limit each, and the next document, once it answers, takes both.
TEST(RawQueueOnCups, ARejectingQueueOrAStoppedSchedulerIsToldAndCostsOneLimitADocument) {
    CupsScheduler cups;
    if (!cups.running())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << cups.whyNotRunning();
    CupsTill c(cups);
    ASSERT_TRUE(c.ok);
    ASSERT_TRUE(cups.refuseJobs("kuitti"));
    c.print("EKA");
    c.print("TOKA");
    EXPECT_EQ(c.d.spool("DALMO.KPX"), "EKA\r\n\x0cTOKA\r\n\x0c");
    ASSERT_EQ(c.d.t.boxes.shown().size(), 2u);
    for (const auto& box : c.d.t.boxes.shown())
        EXPECT_NE(box.prompt.find("kuitti"), std::string::npos);
    ASSERT_TRUE(cups.acceptJobs("kuitti"));
    c.nextCustomer();
    c.print("KOLMAS");
    const std::string all = "EKA\r\n\x0cTOKA\r\n\x0cKOLMAS\r\n\x0c";
    EXPECT_EQ(c.printer.waitFor(all.size(), kDelivery), all);

    c.nextCustomer();
    cups.freeze();
    const auto begun = std::chrono::steady_clock::now();
    openCashDrawer(*c.d);
    c.print("NELJAS");
    const auto held = std::chrono::steady_clock::now() - begun;
    cups.thaw();
    EXPECT_GE(held, kClientLimit);
    EXPECT_LT(held, 3 * kClientLimit);  // a limit for the kick and one for the receipt at most
    const std::string waiting = std::string("\x1bp\x00\x19\xfa", 5) + "NELJAS\r\n\x0c";
    EXPECT_EQ(c.d.spool("DALMO.KPX"), waiting);
    EXPECT_EQ(c.d.t.boxes.shown().size(), 2u);

    // Back: the next document, in the same sale, sends what waited ahead of itself.
    c.d.t.boxes.clear();
    c.print("VIIDES");
    const std::string later = all + waiting + "VIIDES\r\n\x0c";
    EXPECT_EQ(c.printer.waitFor(later.size(), kDelivery), later);
    EXPECT_FALSE(c.d.exists("DALMO.KPX"));
    EXPECT_TRUE(c.d.t.boxes.shown().empty());
}

}  // namespace
}  // namespace devices
