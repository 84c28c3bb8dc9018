// A payment on the chip-card terminal whose data folder fails at one write or one flush of the
// paying Enter: the cashier is told truly whether the payment is stored, the window goes on from a
// field the cashier sees, and once the cause is gone the next Enter stores the voucher with the
// charge the terminal approved, without charging the card again: the data then hold what an
// uncut payment leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/till.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/answer_limits.h"
#include "tests/support/call_identities.h"
#include "tests/support/emv_terminal_folder.h"
#include "tests/support/file_calls.h"
#include "tests/support/payment_till.h"
#include "tests/support/same_but_times.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace sale {
namespace {

using testing_support::PaymentTill;

const char* const kApprovesOnce =
    "reference R123\n"
    "result C1\n"
    "receipt MAKSUP[[TE 12.32\n"
    "approve\n";

// A fault armed for the paying Enter, ended by the call returned (the cause gone), which says
// whether the fault was met.
using TerminalFault = std::function<std::function<bool()>(int point)>;

struct TerminalOutcome {
    std::vector<std::string> told;
    std::vector<std::string> data;
    std::size_t charges = 0;
    std::size_t refunds = 0;
    bool met = false;
    double day = 0;  // of the paying Enter
};

std::size_t timesIn(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The question that offers a charge kept from the try before.
bool offersKeptCharge(const ui::ShownBox& box) {
    return (box.style & 0xF) == ui::kYesNoCancel || (box.style & 0xF) == ui::kYesNo;
}

TerminalOutcome payOnTerminal(const TerminalFault& fault, std::optional<int> point) {
    PaymentTill p("12.32", "12.30");
    testing_support::EmvTerminalFolder terminal{NOXWIN_EMV_CARD};
    terminal.script(kApprovesOnce);
    p->registry.set("Asiakas", "EMV", terminal.path());
    p->companionWaitSeconds = testing_support::kAnsweringSeconds;
    core::mainWindow(*p).show();
    p.tellEscapedErrorsAsTheProgram();

    TerminalOutcome outcome;
    std::function<bool()> endFault;
    const auto end = [&] {
        if (endFault && endFault()) outcome.met = true;
        endFault = nullptr;
    };
    p.t.boxes.onShow = [&](const ui::ShownBox& box) {
        outcome.told.push_back(box.prompt);
        end();
        // A charge kept from the try before is taken into the voucher.
        if (offersKeptCharge(box)) p.t.boxes.queueAnswer(ui::kAnswerYes);
        if ((box.style & 0xF) == ui::kRetryCancel) p.t.boxes.queueAnswer(ui::kAnswerRetry);
    };
    const auto pressEnter = [&p] {
        p.w().Annettu[0].setFocus();
        p.w().Annettu[0].setText("E");
        p.t.driver.pressKey(ui::kKeyReturn);
    };
    outcome.day = p.t.clock->now();
    if (point) endFault = fault(*point);
    pressEnter();
    end();

    for (const std::string& prompt : outcome.told) {
        for (const char* internal : {"slot", "is not", "error", "failed", "errno"}) {
            EXPECT_EQ(prompt.find(internal), std::string::npos) << prompt;
        }
    }
    if (!p.expectWindowToGoOn(outcome.told)) {
        const std::size_t told = outcome.told.size();
        pressEnter();
        EXPECT_EQ(p->sale.saleLineCount, 0);
        EXPECT_EQ(p.t.driver.focusedName(), "mop(0)");
        // Only the offer of the kept charge may be asked again.
        for (std::size_t n = told; n < p.t.boxes.shown().size(); ++n) {
            const ui::ShownBox& box = p.t.boxes.shown()[n];
            if (!offersKeptCharge(box)) ADD_FAILURE() << "again: " << box.prompt;
        }
    }
    p->files.closeAll();
    outcome.data = p.dataFiles();
    const std::string requests = terminal.requests();
    outcome.charges = timesIn(requests, "RunTransaction=1\n");
    outcome.refunds = timesIn(requests, "RunTransaction=3\n");
    return outcome;
}

void sweepTerminal(const char* faultName, const TerminalFault& fault) {
    const TerminalOutcome uncut = payOnTerminal(fault, std::nullopt);
    ASSERT_TRUE(uncut.told.empty());
    ASSERT_EQ(uncut.charges, 1u);
    int told = 0;
    for (int point = 1;; ++point) {
        SCOPED_TRACE(std::string(faultName) + " at " + std::to_string(point));
        ASSERT_LT(point, 200);
        const TerminalOutcome cut = payOnTerminal(fault, point);
        if (!cut.met) break;
        if (!cut.told.empty()) ++told;
        // A charge the till could not keep is refunded at once and told so; the card then
        // carries the one charge of the voucher stored.
        EXPECT_EQ(cut.charges, 1u + cut.refunds);
        EXPECT_LE(cut.refunds, 1u);
        if (cut.refunds > 0) {
            EXPECT_TRUE(std::any_of(cut.told.begin(), cut.told.end(), [](const auto& prompt) {
                return prompt.find("Veloitus on hyvitetty kortille") != std::string::npos;
            }));
        }
        const std::vector<std::string> expected =
            testing_support::withPrintUnmarkedAsIn(uncut.data, cut.data);
        ASSERT_EQ(cut.data.size(), expected.size());
        // The journal (DALMO.004) carries each call's own identity.
        constexpr std::size_t kJournal = 3;
        for (std::size_t n = 0; n < expected.size(); ++n) {
            const auto comparable = [&](const std::string& bytes) {
                return n == kJournal ? testing_support::withoutCallIdentities(bytes) : bytes;
            };
            EXPECT_TRUE(testing_support::sameButTimes(comparable(cut.data[n]),
                                                      comparable(expected[n]), uncut.day))
                << "data file " << n;
        }
    }
    EXPECT_GT(told, 2);
}

TEST(EmvPaymentFileError, AFailingWriteIsToldTrulyAndThePaymentIsStoredOnceWithOneCharge) {
    sweepTerminal("a failing write",
                  [](int change) { return testing_support::armFailingChange(change); });
}

TEST(EmvPaymentFileError, AFailingFlushIsToldTrulyAndThePaymentIsStoredOnceWithOneCharge) {
    sweepTerminal("a failing flush",
                  [](int flush) { return testing_support::armFailingFlush(flush); });
}

}  // namespace
}  // namespace sale
