// The EMV tender and the credit receipt's refund through the stand-in terminal program, run as
// the till runs a shop's terminal: a process per call in a terminal folder of its own.

#include "sale/emv_tender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/emv_terminal.h"
#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "devices/print_dispatch.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/after_sale_options.h"
#include "sale/on_screen_receipt.h"
#include "tests/support/emv_terminal_folder.h"
#include "tests/support/file_calls.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_till.h"
#include "tests/support/recording_emv_terminal.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::CutShort;
using testing_support::EmvTerminalFolder;
using testing_support::numberedPrompt;
using testing_support::PaymentTill;

const char* const kApproves =
    "print KORTTI HYV[KSYTTY\\r\\n\n"
    "reference R123\n"
    "result C1\n"
    "receipt MAKSUP[[TE 12.32\n"
    "approve\n";

// A voucher of 12.32 on the payment frame of a till whose terminal folder holds the stand-in
// program; what the terminal prints is recorded with the main window's state at that moment.
struct TerminalSale : PaymentTill {
    explicit TerminalSale(const char* exact = "12.32", const char* toPay = "12.30")
        : PaymentTill(exact, toPay) {
        t->registry.set("Asiakas", "EMV", terminal.path());
        t->companionWaitSeconds = 5;
        core::mainWindow(*t).show();
        t->dispatchPrintList = [this](core::Till& till, int16_t kind, ui::ListBox* list) {
            if (kind == devices::print_list::kPreparedBuffer) {
                const ui::ListBox& buffer = core::menuWindow(till).L[5];
                for (int n = 0; n < buffer.listCount(); ++n) printed.push_back(buffer.list(n));
                enabledWhilePrinting = core::mainWindow(till).enabled();
            }
            devices::dispatchPrintList(till, kind, list);
        };
    }
    bool mainWindowEnabled() { return core::mainWindow(*t).enabled(); }
    bool kuittiThere() { return platform::fileExists(t->workFolder + "kuitti.txt"); }
    std::string receipt() {
        std::string all;
        for (int n = 0; n < w().myylista.listCount(); ++n) all += w().myylista.list(n) + "\n";
        return all;
    }

    EmvTerminalFolder terminal{NOXWIN_EMV_CARD};
    std::vector<std::string> printed;
    bool enabledWhilePrinting = true;
};

TEST(EmvTenderRoad, AnApprovedPaymentClosesTheVoucherWithTheTerminalsReference) {
    TerminalSale s;
    s.terminal.script(kApproves);
    const int32_t n0 = s.journalCount();

    s.enter("E");

    EXPECT_EQ(s.prompts(), std::vector<std::string>{});
    EXPECT_EQ(s.terminal.requests(),
              "TerminalSetting=" + s.terminal.path() +
                  "\nAmountInCents=1232\nFlagB=True\nFlagA=True\nAmountInCents=1232\n"
                  "RunTransaction=1\n--\n");
    // The print event printed inside the call, the main window disabled meanwhile.
    EXPECT_EQ(s.printed, std::vector<std::string>{"KORTTI HYV\xC4KSYTTY"});
    EXPECT_FALSE(s.enabledWhilePrinting);
    EXPECT_TRUE(s.mainWindowEnabled());
    EXPECT_FALSE(s.terminal.running());
    ASSERT_GT(s.journalCount(), n0);
    const core::LogRecord closing = s.record(s.journalCount());
    EXPECT_EQ(closing.attribute, 7);
    EXPECT_EQ(closing.itemCode.trimmed(), "R123");
    EXPECT_EQ(s->sale.emvCardReference, "R123");
    EXPECT_EQ(s->sale.emvResultCode, "3");
    EXPECT_EQ(s->sale.emvAmountCents, 1232);
    EXPECT_EQ(s.w().malab[1].caption(), "EMV maksu");
    EXPECT_EQ(s.w().Annettu[0].text(), "12.32");
    EXPECT_EQ(s.w().maots.caption(), " Takaisin");
    EXPECT_EQ(platform::trim(s.w().takaisin.caption()), "0.00   euro");
    EXPECT_EQ(platform::trim(s.w().ASYHT.tag()), "12.32");
    // The terminal's receipt text is on the receipt, and its file merged away.
    EXPECT_NE(s.receipt().find(" MAKSUP[[TE 12.32"), std::string::npos) << s.receipt();
    EXPECT_FALSE(s.kuittiThere());
    EXPECT_EQ(s.t.app.activeControl(), &s.w().mop[0]);
}

