// Every payment kind paid at the till with its data folder failing from any write or at one write
// or flush: the cashier is told truly whether the payment is stored, the window goes on from a
// field the cashier sees, a sale not stored is paid again once the cause is gone, and the data
// then hold what an uncut payment leaves, once.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record_files.h"
#include "platform/file.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/file_calls.h"
#include "tests/support/payment_till.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using testing_support::PaymentTill;

// A fault armed for the paying Enter, ended by the returned call (the cashier makes room).
using FileFault = std::function<std::function<void()>(int point)>;

struct PaymentKind {
    const char* name;
    const char* entry;
    // The invoice questions of an invoice are answered with Enter.
    bool asksQuestions;
};

struct Outcome {
    std::vector<std::string> told;
    std::vector<std::string> data;
    std::size_t jobs = 0;
};

void pressEnterWith(PaymentTill& p, const std::string& entry) {
    p.w().Annettu[0].setFocus();
    p.w().Annettu[0].setText(entry);
    p.t.driver.pressKey(ui::kKeyReturn);
}

Outcome pay(const PaymentKind& kind, const FileFault& fault, std::optional<int> point) {
    PaymentTill p("10.00", "10.00", true, "1001");
    p.tellEscapedErrorsAsTheProgram();
    if (kind.asksQuestions) {
        p.t.driver.whenModal("cdkys", [&p] { p.t.driver.typeText("\r\r"); });
    }
    Outcome outcome;
    std::function<void()> endFault;
    p.t.boxes.onShow = [&](const ui::ShownBox& box) {
        outcome.told.push_back(box.prompt);
        if (endFault) endFault();
        endFault = nullptr;
        if ((box.style & 0xF) == ui::kRetryCancel) p.t.boxes.queueAnswer(ui::kAnswerRetry);
    };
    if (point) endFault = fault(*point);
    pressEnterWith(p, kind.entry);
    if (endFault) endFault();
    endFault = nullptr;

    if (!p.expectWindowToGoOn(outcome.told)) {
        const std::size_t told = outcome.told.size();
        p.t.boxes.clear();
        if (kind.asksQuestions) {
            p.t.driver.whenModal("cdkys", [&p] { p.t.driver.typeText("\r\r"); });
        }
        pressEnterWith(p, kind.entry);
        EXPECT_EQ(p->sale.saleLineCount, 0);
        EXPECT_EQ(p.t.driver.focusedName(), "mop(0)");
        for (const ui::ShownBox& box : p.t.boxes.shown()) ADD_FAILURE() << "again: " << box.prompt;
        EXPECT_EQ(outcome.told.size(), told);
    }
    p->files.closeAll();
    outcome.data = p.dataFiles();
    outcome.jobs = p.queues.jobs.size();
    return outcome;
}

void sweep(const char* faultName, const FileFault& fault) {
    for (const PaymentKind& kind :
         {PaymentKind{"cash", "20", false}, PaymentKind{"sales account", "MT", false},
          PaymentKind{"invoice", "LA", true}, PaymentKind{"collective invoice", "KL", true}}) {
        SCOPED_TRACE(kind.name);
        const Outcome uncut = pay(kind, fault, std::nullopt);
        ASSERT_TRUE(uncut.told.empty());
        int told = 0;
        for (int point = 1;; ++point) {
            SCOPED_TRACE(std::string(faultName) + " at " + std::to_string(point));
            ASSERT_LT(point, 200);
            const Outcome cut = pay(kind, fault, point);
            if (cut.told.empty()) break;
            ++told;
            EXPECT_LE(cut.jobs, uncut.jobs);
            const std::vector<std::string> expected =
                testing_support::withPrintUnmarkedAsIn(uncut.data, cut.data);
            ASSERT_EQ(cut.data.size(), expected.size());
            for (std::size_t n = 0; n < expected.size(); ++n) {
                EXPECT_TRUE(cut.data[n] == expected[n]) << "data file " << n;
            }
        }
        EXPECT_GT(told, 2);
    }
}

TEST(PaymentFileError, AFullDiskIsToldTrulyAndThePaymentIsStoredOnce) {
    sweep("the disk full", [](int point) {
        auto full = std::make_shared<std::optional<testing_support::DiskFullFrom>>();
        full->emplace(point);
        return [full] { full->reset(); };
    });
}

TEST(PaymentFileError, AFailingWriteIsToldTrulyAndThePaymentIsStoredOnce) {
    sweep("a failing write", [](int point) {
        auto failing = std::make_shared<std::optional<testing_support::FailingChange>>();
        failing->emplace(point);
        return [failing] { failing->reset(); };
    });
}

TEST(PaymentFileError, AFailingFlushIsToldTrulyAndThePaymentIsStoredOnce) {
    sweep("a failing flush", [](int point) {
        auto failing = std::make_shared<std::optional<testing_support::FailingFlush>>();
        failing->emplace(point);
        return [failing] { failing->reset(); };
    });
}

}  // namespace
}  // namespace sale
