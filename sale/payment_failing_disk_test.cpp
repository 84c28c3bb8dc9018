// The payments a shop makes daily besides cash, with the data folder's disk failing for good from
// any write, flush, truncation or rename of the paying Enter on: a card sale and a card refund on
// the stand-in terminal program, a cash refund and a sale on the customer's account. The disk
// fails with EIO, ENOSPC, EDQUOT or EROFS (a file system stopped after a disk error) until the
// first box, when room is made or the disk comes back; the cashier then goes the box's own road.
// Wherever the failure began, the box tells what the disk holds (never "not stored" of a stored
// voucher, never the payment again after the commit), and the data set ends as an uncut payment
// leaves it: one voucher, one step of each series, the card charged or refunded once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/log_record.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "customers/benefit_table.h"
#include "platform/text.h"
#include "sale/after_sale_options.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/added_violations.h"
#include "tests/support/answer_limits.h"
#include "tests/support/call_identities.h"
#include "tests/support/emv_terminal_folder.h"
#include "tests/support/file_calls.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/payment_till.h"
#include "tests/support/record_bytes.h"
#include "tests/support/same_but_times.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace sale {
namespace failing_disk {
namespace {

using testing_support::PaymentTill;

// A payment as the cashier makes it: the voucher's totals, the customer, the paid field's entry
// and whether the terminal takes it.
struct Payment {
    const char* name;
    const char* exact;
    const char* toPay;
    const char* customer;
    const char* entry;
    bool onTerminal;
};

const Payment kCardSale{"CardSale", "12.32", "12.30", "*", "E", true};
const Payment kCardRefund{"CardRefund", "-10.00", "-10.00", "*", "E", true};
const Payment kCashRefund{"CashRefund", "-10.00", "-10.00", "*", "-10", false};
const Payment kAccountSale{"AccountSale", "10.00", "10.00", "1001", "MT", false};

const char* const kTerminalApproves =
    "reference R123\n"
    "result C1\n"
    "receipt MAKSUP[[TE\n"
    "approve\n";

void PrintTo(const Payment& payment, std::ostream* out) {
    *out << payment.name;
}

struct Outcome {
    std::vector<std::string> told;
    // What the next start told.
    std::vector<std::string> atStart;
    bool met = false;
    // The data set's files after the payment, its retry and a fresh start.
    testing_support::FolderBytes stored;
    std::size_t vouchers = 0;
    int32_t voucherSeries = 0;
    std::size_t receipts = 0;
    std::size_t charges = 0;
    std::size_t refunds = 0;
    // What the payment did to the data set beyond the records a payment writes; "" for nothing.
    std::string wrong;
};

std::size_t timesIn(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The question that offers a charge or refund the terminal made at the try before: the cashier
// takes it into the voucher.
bool offersKeptCall(const ui::ShownBox& box) {
    return box.prompt.find("on jo hyv") != std::string::npos &&
           ((box.style & 0xF) == ui::kYesNoCancel || (box.style & 0xF) == ui::kYesNo ||
            (box.style & 0xF) == ui::kOkCancel);
}

// The question whether the terminal approved a charge or made a refund whose answer the till could
// not record.
bool asksWhatTheTerminalDid(const ui::ShownBox& box) {
    return box.prompt.find("hyv\xE4ksyik\xF6") != std::string::npos ||
           box.prompt.find("hyvittik\xF6") != std::string::npos;
}

// The question whether a print the till could not finish came out: the cashier answers by what
// the printer gave.
bool asksWhetherPrinted(const ui::ShownBox& box) {
    return box.prompt.find("Tulostetaanko se uudelleen") != std::string::npos;
}

std::string toldText(const std::vector<std::string>& told) {
    std::string text = "told:";
    for (const std::string& prompt : told) text += "\n  " + platform::toUtf8(prompt);
    return text;
}

testing_support::FolderBytes dataSetFiles(const std::string& folder) {
    testing_support::FolderBytes files = testing_support::folderBytes(folder);
    // The receipt queue's spool and hand-over record (DALMO.KPX...) are the print's, not the
    // data set's.
    std::erase_if(files, [](const auto& file) {
        return !testing_support::isDataSetFile(file.first) ||
               (file.first == "DALMO.UND" && file.second.empty()) ||
               file.first.starts_with("DALMO.KPX");
    });
    return files;
}

std::size_t vouchersIn(const std::string& journal) {
    std::size_t vouchers = 0;
    for (const core::LogRecord& record : testing_support::recordsOf<core::LogRecord>(journal)) {
        if (record.type() == core::LogRecordType::VoucherClose) ++vouchers;
    }
    return vouchers;
}

std::size_t printedReceipts(const PaymentTill& p) {
    std::size_t receipts = 0;
    for (const auto& job : p.queues.jobs) receipts += timesIn(job.bytes, " Y=");
    return receipts;
}

// The boxes of the paying Enter against what the till did: a voucher stored (the sale gone from
// memory) is never told as not stored and sends the cashier on to the after-sale options, a
// failure after its commit told as stored; one not stored is told so and waits on the paid field.
// True when the voucher was stored.
bool expectToldTruly(PaymentTill& p, const std::vector<std::string>& told) {
    for (const std::string& prompt : told) {
        for (const char* internal : {"slot", "is not", "error", "failed", "errno"}) {
            EXPECT_EQ(prompt.find(internal), std::string::npos) << prompt;
        }
    }
    const bool stored = p.expectWindowToGoOn(told);
    // The last box of the sale's own steps tells a voucher stored so: the print's boxes (its
    // spool, its hand-over, its bookkeeping's bracket asking to try again) and the terminal's
    // (its receipt text, its record) speak of those alone.
    const auto ofTheSale = [](const std::string& prompt) {
        return prompt.find("Tulost") == std::string::npos &&
               prompt.find("tulostu") == std::string::npos &&
               prompt.find("Kesken j\xE4\xE4neen muutoksen palautus") == std::string::npos &&
               prompt.find("Maksup\xE4\xE4t") == std::string::npos;
    };
    const auto last = std::find_if(told.rbegin(), told.rend(), ofTheSale);
    if (stored && last != told.rend()) {
        EXPECT_NE(last->find("on tallennettu"), std::string::npos) << platform::toUtf8(*last);
    }
    // Not stored: the last box says so, or that the terminal was not asked at all.
    if (!stored) {
        EXPECT_TRUE(told.back().find("ei tallennettu") != std::string::npos ||
                    told.back().find("Korttia ei veloitettu") != std::string::npos)
            << platform::toUtf8(told.back());
    }
    return stored;
}

// One payment, the disk failing with `error` from the call `point` of the paying Enter on (none
// without one) until the first box. After a box that leaves the sale open the cashier pays again.
Outcome pay(const Payment& payment, int error, std::optional<int> point) {
    PaymentTill p(payment.exact, payment.toPay, true, payment.customer);
    std::optional<testing_support::EmvTerminalFolder> terminal;
    if (payment.onTerminal) {
        terminal.emplace(NOXWIN_EMV_CARD);
        terminal->script(kTerminalApproves);
        p->registry.set("Asiakas", "EMV", terminal->path());
        p->companionWaitSeconds = testing_support::kAnsweringSeconds;
    }
    core::mainWindow(*p).show();
    p.tellEscapedErrorsAsTheProgram();

    Outcome outcome;
    std::vector<ui::ShownBox> shown;
    std::function<bool()> endFault;
    const auto end = [&] {
        if (endFault && endFault()) outcome.met = true;
        endFault = nullptr;
    };
    // The cashier answers as the printer and the terminal's own receipts tell: the terminal
    // approves every call it was asked.
    const auto answer = [&](const ui::ShownBox& box) {
        if (offersKeptCall(box)) {
            p.t.boxes.queueAnswer((box.style & 0xF) == ui::kOkCancel ? ui::kAnswerOk
                                                                     : ui::kAnswerYes);
        }
        if (asksWhetherPrinted(box)) {
            p.t.boxes.queueAnswer(printedReceipts(p) == 0 ? ui::kAnswerYes : ui::kAnswerNo);
        }
        if (asksWhatTheTerminalDid(box)) {
            const bool asked =
                terminal && terminal->requests().find("RunTransaction=") != std::string::npos;
            p.t.boxes.queueAnswer(asked ? ui::kAnswerYes : ui::kAnswerNo);
        }
        if ((box.style & 0xF) == ui::kRetryCancel) p.t.boxes.queueAnswer(ui::kAnswerRetry);
    };
    p.t.boxes.onShow = [&](const ui::ShownBox& box) {
        outcome.told.push_back(box.prompt);
        shown.push_back(box);
        end();
        answer(box);
    };
    const auto pressEnter = [&] {
        p.w().Annettu[0].setFocus();
        p.w().Annettu[0].setText(payment.entry);
        p.t.driver.pressKey(ui::kKeyReturn);
    };
    const testing_support::DataSetBefore before(dataSetFiles(p->dataFolder));
    if (point) {
        const std::string disk = std::filesystem::canonical(p->dataFolder).string() + "/";
        endFault = testing_support::armFailingDisk(*point, error, disk);
    }
    pressEnter();
    end();
    SCOPED_TRACE(toldText(outcome.told));

    // Not stored: the cashier pays again, and once more after answering what the terminal did
    // at the try before (the answer returns to the payment).
    if (!expectToldTruly(p, outcome.told)) {
        const std::size_t told = shown.size();
        for (int press = 0; press < 2 && p->sale.saleLineCount > 0; ++press) pressEnter();
        EXPECT_EQ(p->sale.saleLineCount, 0);
        EXPECT_EQ(p.t.driver.focusedName(), "mop(0)");
        // Only what the terminal did at the try before may be asked again.
        for (std::size_t n = told; n < shown.size(); ++n) {
            if (!offersKeptCall(shown[n]) && !asksWhatTheTerminalDid(shown[n])) {
                ADD_FAILURE() << "again: " << platform::toUtf8(shown[n].prompt);
            }
        }
    }
    // A box that sends the cashier to the copy of the after-sale options is followed.
    if (std::any_of(outcome.told.begin(), outcome.told.end(), [](const std::string& prompt) {
            return prompt.find("kopion voi tulostaa") != std::string::npos;
        })) {
        const std::size_t told = outcome.told.size();
        carryOutAfterSaleOption(*p, 2);
        for (std::size_t n = told; n < outcome.told.size(); ++n) {
            ADD_FAILURE() << "at the copy: " << platform::toUtf8(outcome.told[n]);
        }
    }
    // What the disk holds, as the next start finds it.
    p.t.boxes.onShow = [&](const ui::ShownBox& box) {
        outcome.atStart.push_back(box.prompt);
        answer(box);
    };
    p->files.closeAll();
    core::manageDataFiles(*p, 0);
    core::checkDatabaseAtStart(*p);
    p.t.boxes.onShow = nullptr;
    p->files.closeAll();
    outcome.stored = dataSetFiles(p->dataFolder);
    // The voucher: the series in the control record, the product's stock, the journal records
    // appended, the customer's key and the till's pointer to its last journal record.
    std::vector<testing_support::MayChange> voucher = {
        testing_support::MayChange::record("DALMO.000", 1),
        testing_support::MayChange::record("DALMO.002", p.product), before.appendedTo("DALMO.004"),
        testing_support::MayChange::record("DALMO.01H", 1),
        // The data set's identity, which its first call on the card terminal makes.
        testing_support::MayChange::whole("DALMO.TUNNUS")};
    for (const auto& key : before.keyRecords("A" + std::string(payment.customer)))
        voucher.push_back(key);
    outcome.wrong = before.wrongAfter(outcome.stored, voucher);
    outcome.vouchers = vouchersIn(outcome.stored["DALMO.004"]);
    core::manageDataFiles(*p, 0);
    outcome.voucherSeries = p.series(1);
    p->files.closeAll();
    outcome.receipts = printedReceipts(p);
    if (terminal) {
        const std::string requests = terminal->requests();
        outcome.charges = timesIn(requests, "RunTransaction=1\n");
        outcome.refunds = timesIn(requests, "RunTransaction=3\n");
    }
    return outcome;
}

// The files of a cut payment against the uncut one's, the times of the day and the terminal
// calls' identities aside: a voucher stored at the retry carries the retry's time. A receipt whose
// print did not open the day (its bookkeeping failed; a copy opens none) leaves the day's first
// print unmarked in record 1 and the benefit table of the day unmade: the next print makes both.
void expectSameData(const testing_support::FolderBytes& found, testing_support::FolderBytes uncut,
                    double day) {
    const auto control = found.find("DALMO.000");
    if (control != found.end()) {
        const std::vector<std::string> asIn =
            testing_support::withPrintUnmarkedAsIn({uncut["DALMO.000"]}, {control->second});
        if (asIn.front() != uncut["DALMO.000"]) {
            uncut["DALMO.000"] = asIn.front();
            if (!found.contains(customers::kBenefitTableName)) {
                uncut.erase(customers::kBenefitTableName);
            }
        }
    }
    for (const auto& [name, bytes] : uncut) {
        const auto at = found.find(name);
        if (at == found.end()) {
            ADD_FAILURE() << name << " missing";
            continue;
        }
        if (name == "DALMO.004") {
            EXPECT_TRUE(
                testing_support::sameButTimes(testing_support::withoutCallIdentities(at->second),
                                              testing_support::withoutCallIdentities(bytes), day))
                << name;
            continue;
        }
        if (name == "DALMO.TUNNUS") {
            // Drawn anew in each run: the same layout, not the same identity.
            EXPECT_EQ(at->second.substr(0, 29), bytes.substr(0, 29)) << name;
            EXPECT_EQ(at->second.size(), bytes.size()) << name;
            continue;
        }
        EXPECT_TRUE(testing_support::sameButTimes(at->second, bytes, day)) << name;
    }
    for (const auto& [name, bytes] : found) {
        if (!uncut.contains(name)) ADD_FAILURE() << name << " left";
    }
}

// Each payment and error is a case of its own, and so is each third of its points (every third
// call, from the first, second or third), so that the parts run side by side.
using DiskError = std::pair<const char*, int>;

class PaymentFailingDisk : public testing::TestWithParam<std::tuple<Payment, DiskError, int>> {};

TEST_P(PaymentFailingDisk, IsToldTrulyAndThePaymentIsStoredOnce) {
    const auto& [payment, fault, first] = GetParam();
    const int error = fault.second;
    const Outcome uncut = pay(payment, error, std::nullopt);
    ASSERT_TRUE(uncut.told.empty()) << uncut.told.front();
    ASSERT_EQ(uncut.vouchers, 1u);
    ASSERT_GT(uncut.receipts, 0u);
    ASSERT_EQ(uncut.charges + uncut.refunds, payment.onTerminal ? 1u : 0u);
    EXPECT_EQ(uncut.wrong, "");
    const bool refund = payment.exact[0] == '-';
    int told = 0;
    for (int point = first;; point += 3) {
        SCOPED_TRACE(std::string(fault.first) + " from call " + std::to_string(point));
        ASSERT_LT(point, 200);
        const Outcome cut = pay(payment, error, point);
        if (!cut.met) break;
        SCOPED_TRACE(toldText(cut.told) + "\nat the start " + toldText(cut.atStart));
        // Nothing told only when nothing was left undone: a spool's cleanup after its hand-over.
        if (cut.told.empty()) {
            EXPECT_EQ(cut.receipts, uncut.receipts);
        } else {
            ++told;
        }
        expectSameData(cut.stored, uncut.stored, testing_support::kNow);
        EXPECT_EQ(cut.wrong, "");
        EXPECT_EQ(cut.vouchers, uncut.vouchers);
        EXPECT_EQ(cut.voucherSeries, uncut.voucherSeries);
        EXPECT_LE(cut.receipts, uncut.receipts);
        // A charge the till could not keep is refunded at once; the card then carries the one
        // charge, or the one refund, of the voucher stored.
        EXPECT_LE(cut.refunds, 1u);
        EXPECT_EQ(cut.charges, uncut.charges + (refund ? 0u : cut.refunds));
        if (refund) {
            EXPECT_EQ(cut.refunds, uncut.refunds);
            // Money went back to the card: no box tells of a charge.
            for (const std::string& prompt : cut.told) {
                EXPECT_EQ(prompt.find("veloittanut"), std::string::npos)
                    << platform::toUtf8(prompt);
            }
        }
    }
    EXPECT_GT(told, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Payments, PaymentFailingDisk,
    testing::Combine(testing::Values(kCardSale, kCardRefund, kCashRefund, kAccountSale),
                     testing::Values(DiskError{"EIO", EIO}, DiskError{"ENOSPC", ENOSPC},
                                     DiskError{"EROFS", EROFS}, DiskError{"EDQUOT", EDQUOT}),
                     testing::Values(1, 2, 3)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).first + "From" +
               std::to_string(std::get<2>(info.param));
    });

}  // namespace
}  // namespace failing_disk
}  // namespace sale