TEST(EmvTenderRoad, APartOnTheTerminalLeavesTheRestToPay) {
    TerminalSale s("50.00", "50.00");
    s.terminal.script("result X9\napprove\n");
    s.w().Takaisine.setTag("20");

    s.enter("E");

    EXPECT_EQ(s.prompts(), std::vector<std::string>{numberedPrompt(117)});
    EXPECT_NE(s.terminal.requests().find("AmountInCents=2000\n"), std::string::npos);
    EXPECT_EQ(s.w().maots.caption(), " Maksettava");
    EXPECT_EQ(platform::trim(s.w().takaisin.caption()), "30.00   euro");
    EXPECT_EQ(s.w().maots.tag(), "20.00");
    EXPECT_EQ(s->sale.emvResultCode, "5");
    EXPECT_EQ(s.record(s.journalCount()).attribute, 8);
}

// Every way a call can fail leaves the voucher open and unwritten, the main window enabled, no
// terminal process, and the paid field ready for another tender, which then goes through.
TEST(EmvTenderRoad, AFailedCallWritesNothingAndTheSaleGoesOnInCash) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> printed;
        std::vector<int> waitAnswers;
        int questions;
    };
    for (const Case& c : std::vector<Case>{
             {"declined", "decline\n", {}, {}, 0},
             {"cancelled at the terminal",
              "print PERUUTETTU\\r\\n\ndecline\n",
              {"PERUUTETTU"},
              {},
              0},
             {"ended without an answer", "exit\n", {}, {}, 0},
             {"an unreadable answer", "garbage\n", {}, {}, 0},
             {"never answering: Yes, then No", "hang\n", {}, {ui::kAnswerYes, ui::kAnswerNo}, 2},
         }) {
        SCOPED_TRACE(c.name);
        TerminalSale s;
        s.terminal.script(c.script);
        if (c.questions > 0) s->companionWaitSeconds = 0.3;
        for (const int answer : c.waitAnswers) s.t.boxes.queueAnswer(answer);
        // What the terminal prints may stamp the day's first print; the voucher writes nothing.
        const std::string journal = s.journalBytes();

        s.enter("E");

        std::vector<std::string> expected(
            static_cast<std::size_t>(c.questions),
            platform::w(" Maksupääte ei vastaa. Odotetaanko edelleen ?"));
        expected.push_back(numberedPrompt(160));
        EXPECT_EQ(s.prompts(), expected);
        EXPECT_EQ(s.printed, c.printed);
        EXPECT_EQ(s.journalBytes(), journal);
        EXPECT_FALSE(s.kuittiThere());
        EXPECT_TRUE(s.mainWindowEnabled());
        EXPECT_FALSE(s.terminal.running());
        EXPECT_EQ(s->sale.emvCardReference, "");
        EXPECT_EQ(s->sale.emvResultCode, "");
        EXPECT_EQ(s->sale.emvAmountCents, 0);
        EXPECT_EQ(s.w().Annettu[0].tag(), "");
        EXPECT_EQ(s.w().Annettu[0].text(), "12.30");
        EXPECT_TRUE(s.paidFieldFocused());

        const int32_t n0 = s.journalCount();
        s.enter("20");
        EXPECT_GT(s.journalCount(), n0);
        EXPECT_EQ(s.record(s.journalCount()).attribute, 1);
    }
}

