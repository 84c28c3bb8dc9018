// The desktop's printing as the till runs it, in a program of its own (this test program started
// again), against a CUPS scheduler of the test's own with a raw queue to a small listener: a
// scheduler that is stopped, or that stalls while it takes the job, costs the till one time
// limit and an answer it can act on, never a freeze; a page measure is never waited for; and
// once the scheduler answers again the next document prints.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/executable_folder.h"
#include "platform/page_print_program.h"
#include "tests/support/answer_limits.h"
#include "tests/support/byte_listener.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/open_gate.h"
#include "tests/support/printed_documents.h"

namespace ui::qt {
namespace {

using namespace std::chrono_literals;
using platform::PagePrint;
using testing_support::ByteListener;
using testing_support::CupsScheduler;
using testing_support::OpenGate;

// The limit of a print that is to fail, and the longest the till may be held by one: the limit
// and a generous allowance for a loaded machine to end the program.
constexpr auto kLimit = 3s;
constexpr auto kHeldAtMost = kLimit + 20s;
// The limit of a print that is to go through: long enough for a loaded machine to start Qt.
constexpr auto kWorkingLimit = 60s;
// The limit of a print that is to stall: room for a machine many times slower than a quiet one to
// start Qt and reach the scheduler before it.
constexpr auto kStallLimit = 20s;
const platform::PrinterFont kFont{"Courier New", 10, false};

using testing_support::since;

struct PrintingSystem {
    PrintingSystem() {
        if (!cups.running()) return;
        ok = printer.port() > 0 && cups.addRawQueue("kuitti", printer.uri()) &&
             cups.makeDefault("kuitti");
    }
    CupsScheduler cups;
    ByteListener printer;
    bool ok = false;
};

std::vector<std::string> document(int lines) {
    std::vector<std::string> text;
    for (int i = 1; i <= lines; ++i) text.push_back("KUITTI RIVI " + std::to_string(i));
    return text;
}

// Both queues the till names: the receipt printer by its name, the sheets on the default one.
const struct Target {
    const char* name;
    const char* queue;
} kTargets[] = {{"named queue", "kuitti"}, {"default printer", ""}};

TEST(PagePrintOnCups, AStoppedSchedulerCostsOneLimitAndThePrinterIsUsedAgainOnceItAnswers) {
    PrintingSystem system;
    if (!system.cups.running())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << system.cups.whyNotRunning();
    ASSERT_TRUE(system.ok);
    for (const Target& target : kTargets) {
        system.cups.freeze();
        const auto begun = std::chrono::steady_clock::now();
        const PagePrint answer = platform::PagePrintProgram(platform::executableFile(), kLimit)
                                     .printLines(target.queue, kFont, document(3));
        const auto held = since(begun);
        system.cups.thaw();
        EXPECT_EQ(answer, PagePrint::NoAnswer) << target.name;
        EXPECT_LT(held, kHeldAtMost) << target.name;
    }
    // Back: the same printer takes the next document.
    const std::size_t before = system.printer.received().size();
    EXPECT_EQ(platform::PagePrintProgram(platform::executableFile(), kWorkingLimit)
                  .printLines("kuitti", kFont, document(3)),
              PagePrint::Printed);
    EXPECT_GT(system.printer.waitFor(before + 1, 60s).size(), before);
}

// The scheduler stops in the middle of taking the job (the moment it makes the job's first file,
// held there by the kernel until the test has stopped it): the program that waits on it is ended
// at the limit.
TEST(PagePrintOnCups, ASchedulerThatStallsWhileTakingTheJobCostsOneLimit) {
    PrintingSystem system;
    if (!system.cups.running())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << system.cups.whyNotRunning();
    ASSERT_TRUE(system.ok);
    OpenGate gate(system.cups.requestFolder(), system.cups.processId(),
                  [&] { system.cups.freeze(); });
    if (!gate.watching())
        GTEST_SKIP() << "no hold on the scheduler's files: " << gate.whyNotWatching();
    const auto begun = std::chrono::steady_clock::now();
    const PagePrint answer = platform::PagePrintProgram(platform::executableFile(), kStallLimit)
                                 .printLines("kuitti", kFont, document(3));
    const auto held = since(begun);
    system.cups.thaw();
    ASSERT_TRUE(gate.held());
    EXPECT_EQ(answer, PagePrint::NoAnswer);
    EXPECT_LT(held, kStallLimit + testing_support::kLimitSlack);
}

// Opening a report asks for the page: the ask never waits, whether the scheduler answers or not;
// once the scheduler answers again, a later ask gets the printer's page.
TEST(PagePrintOnCups, APageMeasureIsNeverWaitedFor) {
    PrintingSystem system;
    if (!system.cups.running())
        GTEST_SKIP() << "no CUPS scheduler of the test's own: " << system.cups.whyNotRunning();
    ASSERT_TRUE(system.ok);
    platform::PagePrintProgram printer(platform::executableFile(), kLimit);
    const platform::PrinterFont reportFont{"Courier New", 9, false};
    system.cups.freeze();
    const auto frozen = std::chrono::steady_clock::now();
    // Asked again and again past the limit of the first program: none of the asks waits for it.
    while (since(frozen) < 2 * kLimit) {
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_FALSE(printer.measurePage("", reportFont));
        ASSERT_LT(since(asked), kLimit);
        std::this_thread::sleep_for(100ms);
    }
    system.cups.thaw();
    platform::PagePrintProgram answering(platform::executableFile(), kWorkingLimit);
    std::optional<platform::PageMeasure> page;
    const auto thawed = std::chrono::steady_clock::now();
    while (!page && since(thawed) < kWorkingLimit + 10s) {
        page = answering.measurePage("", reportFont);
        if (!page) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(page);
    EXPECT_GT(page->printableHeight, 10 * page->lineHeight);
}

}  // namespace
}  // namespace ui::qt