TEST(EmvTenderRoad, ATerminalThatCannotBeRunFailsTheCall) {
    for (const bool address : {true, false}) {
        SCOPED_TRACE(address ? "an address, no program in the program folder"
                             : "a program that cannot start");
        TerminalSale s;
        s.terminal.script("approve\n");
        if (address) {
            s->registry.set("Asiakas", "EMV", "maksupaate.local");
        } else {
            std::filesystem::permissions(s.terminal.program(), std::filesystem::perms::owner_read);
        }
        const auto before = s.dataFiles();
        s.enter("E");
        EXPECT_EQ(s.prompts(), std::vector<std::string>{numberedPrompt(160)});
        EXPECT_EQ(s.dataFiles(), before);
        EXPECT_TRUE(s.mainWindowEnabled());
        EXPECT_TRUE(s.paidFieldFocused());
    }
}

TEST(EmvTenderRoad, ACashDepositAndAnAmountBeyondTheTerminalAreRefusedBeforeAnyCall) {
    struct Case {
        const char* name;
        const char* total;
        bool deposit;
        std::string prompt;
    };
    for (const Case& c : std::vector<Case>{
             {"cash deposit", "50.00", true, numberedPrompt(150)},
             {"beyond 32 bits of cents", "21474836.48", false,
              platform::w("Summa on liian suuri maksupäätteelle.")},
         }) {
        SCOPED_TRACE(c.name);
        TerminalSale s(c.total, c.total);
        s.terminal.script("approve\n");
        if (c.deposit) {
            s->sale.paymentOnlyMode = -1;
            s.w().maframe.setCaption("Käteispano"_w);
        }
        const auto before = s.dataFiles();
        s.enter("E");
        EXPECT_EQ(s.prompts(), std::vector<std::string>{c.prompt});
        EXPECT_EQ(s.terminal.requests(), "");
        EXPECT_EQ(s.dataFiles(), before);
        EXPECT_TRUE(s.paidFieldFocused());
    }
}

// The largest amount the terminal carries goes to it whole.
TEST(EmvTenderRoad, TheLargestAmountOfTheTerminalPasses) {
    TerminalSale s("21474836.47", "21474836.47");
    s.terminal.script("decline\n");
    s.enter("E");
    EXPECT_NE(s.terminal.requests().find("AmountInCents=2147483647\n"), std::string::npos);
}

// The kinds of the payment as the recording terminal sees them.
TEST(EmvTenderKinds, TheKindFollowsTheFrameAndTheSign) {
    struct Case {
        const char* name;
        const char* total;
        const char* frame;
        bool moneyOnly;
        std::string amount;
        std::string kind;
    };
    for (const Case& c : std::vector<Case>{
             {"sale", "12.32", "Maksu", false, "1232", "1"},
             {"return", "-10.00", "Maksu", false, "1000", "3"},
             {"withdrawal", "40.00", "K\xE4teisnosto", true, "4000", "2"},
             {"card part", "6.50", "Korttimaksu", true, "650", "1"},
         }) {
        SCOPED_TRACE(c.name);
        PaymentTill p(c.total, c.total, !c.moneyOnly);
        p->registry.set("Asiakas", "EMV", "maksupaate.local");
        auto terminal = std::make_shared<testing_support::RecordingEmvTerminal>();
        p->cards.emvTerminal = terminal;
        p->sale.paymentOnlyMode = c.moneyOnly ? -1 : 0;
        p.w().maframe.setCaption(c.frame);
        p.enter("E");
        ASSERT_FALSE(terminal->calls.empty());
        EXPECT_EQ(terminal->calls[1], "AmountInCents=" + c.amount);
        EXPECT_EQ(terminal->calls.back(), "RunTransaction=" + c.kind);
    }
}

// The card part of a split payment is lowered by what the terminal took once its voucher is
// stored, written without a zero before the point.
TEST(EmvTenderKinds, TheCardPartRestFallsByTheTerminalAmount) {
    struct Case {
        const char* rest;
        const char* part;
        const char* after;
    };
    for (const Case& c :
         std::vector<Case>{{"6.50", "", ".00"}, {"6.50", "6", ".50"}, {"26.50", "6", "20.50"}}) {
        SCOPED_TRACE(std::string(c.rest) + " " + c.part);
        PaymentTill p(c.rest, c.rest, false);
        p->registry.set("Asiakas", "EMV", "maksupaate.local");
        auto terminal = std::make_shared<testing_support::RecordingEmvTerminal>();
        terminal->approves("R1", "C1", "KUITTI");
        p->cards.emvTerminal = terminal;
        p->sale.paymentOnlyMode = -1;
        p->sale.cardPartPaymentRest = c.rest;
        p.w().maframe.setCaption("Korttimaksu");
        p.w().Takaisine.setTag(c.part);
        p.enter("E");
        EXPECT_EQ(p->sale.cardPartPaymentRest, c.after);
    }
}

}  // namespace
}  // namespace sale

namespace sale {
namespace {

// A voucher paid on the terminal with its sale line on the receipt, ready for option 4.
struct PaidOnTerminal : TerminalSale {
    PaidOnTerminal() {
        composeSaleLineText(*t, t->sale.line(1));
        terminal.script(kApproves);
        enter("E");
        EXPECT_EQ(prompts(), std::vector<std::string>{});
        t.boxes.clear();
    }
    void cancel() { carryOutAfterSaleOption(*t, 4); }
    std::vector<std::string> listTexts() {
        std::vector<std::string> texts;
        for (int n = 0; n < w().myylista.listCount(); ++n) texts.push_back(w().myylista.list(n));
        return texts;
    }
};

const std::string kRefundRequest =
    "AmountInCents=1232\nRefundReference=R123\nRunTransaction=3\n--\n";

TEST(EmvCreditReceipt, TheTerminalRefundsThePaymentBeforeTheCreditVoucher) {
    PaidOnTerminal s;
    s.terminal.script("receipt HYVITYS 12.32\napprove\n");
    const int32_t n0 = s.journalCount();

    s.cancel();

    EXPECT_EQ(s.prompts(), std::vector<std::string>{numberedPrompt(51)});
    EXPECT_TRUE(s.terminal.requests().ends_with("TerminalSetting=" + s.terminal.path() + "\n" +
                                                kRefundRequest))
        << s.terminal.requests();
    ASSERT_GT(s.journalCount(), n0);
    const core::LogRecord closing = s.record(s.journalCount());
    EXPECT_EQ(closing.voucherNumber.str(), "000002");
    EXPECT_EQ(closing.amount2, testing_support::money("-12.32"));
    EXPECT_NE(s.receipt().find(" HYVITYS 12.32"), std::string::npos) << s.receipt();
    EXPECT_FALSE(s.kuittiThere());
    EXPECT_TRUE(s.mainWindowEnabled());
    EXPECT_FALSE(s.terminal.running());
    EXPECT_FALSE(s.w().mop[4].enabled());
}

TEST(EmvCreditReceipt, ARefusedRefundLeavesTheVoucherAsItWas) {
    PaidOnTerminal s;
    s.terminal.script("print PERUUTETTU\\r\\n\ndecline\n");
    const std::string journal = s.journalBytes();
    const std::vector<std::string> receipt = s.listTexts();
    const std::string paid = s.w().Annettu[0].text();

    s.cancel();

    EXPECT_EQ(s.prompts(), std::vector<std::string>{numberedPrompt(161)});
    EXPECT_EQ(s.journalBytes(), journal);
    EXPECT_EQ(s.listTexts(), receipt);
    EXPECT_EQ(s.w().Annettu[0].text(), paid);
    EXPECT_EQ(s->sale.line(1).quantity, testing_support::money("1"));
    EXPECT_EQ(s->sale.previousSaleLineCount, 1);
    EXPECT_TRUE(s.w().mop[4].enabled());
    EXPECT_TRUE(s.mainWindowEnabled());
    EXPECT_FALSE(s.kuittiThere());
}

// The card was refunded, then the credit voucher could not be stored (its product went from the
// register meanwhile): the voucher stays as committed, the cashier learns that the card is
// refunded, and the retry makes the credit voucher without a second refund.
TEST(EmvCreditReceipt, ACreditVoucherNotStoredIsRetriedWithoutASecondRefund) {
    PaidOnTerminal s;
    s.terminal.script("receipt HYVITYS 12.32\napprove\n");
    const std::string journal = s.journalBytes();
    const std::vector<std::string> receipt = s.listTexts();
    const std::string frame = s.w().takaisin.caption();
    s->sale.line(1).itemCode = "POISTETTU";

    s.cancel();

    const std::vector<std::string> shown = s.prompts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], numberedPrompt(3));
    EXPECT_NE(shown[1].find("jo hyvitt\xE4nyt kortin (viite R123)"), std::string::npos) << shown[1];
    EXPECT_EQ(s.journalBytes(), journal);
    EXPECT_EQ(s.listTexts(), receipt);
    EXPECT_EQ(s.w().takaisin.caption(), frame);
    EXPECT_EQ(s->sale.line(1).quantity, testing_support::money("1"));
    EXPECT_TRUE(s.w().mop[4].enabled());

    s->sale.line(1).itemCode = "1001";
    s.terminal.script("decline\n");
    s.t.boxes.clear();
    s.cancel();

    EXPECT_EQ(s.prompts(), std::vector<std::string>{numberedPrompt(51)});
    const std::string requests = s.terminal.requests();
    EXPECT_EQ(requests.find("RunTransaction=3"), requests.rfind("RunTransaction=3"));
    EXPECT_NE(s.receipt().find(" HYVITYS 12.32"), std::string::npos) << s.receipt();
    EXPECT_EQ(s.record(s.journalCount()).voucherNumber.str(), "000002");
    EXPECT_FALSE(s.w().mop[4].enabled());
}

// The occurrences of a text in another.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The terminal approved 12.32, then the voucher could not be stored (its product went from the
// register meanwhile). The charge is on disk at once and named to the cashier; paying by the
// terminal again offers it instead of charging the card again: Yes takes it into the voucher,
// No has the terminal refund it, and either way its record goes.
TEST(EmvTenderRoad, AChargeWhoseVoucherWasNotStoredIsTakenOrRefundedNeverChargedTwice) {
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "taken into the voucher" : "refunded");
        TerminalSale s;
        s.terminal.script(kApproves);
        const std::string journal = s.journalBytes();
        const std::string record = s.t.folder->file("DALMO.01V");
        s->sale.line(1).itemCode = "POISTETTU";

        s.enter("E");

        const std::vector<std::string> shown = s.prompts();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], numberedPrompt(3));
        const std::string charge = "12.32 euroa, viite R123, tosite 000001, ";
        EXPECT_NE(shown[1].find(charge), std::string::npos) << shown[1];
        EXPECT_EQ(s.journalBytes(), journal);
        ASSERT_TRUE(platform::fileExists(record));
        const std::string kept = testing_support::readBytes(record);
        EXPECT_EQ(kept.substr(0, kept.find("aika=")),
                  "tosite=000001\r\nviite=R123\r\nsenttia=1232\r\nlaji=1\r\ntulos=C1\r\n");
        EXPECT_TRUE(kept.ends_with("\r\n\r\nMAKSUP[[TE 12.32")) << kept;
        EXPECT_TRUE(s.paidFieldFocused());

        s->sale.line(1).itemCode = "1001";
        s.t.boxes.clear();
        s.t.boxes.queueAnswer(take ? ui::kAnswerYes : ui::kAnswerNo);
        s.enter("E");

        ASSERT_FALSE(s.prompts().empty());
        EXPECT_NE(s.prompts()[0].find(charge), std::string::npos) << s.prompts()[0];
        EXPECT_FALSE(platform::fileExists(record));
        const std::string requests = s.terminal.requests();
        EXPECT_EQ(occurrences(requests, "RunTransaction=1\n"), 1u) << requests;
        if (take) {
            EXPECT_EQ(occurrences(requests, "RunTransaction=3\n"), 0u);
            ASSERT_GT(s.journalCount(), 0);
            const core::LogRecord closing = s.record(s.journalCount());
            EXPECT_EQ(closing.voucherNumber.str(), "000001");
            EXPECT_EQ(closing.attribute, 7);
            EXPECT_EQ(closing.itemCode.trimmed(), "R123");
            EXPECT_NE(s.receipt().find(" MAKSUP[[TE 12.32"), std::string::npos) << s.receipt();
        } else {
            EXPECT_NE(requests.find("AmountInCents=1232\nRefundReference=R123\nRunTransaction=3\n"),
                      std::string::npos)
                << requests;
            EXPECT_EQ(s.journalBytes(), journal);
            EXPECT_TRUE(s.paidFieldFocused());
            // Refunded, the voucher may be paid anew.
            s.t.boxes.clear();
            s.enter("E");
            EXPECT_EQ(occurrences(s.terminal.requests(), "RunTransaction=1\n"), 2u);
            EXPECT_EQ(s.record(s.journalCount()).itemCode.trimmed(), "R123");
            EXPECT_FALSE(platform::fileExists(record));
        }
    }
}

// The same sale killed at every change after the terminal's approval, clean and torn, then
// started again and paid by the terminal once more: once the charge's record is whole the card
// is never charged a second time, and the data set ends as after the uncut road (the voucher not
// stored, then stored with the charge).
TEST(EmvTenderRoad, KilledAfterTheApprovalTheChargeIsTakenOnceAfterTheRestart) {
    const auto counted = [](const std::string& folder) {
        testing_support::FolderBytes files = testing_support::folderBytes(folder);
        std::erase_if(files, [](const auto& file) {
            return !testing_support::isDataSetFile(file.first) ||
                   (file.first == "DALMO.UND" && file.second.empty());
        });
        return files;
    };
    // The cashier's second try: the product back on the line, the kept charge taken.
    const auto payAgain = [](TerminalSale& s, bool offered) {
        // A terminal receipt text the dead till left is written anew from the kept charge; its
        // removal here keeps the pause of removing it from shifting the records' times.
        platform::deleteFile(s->workFolder + "kuitti.txt");
        s->sale.line(1).itemCode = "1001";
        s.t.boxes.clear();
        if (offered) s.t.boxes.queueAnswer(ui::kAnswerYes);
        s.enter("E");
    };
    // The first try runs in a child process, cut short at its n-th change or not at all (so that
    // this process's clock stands as it stood before it); the second try follows a fresh start.
    const auto run = [&](int change, CutShort how, testing_support::FolderBytes& found) {
        TerminalSale s;
        s.terminal.script(kApproves);
        s->sale.line(1).itemCode = "POISTETTU";
        s->files.closeAll();
        const bool cut = testing_support::runCutShortAt(change, how, [&] {
            core::manageDataFiles(*s.t, 0);
            s.enter("E");
        });
        EXPECT_TRUE(testing_support::freshStartIsQuiet(s.t));
        const bool kept = platform::fileExists(s.t.folder->file("DALMO.01V"));
        payAgain(s, kept);
        found = counted(s.t.folder->path());
        const std::size_t charges = occurrences(s.terminal.requests(), "RunTransaction=1\n");
        // Only a till that died before the record was whole charges the card anew.
        EXPECT_EQ(charges, kept ? 1u : 2u);
        struct Run {
            bool cut;
            bool kept;
        };
        return Run{cut, kept};
    };
    testing_support::FolderBytes uncut;
    ASSERT_TRUE(run(1 << 30, CutShort::Killed, uncut).kept);
    int points = 0;
    int recordWhole = 0;
    for (const CutShort how : {CutShort::Killed, CutShort::Torn}) {
        for (int change = 1;; ++change) {
            SCOPED_TRACE((how == CutShort::Killed ? "killed at " : "torn at ") +
                         std::to_string(change));
            ASSERT_LT(change, 100);
            testing_support::FolderBytes found;
            const auto outcome = run(change, how, found);
            if (!outcome.cut) break;
            ++points;
            recordWhole += outcome.kept ? 1 : 0;
            std::vector<std::string> differing;
            for (const auto& [name, bytes] : found) {
                if (!uncut.contains(name) || uncut.at(name) != bytes) differing.push_back(name);
            }
            for (const auto& [name, bytes] : uncut) {
                if (!found.contains(name)) differing.push_back("-" + name);
            }
            EXPECT_EQ(differing, std::vector<std::string>{});
        }
    }
    EXPECT_GT(points, 2);
    EXPECT_GT(recordWhole, 0);
}

}  // namespace
}  // namespace sale
