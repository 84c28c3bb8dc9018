// The EMV tender and the credit receipt's refund through the stand-in terminal program, run as
// the till runs a shop's terminal: a process per call in a terminal folder of its own.

#include "sale/emv_tender.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cards/cards_state.h"
#include "cards/emv_terminal.h"
#include "core/main_window.h"
#include "core/md5_digest.h"
#include "core/menu_window.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "devices/print_dispatch.h"
#include "platform/file.h"
#include "platform/own_state_folder.h"
#include "platform/text.h"
#include "sale/after_sale_options.h"
#include "sale/on_screen_receipt.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/terminal_charge.h"
#include "tests/support/added_violations.h"
#include "tests/support/answer_limits.h"
#include "tests/support/emv_terminal_folder.h"
#include "tests/support/file_calls.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_frame_named.h"
#include "tests/support/payment_till.h"
#include "tests/support/record_bytes.h"
#include "tests/support/recording_emv_terminal.h"
#include "tests/support/terminal_record_bytes.h"
#include "tests/support/terminal_record_place.h"
#include "tests/support/voucher_records.h"
#include "ui/message_box.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::CutShort;
using testing_support::DataSetBefore;
using testing_support::EmvTerminalFolder;
using testing_support::MayChange;
using testing_support::numberedPrompt;
using testing_support::PaymentTill;

const char* const kApproves =
    "print KORTTI HYV[KSYTTY\\r\\n\n"
    "reference R123\n"
    "result C1\n"
    "receipt MAKSUP[[TE 12.32\n"
    "approve\n";

// The folders of a till as the program sets them up: till 01 (or a till with no data path) works
// in the data set folder itself, the data folder that every till shares; a till with a data path
// has a work folder of its own apart from the data folder.
enum class Layout { TillOneInDataFolder, OwnWorkFolder };

std::string layoutName(const testing::TestParamInfo<Layout>& info) {
    return info.param == Layout::TillOneInDataFolder ? "TillOneInDataFolder" : "OwnWorkFolder";
}

// A voucher of 12.32 on the payment frame of a till whose terminal folder holds the stand-in
// program; what the terminal prints is recorded with the main window's state at that moment.
struct TerminalSale : PaymentTill {
    explicit TerminalSale(Layout layout = Layout::OwnWorkFolder, const char* exact = "12.32",
                          const char* toPay = "12.30")
        : PaymentTill(exact, toPay) {
        if (layout == Layout::OwnWorkFolder) {
            // Inside the data folder, so that a power cut of the data folder's tree reaches both.
            t->workFolder = t->dataFolder + "TYO/";
            std::filesystem::create_directory(t->workFolder);
        }
        t->registry.set("Asiakas", "EMV", terminal.path());
        t->companionWaitSeconds = testing_support::kAnsweringSeconds;
        core::mainWindow(*t).show();
        t.hooks.dispatchPrintList = [this](core::Till& till, core::DocumentKind kind,
                                           ui::ListBox* list) {
            if (kind == core::DocumentKind::preparedBuffer) {
                const ui::ListBox& buffer = core::menuWindow(till).L[5];
                for (int n = 0; n < buffer.listCount(); ++n) printed.push_back(buffer.list(n));
                enabledWhilePrinting = core::mainWindow(till).enabled();
            }
            devices::dispatchPrintList(till, kind, list);
        };
    }
    bool mainWindowEnabled() { return core::mainWindow(*t).enabled(); }
    bool kuittiThere() { return platform::fileExists(t->workFolder + "kuitti.txt"); }
    // The till's own record of its terminal call, and one written there by hand.
    std::string recordPath() { return terminalChargePath(*t); }
    bool recordThere() { return platform::fileExists(recordPath()); }
    void plant(const std::string& bytes) { testing_support::plantTerminalRecord(*t, bytes); }
    // The till's record of a call made now, in its layout, written by hand; and the same record
    // with one value changed.
    std::string recordBytes(const std::string& state, const std::string& cents,
                            const std::string& reference = "R9",
                            const std::string& receipt = "KUITTI") {
        return testing_support::terminalRecordBytes(recordValues(state, cents, reference, receipt));
    }
    std::string recordBytesWith(const std::string& name, const std::string& value) {
        testing_support::TerminalRecordValues values = recordValues("2", "1232", "R9", "KUITTI");
        for (auto& [named, held] : values) {
            if (named == name) held = value;
        }
        return testing_support::terminalRecordBytes(values);
    }
    testing_support::TerminalRecordValues recordValues(const std::string& state,
                                                       const std::string& cents,
                                                       const std::string& reference,
                                                       const std::string& receipt) {
        return {{"tila", state},
                {"kassa", "01"},
                {"tietokansio", testing_support::recordedDataFolder(*t)},
                {"tunnus", "K7Q2Z9"},
                {"tosite", "000007"},
                {"viite", reference},
                {"senttia", cents},
                {"laji", "1"},
                {"myyntisenttia", "1232"},
                {"myyntirivit", "1"},
                {"tulos", "C1"},
                {"aika", nowText()},
                {"kuitti", receipt}};
    }
    // The clock's day number as the record writes it: its shortest decimal form.
    std::string nowText() {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, t->clock.now()).ptr;
        return std::string(text, end);
    }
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
    EXPECT_EQ(platform::trim(core::formatTwoDecimals(s->sale.payment.totalToPay)), "12.32");
    // The terminal's receipt text is on the receipt, and its file merged away.
    EXPECT_NE(s.receipt().find(" MAKSUP[[TE 12.32"), std::string::npos) << s.receipt();
    EXPECT_FALSE(s.kuittiThere());
    EXPECT_EQ(s.t.app.activeControl(), &s.w().mop[0]);
}

TEST(EmvTenderRoad, APartOnTheTerminalLeavesTheRestToPay) {
    TerminalSale s(Layout::OwnWorkFolder, "50.00", "50.00");
    s.terminal.script("result X9\napprove\n");
    sale::setPartAmountEntry(*s.t, "20");

    s.enter("E");

    EXPECT_EQ(s.prompts(), std::vector<std::string>{numberedPrompt(117)});
    EXPECT_NE(s.terminal.requests().find("AmountInCents=2000\n"), std::string::npos);
    EXPECT_EQ(s.w().maots.caption(), " Maksettava");
    EXPECT_EQ(platform::trim(s.w().takaisin.caption()), "30.00   euro");
    EXPECT_EQ(s->sale.payment.tendered, testing_support::money("20.00"));
    EXPECT_EQ(s->sale.emvResultCode, "5");
    EXPECT_EQ(s.record(s.journalCount()).attribute, 8);
    // The part's voucher carries the charge: nothing is left open.
    EXPECT_FALSE(s.recordThere());
    EXPECT_EQ(openTerminalRecordNotice(*s.t), std::nullopt);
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
        // The call's record went with the refusal.
        EXPECT_FALSE(s.recordThere());
        EXPECT_TRUE(s.mainWindowEnabled());
        EXPECT_FALSE(s.terminal.running());
        EXPECT_EQ(s->sale.emvCardReference, "");
        EXPECT_EQ(s->sale.emvResultCode, "");
        EXPECT_EQ(s->sale.emvAmountCents, 0);
        EXPECT_EQ(s.w().paymentCodeText(), "");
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
        TerminalSale s(Layout::OwnWorkFolder, c.total, c.total);
        s.terminal.script("approve\n");
        if (c.deposit) {
            s->sale.paymentOnlyMode = -1;
            sale::showPaymentFrame(*s.t, s.w(), core::PaymentFrameKind::CashDeposit);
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
    TerminalSale s(Layout::OwnWorkFolder, "21474836.47", "21474836.47");
    s.terminal.script("decline\n");
    s.enter("E");
    EXPECT_NE(s.terminal.requests().find("AmountInCents=2147483647\n"), std::string::npos);
}

// The kinds of the payment as the recording terminal sees them, each stored as the charge's own.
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
        terminal->approves("R1", "C1", "KUITTI");
        p->cards.emvTerminal = terminal;
        p->sale.paymentOnlyMode = c.moneyOnly ? -1 : 0;
        sale::showPaymentFrame(*p.t, p.w(), testing_support::paymentFrameNamed(c.frame));
        const int32_t n0 = p.journalCount();
        p.enter("E");
        ASSERT_FALSE(terminal->calls.empty());
        EXPECT_EQ(terminal->calls[1], "AmountInCents=" + c.amount);
        EXPECT_EQ(terminal->calls.back(), "RunTransaction=" + c.kind);
        // The stored voucher carries the call, so its record goes with the commit.
        ASSERT_GT(p.journalCount(), n0);
        EXPECT_EQ(p.record(p.journalCount()).attribute, 7);
        EXPECT_FALSE(platform::fileExists(terminalChargePath(*p.t)));
        EXPECT_EQ(openTerminalRecordNotice(*p.t), std::nullopt);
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
        sale::showPaymentFrame(*p.t, p.w(), core::PaymentFrameKind::CardPayment);
        sale::setPartAmountEntry(*p.t, c.part);
        p.enter("E");
        EXPECT_EQ(p->sale.cardPartPaymentRest, c.after);
        EXPECT_FALSE(platform::fileExists(terminalChargePath(*p.t)));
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

// The refund asked for a stored voucher never exceeds the card payment its closing record holds
// in the journal, whatever the sale in memory says: more is refused with words, before any call,
// and the voucher stays as it was.
TEST(EmvCreditReceipt, ARefundBeyondTheStoredCardPaymentIsNeverAsked) {
    for (const int32_t cents : {1233, 99999999}) {
        SCOPED_TRACE(cents);
        PaidOnTerminal s;
        s.terminal.script("receipt HYVITYS 12.32\napprove\n");
        const std::string journal = s.journalBytes();
        const std::string before = s.terminal.requests();
        s->sale.emvAmountCents = cents;

        s.cancel();

        ASSERT_EQ(s.prompts().size(), 1u);
        EXPECT_NE(s.prompts()[0].find("tositteen 000001 maksup\xE4\xE4temaksu p\xE4iv\xE4kirjassa "
                                      "(12.32 euroa), joten hyvityst\xE4 ei pyydetty"),
                  std::string::npos)
            << s.prompts()[0];
        EXPECT_EQ(s.terminal.requests(), before);
        EXPECT_EQ(s.journalBytes(), journal);
        EXPECT_FALSE(s.recordThere());
        EXPECT_TRUE(s.w().mop[4].enabled());
    }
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
    const platform::Currency change = s.w().resultLine().amount;
    s->sale.line(1).itemCode = "POISTETTU";

    s.cancel();

    const std::vector<std::string> shown = s.prompts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], numberedPrompt(3));
    EXPECT_NE(shown[1].find("jo hyvitt\xE4nyt kortin (viite R123)"), std::string::npos) << shown[1];
    EXPECT_EQ(s.journalBytes(), journal);
    EXPECT_EQ(s.listTexts(), receipt);
    EXPECT_EQ(s.w().takaisin.caption(), frame);
    EXPECT_EQ(s.w().resultLine().amount, change);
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

// The call identity a record's bytes hold ("tunnus:6=" and six digits or capital letters), or
// nothing when it holds none of that form.
std::string callIdIn(const std::string& bytes) {
    const std::string name = "\r\ntunnus:6=";
    const std::size_t at = bytes.find(name);
    if (at == std::string::npos) return "(no identity)";
    const std::string id = bytes.substr(at + name.size(), 6);
    const bool ofItsSigns =
        id.size() == 6 &&
        id.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
    return ofItsSigns ? id : "(not an identity: " + id + ")";
}

// The data set's identity as its file in the data folder holds it, or what stands there instead.
std::string dataSetIdentityIn(const std::string& dataFolder) {
    const std::string bytes = testing_support::readBytes(dataFolder + "DALMO.TUNNUS");
    const std::string head = "NOXWIN TIETOJOUKKO 1\r\ntunnus=";
    const bool ofItsLayout =
        bytes.size() == head.size() + 16 + 2 && bytes.starts_with(head) &&
        bytes.ends_with("\r\n") &&
        bytes.substr(head.size(), 16).find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
            std::string::npos;
    return ofItsLayout ? bytes.substr(head.size(), 16) : "(no identity: " + bytes + ")";
}

// Till 01's record of the data set of `identity` in the user's state folder, as its layout names
// it.
std::string dataSetRecordPath(const std::string& identity) {
    return std::string(std::getenv("XDG_STATE_HOME")) + "/Daskivorn Oy/maksupaate/01." + identity +
           "/DALMO.01V";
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
class EmvTerminalRoad : public testing::TestWithParam<Layout> {};

INSTANTIATE_TEST_SUITE_P(Layouts, EmvTerminalRoad,
                         testing::Values(Layout::TillOneInDataFolder, Layout::OwnWorkFolder),
                         layoutName);

TEST_P(EmvTerminalRoad, AChargeWhoseVoucherWasNotStoredIsTakenOrRefundedNeverChargedTwice) {
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "taken into the voucher" : "refunded");
        TerminalSale s(GetParam());
        s.terminal.script(kApproves);
        const std::string journal = s.journalBytes();
        s->sale.line(1).itemCode = "POISTETTU";

        s.enter("E");
        // Under the data set's identity, made by its first call.
        const std::string dataSet = dataSetIdentityIn(s->dataFolder);
        const std::string record = dataSetRecordPath(dataSet);

        const std::vector<std::string> shown = s.prompts();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], numberedPrompt(3));
        const std::string charge = "12.32 euroa, viite R123, tosite 000001, ";
        EXPECT_NE(shown[1].find(charge), std::string::npos) << shown[1];
        EXPECT_EQ(s.journalBytes(), journal);
        ASSERT_TRUE(platform::fileExists(record));
        const std::string kept = testing_support::readBytes(record);
        const std::string dataFolder = testing_support::recordedDataFolder(*s.t);
        const std::string id = callIdIn(kept);
        EXPECT_EQ(kept.substr(0, kept.find("aika:")),
                  "NOXWIN MAKSUPAATE 4\r\ntila:1=2\r\nkassa:2=01\r\ntietokansio:" +
                      std::to_string(dataFolder.size()) + "=" + dataFolder +
                      "\r\ntietojoukko:16=" + dataSet + "\r\ntunnus:6=" + id +
                      "\r\ntosite:6=000001\r\nviite:4=R123\r\nsenttia:4=1232\r\nlaji:1=1\r\n"
                      "myyntisenttia:4=1232\r\nmyyntirivit:1=1\r\ntulos:2=C1\r\n");
        EXPECT_NE(kept.find("\r\nkuitti:16=MAKSUP[[TE 12.32\r\ntarkiste="), std::string::npos)
            << kept;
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
            EXPECT_EQ(closing.documentText.str(), id);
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

// What the terminal did, by the stand-in's own log, and what the journal stored of it.
struct Money {
    std::size_t purchases = 0;
    std::size_t refunds = 0;
    std::size_t stored = 0;  // vouchers of 12.32 stored as paid by the terminal
    // The card money of the vouchers stored as paid by the terminal, and of those paid by an
    // imprinted card.
    platform::Currency terminalCard;
    platform::Currency imprintedCard;
};

Money moneyOf(TerminalSale& s) {
    Money money;
    const std::string requests = s.terminal.requests();
    money.purchases = occurrences(requests, "RunTransaction=1\n");
    money.refunds = occurrences(requests, "RunTransaction=3\n");
    // The journal of the data folder the till works on now (a test may have moved it).
    // A voucher's lines carry the code it was paid by: 10 on the terminal, 7 or 8 by an imprint.
    int16_t linesPaidBy = 0;
    for (const core::LogRecord& record : testing_support::recordsOf<core::LogRecord>(
             testing_support::readBytes(s->dataFolder + "DALMO.004"))) {
        if (record.recordType.view() == "M") linesPaidBy = record.accountEventKind;
        // A charge the cashier confirmed from the terminal's receipt has no result text: it is
        // stored as a credit card's (8), one the terminal answered "C1" as a bank card's (7).
        if (record.type() == core::LogRecordType::VoucherClose &&
            (record.attribute == 7 || record.attribute == 8)) {
            if (linesPaidBy == 10) {
                EXPECT_EQ(magnitude(record.amount2), testing_support::money("12.32"));
                ++money.stored;
                money.terminalCard += record.amount5;
            } else {
                money.imprintedCard += record.amount5;
            }
        }
        if (record.type() == core::LogRecordType::VoucherClose) linesPaidBy = 0;
    }
    return money;
}

// The file errors of the tables: full disk from the n-th change on, the n-th change failing
// (EIO), the n-th flush failing (EIO), and a disk failing (EIO) for good from the n-th write,
// flush, rename or delete on.
enum class Fault { DiskFull, FailingChange, FailingFlush, FailingDisk };

std::string faultName(Fault fault) {
    return fault == Fault::DiskFull        ? "disk full at "
           : fault == Fault::FailingChange ? "EIO at change "
           : fault == Fault::FailingFlush  ? "EIO at flush "
                                           : "disk failing from call ";
}

class ArmedFault {
  public:
    ArmedFault(Fault fault, int n) {
        if (fault == Fault::DiskFull) full_.emplace(n);
        if (fault == Fault::FailingChange) failing_.emplace(n);
        if (fault == Fault::FailingFlush) flush_.emplace(n);
        if (fault == Fault::FailingDisk) disk_.emplace(n, EIO);
    }
    // Whether the n-th change or flush was made, and failed.
    bool reached() const {
        return full_      ? full_->reached()
               : failing_ ? failing_->failed()
               : flush_   ? flush_->failed()
                          : disk_->reached();
    }

  private:
    std::optional<testing_support::DiskFullFrom> full_;
    std::optional<testing_support::FailingChange> failing_;
    std::optional<testing_support::FailingFlush> flush_;
    std::optional<testing_support::FailingDiskFrom> disk_;
};

// The files beside the data set that a run under a fault may leave changed: the receipt's, and
// the second name a side file's old content keeps in a bracket, when the fault failed its removal
// after the commit (the next bracket that needs the name removes it).
std::vector<std::string> filesBesideUnderFault() {
    std::vector<std::string> files = testing_support::kReceiptFiles;
    files.push_back("DALMO.U0");
    // The data set's identity, which the first call on the terminal makes, and the work name of
    // its write.
    files.push_back("DALMO.TUNNUS");
    return files;
}

// What a run under a fault showed: the boxes' texts, and whether the program ended (the cashier's
// Cancel of a Retry box), its screen gone with it.
struct FaultRun {
    std::vector<std::string> told;
    bool ended = false;
};

// Runs `work` under the fault, the cashier giving up every Retry box and answering `openCharge`
// to the offer of a charge left open; then the fault is mended and the till started afresh.
// Whether the fault was met; what the run showed goes to `run` when given.
bool runUnderFault(TerminalSale& s, Fault fault, int n, int openCharge,
                   const std::function<void()>& work, FaultRun* run = nullptr) {
    bool reached = false;
    {
        const ArmedFault armed(fault, n);
        s.t.boxes.onShow = [&s, openCharge, run](const ui::ShownBox& box) {
            if (run != nullptr) run->told.push_back(box.prompt);
            if ((box.style & 0xF) == ui::kRetryCancel) {
                s.t.boxes.queueAnswer(ui::kAnswerCancel);
            } else if (box.prompt.find("on jo hyv\xE4ksynyt") != std::string::npos) {
                s.t.boxes.queueAnswer(openCharge);
            }
        };
        try {
            work();
        } catch (const std::exception&) {
            // The escaped-error box's part; what counts is what the files hold.
        } catch (const core::ProgramExit&) {
            // The program ended by the cashier's Cancel of a Retry box.
            if (run != nullptr) run->ended = true;
        }
        s.t.boxes.onShow = nullptr;
        reached = armed.reached();
    }
    s->files.closeAll();
    core::manageDataFiles(*s.t, 0);
    core::checkDatabaseAtStart(*s.t);
    s.t.boxes.clear();
    return reached;
}

// Credit vouchers of 12.32 in the journal.
std::size_t creditVouchers(TerminalSale& s) {
    std::size_t credits = 0;
    const std::string journal = s.journalBytes();
    for (int32_t n = 1; n <= static_cast<int32_t>(journal.size() / core::LogRecord::kSize); ++n) {
        const core::LogRecord record = s.record(n);
        if (record.type() == core::LogRecordType::VoucherClose &&
            record.amount2 == testing_support::money("-12.32")) {
            ++credits;
        }
    }
    return credits;
}

// The cashier pays the voucher on the terminal until it is stored, answering every question
// about an earlier call as the terminal's own receipts tell: a purchase was approved when the
// terminal took more than its refunds and the stored vouchers account for, a refund when the
// terminal made one; an open charge is taken into the voucher.
void payUntilStored(TerminalSale& s) {
    s.t.boxes.onShow = [&s](const ui::ShownBox& box) {
        const Money money = moneyOf(s);
        if (box.prompt.find("hyv\xE4ksyik\xF6") != std::string::npos) {
            const bool approved = money.purchases > money.refunds + money.stored;
            s.t.boxes.queueAnswer(approved ? ui::kAnswerYes : ui::kAnswerNo);
        } else if (box.prompt.find("hyvittik\xF6") != std::string::npos) {
            s.t.boxes.queueAnswer(money.refunds > 0 ? ui::kAnswerYes : ui::kAnswerNo);
        } else if (box.prompt.find("on jo hyv\xE4ksynyt") != std::string::npos) {
            s.t.boxes.queueAnswer(ui::kAnswerYes);
        }
    };
    for (int tries = 0; tries < 4 && moneyOf(s).stored == 0; ++tries) {
        s->sale.line(1).itemCode = "1001";
        s.enter("E");
    }
    s.t.boxes.onShow = nullptr;
}

// The terminal's money and the journal's agree: a purchase at most once for the voucher (twice
// when it was refunded between), a refund at most once, and every charge not refunded stored.
void expectMoneyAgrees(TerminalSale& s, std::size_t mostPurchases) {
    const Money money = moneyOf(s);
    EXPECT_EQ(money.stored, 1u);
    EXPECT_LE(money.purchases, mostPurchases);
    EXPECT_LE(money.refunds, 1u);
    EXPECT_EQ(money.purchases, money.refunds + money.stored)
        << money.purchases << " purchases, " << money.refunds << " refunds, " << money.stored
        << " stored";
    // The next start finds nothing to name: a record the stored voucher took goes there.
    EXPECT_EQ(openTerminalRecordNotice(*s.t), std::nullopt);
    EXPECT_FALSE(s.recordThere());
}

// The sale on screen made another: its total, or its lines with the total the same (a line of
// nothing added).
void makeAnotherTotal(TerminalSale& s) {
    sale::setVoucherTotals(*s.t, "20.00", "20.00");
}
void makeAnotherLineCount(TerminalSale& s) {
    const SaleLineRecord first = s->sale.line(1);
    s->sale.line(2) = first;
    s->sale.line(2).lineTotal = platform::Currency{};
    s->sale.saleLineCount = 2;
}

// The terminal approved a charge, then its voucher could not be stored; the sale is then paid
// otherwise for the same amount under the same voucher number: by an imprinted bank or credit
// card, or in cash, a sale or a return; or the sale on screen is another (a 20.00 sale, or one of
// another number of lines) paid on the terminal. None of them is the charge's own voucher: the
// record stays, the start and the day close (data files let go or not) name the charge as
// missing, and the journal holds no terminal money, so the charge is never lost from sight nor
// refunded twice. Another sale paid on the terminal names the sale the charge was asked for and
// has the cashier settle it there: refunded on the terminal, or left open.
TEST_P(EmvTerminalRoad, AnOpenChargeIsSettledOnlyByItsOwnVoucher) {
    struct Case {
        const char* name;
        const char* total;
        const char* paid;
        const char* imprinted;
        std::function<void(TerminalSale&)> makeAnother;
        std::string anotherSale;  // what the box says of the sale on screen
        int answer = ui::kAnswerNo;
    };
    const std::string anotherTotal =
        "(summa 12.32 euroa, rivej\xE4 1) kuin t\xE4m\xE4 (summa 20.00 "
        "euroa, rivej\xE4 1)";
    const std::string anotherLines =
        "(summa 12.32 euroa, rivej\xE4 1) kuin t\xE4m\xE4 (summa 12.32 "
        "euroa, rivej\xE4 2)";
    for (const Case& c : std::vector<Case>{
             {"an imprinted bank card", "12.32", "PK", "12.32", nullptr, ""},
             {"an imprinted credit card", "12.32", "LK", "12.32", nullptr, ""},
             {"cash", "12.32", "20", "0.00", nullptr, ""},
             {"a return on an imprinted bank card", "-12.32", "PK", "-12.32", nullptr, ""},
             {"another sale's total, left open", "12.32", "E", "0.00", makeAnotherTotal,
              anotherTotal},
             {"another sale's total, refunded", "12.32", "E", "0.00", makeAnotherTotal,
              anotherTotal, ui::kAnswerYes},
             {"another sale's lines, left open", "12.32", "E", "0.00", makeAnotherLineCount,
              anotherLines},
             {"another sale's lines, refunded", "12.32", "E", "0.00", makeAnotherLineCount,
              anotherLines, ui::kAnswerYes},
         }) {
        SCOPED_TRACE(c.name);
        TerminalSale s(GetParam(), c.total, c.total);
        s.terminal.script(kApproves);
        s->sale.line(1).itemCode = "POISTETTU";
        s.enter("E");
        ASSERT_TRUE(s.recordThere());
        const std::string open = testing_support::readBytes(s.recordPath());
        const std::string journal = s.journalBytes();
        const DataSetBefore before(s->dataFolder);
        const std::vector<MayChange> voucher = testing_support::voucherRecords(s->dataFolder, {});

        s->sale.line(1).itemCode = "1001";
        if (c.makeAnother) c.makeAnother(s);
        s.t.boxes.clear();
        s.t.boxes.queueAnswer(c.answer);
        s.enter(c.paid);
        const bool refunded = c.answer == ui::kAnswerYes;
        if (c.makeAnother) {
            ASSERT_FALSE(s.prompts().empty());
            const std::string told = s.prompts()[0];
            EXPECT_NE(told.find("tositteelle: 12.32 euroa, viite R123, tosite 000001, "),
                      std::string::npos)
                << told;
            EXPECT_NE(told.find("pyydettiin toiselle myynnille " + c.anotherSale +
                                ", joten sit\xE4 ei tallenneta t\xE4lle tositteelle. Hoida se "
                                "maksup\xE4\xE4tteell\xE4."),
                      std::string::npos)
                << told;
            EXPECT_EQ(s.journalBytes(), journal);
            EXPECT_TRUE(s.paidFieldFocused());
        } else {
            ASSERT_GT(s.journalCount(), 0);
            EXPECT_EQ(s.record(s.journalCount()).voucherNumber.str(), "000001");
        }

        for (const bool letGo : {false, true}) {
            SCOPED_TRACE(letGo ? "data files let go" : "data files held");
            if (letGo) core::manageDataFiles(*s.t, 5);
            const std::optional<std::string> named = openTerminalRecordNotice(*s.t);
            if (refunded) {
                EXPECT_EQ(named, std::nullopt);
                EXPECT_FALSE(s.recordThere());
                continue;
            }
            EXPECT_NE(
                named.value_or("(nothing named)").find("(12.32 euroa, viite R123, tosite 000001, "),
                std::string::npos)
                << named.value_or("(nothing named)");
            EXPECT_EQ(testing_support::readBytes(s.recordPath()), open);
        }
        // A return's money went back to the card by the terminal's refund kind.
        const bool moneyBack = c.total[0] == '-';
        const Money money = moneyOf(s);
        EXPECT_EQ(money.purchases, moneyBack ? 0u : 1u);
        EXPECT_EQ(money.refunds, (moneyBack ? 1u : 0u) + (refunded ? 1u : 0u));
        EXPECT_EQ(money.stored, 0u);
        EXPECT_EQ(money.terminalCard, platform::Currency{});
        EXPECT_EQ(money.imprintedCard, testing_support::money(c.imprinted));
        s->files.closeAll();
        EXPECT_EQ(before.wrongAfter(voucher, testing_support::kReceiptFiles), "");
    }
}

// A charge approved at 23:59:30 is settled after midnight as on its own day. Its voucher stored
// (the record's removal refused), the start and the day close find it taken and the record goes;
// its voucher not stored, they name it with its day, and "E" offers it to the sale it was asked
// for, which takes it, never to another sale, which has it settled on the terminal.
TEST_P(EmvTerminalRoad, AChargeOfTheDayBeforeIsSettledAsTodays) {
    enum class Then { Nothing, TakenByItsSale, RefusedByAnotherSale };
    struct Case {
        const char* name;
        bool stored;
        Then then;
    };
    for (const Case& c : std::vector<Case>{
             {"voucher stored", true, Then::Nothing},
             {"voucher not stored, then its sale paid", false, Then::TakenByItsSale},
             {"voucher not stored, then another sale paid", false, Then::RefusedByAnotherSale},
         }) {
        SCOPED_TRACE(c.name);
        TerminalSale s(GetParam());
        const double today = std::floor(s.t.clock->now());
        s.t.clock->set(today + (23 * 3600 + 59 * 60 + 30) / 86400.0);
        s.terminal.script(kApproves);
        if (!c.stored) s->sale.line(1).itemCode = "POISTETTU";
        {
            const testing_support::RefusedDelete refused("DALMO.01V");
            s.enter("E");
        }
        ASSERT_TRUE(s.recordThere());
        const std::string open = testing_support::readBytes(s.recordPath());
        s.t.clock->set(today + 1 + 30 / 86400.0);
        s->sale.line(1).itemCode = "1001";
        s.t.boxes.clear();
        const DataSetBefore before(s->dataFolder);
        const std::vector<MayChange> voucher = testing_support::voucherRecords(s->dataFolder, {});

        for (const bool letGo : {false, true}) {
            SCOPED_TRACE(letGo ? "data files let go" : "data files held");
            if (letGo) core::manageDataFiles(*s.t, 5);
            const std::optional<std::string> named = openTerminalRecordNotice(*s.t);
            if (c.stored) {
                EXPECT_EQ(named, std::nullopt);
                EXPECT_FALSE(s.recordThere());
                continue;
            }
            EXPECT_NE(named.value_or("(nothing named)")
                          .find("Maksup\xE4\xE4tteen veloitus (12.32 euroa, viite R123, tosite "
                                "000001, 09.12.2025 klo 23:59:30) puuttuu tositteista."),
                      std::string::npos)
                << named.value_or("(nothing named)");
            EXPECT_EQ(testing_support::readBytes(s.recordPath()), open);
        }
        core::manageDataFiles(*s.t, 6);
        if (c.then == Then::RefusedByAnotherSale) makeAnotherTotal(s);
        if (c.then != Then::Nothing) {
            s.t.boxes.queueAnswer(c.then == Then::TakenByItsSale ? ui::kAnswerYes : ui::kAnswerNo);
            s.enter("E");
            ASSERT_FALSE(s.prompts().empty());
            EXPECT_NE(s.prompts()[0].find("tositteelle: 12.32 euroa, viite R123, tosite 000001, "
                                          "09.12.2025 klo 23:59:30."),
                      std::string::npos)
                << s.prompts()[0];
        }
        const bool taken = c.stored || c.then == Then::TakenByItsSale;
        EXPECT_EQ(s.recordThere(), !taken);
        EXPECT_EQ(openTerminalRecordNotice(*s.t).has_value(), !taken);
        const Money money = moneyOf(s);
        EXPECT_EQ(money.purchases, 1u);
        EXPECT_EQ(money.refunds, 0u);
        EXPECT_EQ(money.stored, taken ? 1u : 0u);
        EXPECT_EQ(money.terminalCard, testing_support::money(taken ? "12.32" : "0.00"));
        if (c.then == Then::TakenByItsSale) {
            EXPECT_EQ(s.record(s.journalCount()).documentText.str(), callIdIn(open));
        }
        s->files.closeAll();
        EXPECT_EQ(before.wrongAfter(voucher, testing_support::kReceiptFiles), "");
    }
}

// What the start and the day close say of the till's terminal records, with the data files held
// and let go (as the start leaves them), each checked by `check`; the files are open again after.
void whatTheStartAndTheDayCloseSay(TerminalSale& s,
                                   const std::function<void(const std::string&)>& check) {
    for (const bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "data files let go" : "data files held");
        if (letGo) core::manageDataFiles(*s.t, 5);
        check(openTerminalRecordNotice(*s.t).value_or("(nothing named)"));
    }
    core::manageDataFiles(*s.t, 6);
}

// The data set moved to another path (its folder renamed, restored to another disk) while a
// charge stands whose voucher was not stored; the till works on it there. Its record stays the
// data set's, under the data set's identity: the start and the day close (data files held or let
// go) name it, and "E" never charges the card again: its own sale takes it (Yes), the terminal
// refunds it (No), or another sale is sent to settle it on the terminal and it stays.
TEST_P(EmvTerminalRoad, AMovedDataFolderKeepsItsOpenCharge) {
    enum class Then { TakenByItsSale, Refunded, AnotherSale };
    for (const Then then : {Then::TakenByItsSale, Then::Refunded, Then::AnotherSale}) {
        SCOPED_TRACE(then == Then::TakenByItsSale ? "taken by its sale"
                     : then == Then::Refunded     ? "refunded"
                                                  : "another sale");
        TerminalSale s(GetParam());
        s.terminal.script(kApproves);
        s->sale.line(1).itemCode = "POISTETTU";
        s.enter("E");
        const std::string dataSet = dataSetIdentityIn(s->dataFolder);
        const std::string record = dataSetRecordPath(dataSet);
        ASSERT_TRUE(platform::fileExists(record));
        const std::string open = testing_support::readBytes(record);

        s->files.closeAll();
        const std::string moved = s.t.folder->path() + "SIIRRETTY/";
        std::filesystem::create_directory(moved);
        for (const auto& entry : std::filesystem::directory_iterator(s->dataFolder)) {
            const std::string name = entry.path().filename().string();
            // The program's own files stay in the program folder.
            if (name.starts_with("DALMO.") && name != "DALMO.MSG" && !name.starts_with("DALMO.KP"))
                std::filesystem::rename(entry.path(), moved + name);
        }
        if (GetParam() == Layout::OwnWorkFolder)
            std::filesystem::rename(s->workFolder, moved + "TYO");
        s->dataFolder = moved;
        s->workFolder = GetParam() == Layout::OwnWorkFolder ? moved + "TYO/" : moved;
        core::manageDataFiles(*s.t, 6);
        s->sale.line(1).itemCode = "1001";
        s.t.boxes.clear();
        const DataSetBefore before(s->dataFolder);
        const std::vector<MayChange> voucher = testing_support::voucherRecords(s->dataFolder, {});

        whatTheStartAndTheDayCloseSay(s, [&](const std::string& named) {
            EXPECT_NE(named.find("Maksup\xE4\xE4tteen veloitus (12.32 euroa, viite R123, tosite "
                                 "000001, "),
                      std::string::npos)
                << named;
            EXPECT_EQ(testing_support::readBytes(record), open);
        });
        if (then == Then::AnotherSale) makeAnotherTotal(s);
        s.t.boxes.queueAnswer(then == Then::TakenByItsSale ? ui::kAnswerYes : ui::kAnswerNo);
        s.enter("E");
        ASSERT_FALSE(s.prompts().empty());
        EXPECT_NE(s.prompts()[0].find("12.32 euroa, viite R123, tosite 000001, "),
                  std::string::npos)
            << s.prompts()[0];

        const bool taken = then == Then::TakenByItsSale;
        EXPECT_EQ(platform::fileExists(record), then == Then::AnotherSale);
        EXPECT_EQ(openTerminalRecordNotice(*s.t).has_value(), then == Then::AnotherSale);
        const Money money = moneyOf(s);
        EXPECT_EQ(money.purchases, 1u);
        EXPECT_EQ(money.refunds, then == Then::Refunded ? 1u : 0u);
        EXPECT_EQ(money.stored, taken ? 1u : 0u);
        EXPECT_EQ(money.terminalCard, testing_support::money(taken ? "12.32" : "0.00"));
        if (taken) {
            const std::vector<core::LogRecord> journal =
                testing_support::recordsOf<core::LogRecord>(
                    testing_support::readBytes(s->dataFolder + "DALMO.004"));
            EXPECT_EQ(journal.back().documentText.str(), callIdIn(open));
        }
        EXPECT_EQ(dataSetIdentityIn(s->dataFolder), dataSet);
        s->files.closeAll();
        EXPECT_EQ(before.wrongAfter(voucher, testing_support::kReceiptFiles), "");
    }
}

// Records of this till that are not this data set's own, beside a sale paid on the terminal: one
// of another data set (its identity another) is named with its data set at the start and the day
// close, before and after this data set has an identity, and never taken: the sale of the same
// amount and voucher number is charged and stored with its own call, and the record stays as it
// was. One made before data sets had identities, at the place of another data folder's path
// (the data set may have been moved from there), may be this data set's: it is named, and no new
// charge is asked while it stands. So may one made at this very data folder under another identity:
// the identity file lies in the shared folder, where anyone may put another, or it was lost.
TEST_P(EmvTerminalRoad, ARecordOfAnotherDataSetIsNamedNeverTaken) {
    struct Case {
        const char* name;
        std::string folder;  // in the user's state folder
        std::string bytes;
        const char* named;
        bool charged;
        std::string identityFile = "";  // planted in the data folder, when not empty
    };
    const testing_support::TerminalRecordValues approved = {
        {"tila", "2"},        {"kassa", "01"},      {"tietokansio", "/toinen/kauppa/"},
        {"tunnus", "K7Q2Z9"}, {"tosite", "000001"}, {"viite", "R9"},
        {"senttia", "1232"},  {"laji", "1"},        {"myyntisenttia", "1232"},
        {"myyntirivit", "1"}, {"tulos", "C1"},      {"aika", "45000.5"},
        {"kuitti", "KUITTI"}};
    // This data folder as the system names it, without links.
    const auto thisDataFolder = [](const std::string& dataFolder) {
        return std::filesystem::canonical(dataFolder).string() + "/";
    };
    const auto madeHere = [&](const std::string& dataFolder) {
        testing_support::TerminalRecordValues values =
            testing_support::withDataSet(approved, "ENTINENJOUKKO001");
        for (auto& [name, value] : values) {
            if (name == "tietokansio") value = thisDataFolder(dataFolder);
        }
        return testing_support::terminalRecordBytes(values);
    };
    for (const Case& c : std::vector<Case>{
             {"another data set's", "maksupaate/01.TOINENJOUKKO0001/",
              testing_support::terminalRecordBytes(
                  testing_support::withDataSet(approved, "TOINENJOUKKO0001")),
              "Toisen tietojoukon (tietojoukko TOINENJOUKKO0001, tietokansio /toinen/kauppa/) "
              "maksup\xE4\xE4tteen kirjaus ",
              true},
             {"another data folder's, made before identities",
              "maksupaate/01-" + core::md5Hex("/toinen/kauppa/").substr(0, 16) + "/",
              testing_support::terminalRecordBytes(approved),
              "toisen tietokansion kirjaus (/toinen/kauppa/), tehty ennen tietojoukkojen "
              "tunnuksia",
              false},
             {"this data folder's, another identity planted in its place",
              "maksupaate/01.ENTINENJOUKKO001/", "",
              "se on tehty t\xE4ss\xE4 tietokansiossa, mutta tietojoukon tunnuksella "
              "ENTINENJOUKKO001, joka ei ole tietojoukon nykyinen tunnus",
              false, "NOXWIN TIETOJOUKKO 1\r\ntunnus=ISTUTETTU0000001\r\n"},
             {"this data folder's, its identity file lost", "maksupaate/01.ENTINENJOUKKO001/", "",
              "se on tehty t\xE4ss\xE4 tietokansiossa, mutta tietojoukon tunnuksella "
              "ENTINENJOUKKO001, joka ei ole tietojoukon nykyinen tunnus",
              false},
         }) {
        SCOPED_TRACE(c.name);
        TerminalSale s(GetParam());
        const std::string bytes = c.bytes.empty() ? madeHere(s->dataFolder) : c.bytes;
        if (!c.identityFile.empty())
            testing_support::writeBytes(s->dataFolder + "DALMO.TUNNUS", c.identityFile);
        // In the user's state folder, which the fixture has just set.
        const std::string folder =
            std::string(std::getenv("XDG_STATE_HOME")) + "/Daskivorn Oy/" + c.folder;
        platform::makeOwnFolder(folder);
        testing_support::writeBytes(folder + "DALMO.01V", bytes);
        ::chmod((folder + "DALMO.01V").c_str(), 0600);
        const DataSetBefore before(s->dataFolder);
        std::vector<MayChange> voucher = testing_support::voucherRecords(s->dataFolder, {});
        voucher.push_back(MayChange::whole("DALMO.TUNNUS"));

        const auto expectNamed = [&] {
            whatTheStartAndTheDayCloseSay(s, [&](const std::string& named) {
                EXPECT_NE(named.find(c.named), std::string::npos) << named;
                EXPECT_NE(named.find(folder + "DALMO.01V"), std::string::npos) << named;
                EXPECT_NE(named.find("12.32 euroa, viite R9, tosite 000001, "), std::string::npos)
                    << named;
            });
        };
        expectNamed();
        s.terminal.script(kApproves);
        s.t.boxes.queueAnswer(ui::kAnswerNo);
        s.enter("E");
        const Money money = moneyOf(s);
        EXPECT_EQ(money.purchases, c.charged ? 1u : 0u);
        EXPECT_EQ(money.refunds, 0u);
        EXPECT_EQ(money.stored, c.charged ? 1u : 0u);
        EXPECT_EQ(money.terminalCard, testing_support::money(c.charged ? "12.32" : "0.00"));
        if (c.charged) {
            const core::LogRecord closing = s.record(s.journalCount());
            EXPECT_EQ(closing.itemCode.trimmed(), "R123");
            EXPECT_NE(closing.documentText.str(), "K7Q2Z9");
        } else {
            ASSERT_FALSE(s.prompts().empty());
            EXPECT_NE(s.prompts()[0].find(c.named), std::string::npos) << s.prompts()[0];
        }
        EXPECT_EQ(testing_support::readBytes(folder + "DALMO.01V"), bytes);
        expectNamed();
        s->files.closeAll();
        EXPECT_EQ(before.wrongAfter(voucher, testing_support::kReceiptFiles), "");
    }
}

// The data set's identity is made once, by its first call on the terminal, as a plain file of its
// layout; anything else at its name (another kind of entry, bytes of another form) is named, never
// replaced, and no call is asked of the terminal while it stands.
TEST_P(EmvTerminalRoad, ADataSetIdentityThatIsNoIdentityStopsCallsAndIsNamed) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    for (const Case& c : std::vector<Case>{
             {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
             {"a link",
              [](const std::string& path) {
                  std::filesystem::create_symlink(path + ".muu", path);
              }},
             {"small letters",
              [](const std::string& path) {
                  testing_support::writeBytes(
                      path, "NOXWIN TIETOJOUKKO 1\r\ntunnus=abcdefghij123456\r\n");
              }},
             {"cut short",
              [](const std::string& path) {
                  testing_support::writeBytes(path, "NOXWIN TIETOJOUKKO 1\r\ntunnus=ABC");
              }},
             {"another layout",
              [](const std::string& path) {
                  testing_support::writeBytes(
                      path, "NOXWIN TIETOJOUKKO 2\r\ntunnus=ABCDEFGHIJ123456\r\n");
              }},
         }) {
        SCOPED_TRACE(c.name);
        TerminalSale s(GetParam());
        const std::string path = s->dataFolder + "DALMO.TUNNUS";
        c.make(path);
        const DataSetBefore before(s->dataFolder);
        s.terminal.script(kApproves);
        s.enter("E");
        EXPECT_EQ(s.terminal.requests(), "");
        ASSERT_FALSE(s.prompts().empty());
        EXPECT_NE(s.prompts()[0].find("Tietojoukon tunnus " + path + " ei kelpaa"),
                  std::string::npos)
            << s.prompts()[0];
        const std::string named = openTerminalRecordNotice(*s.t).value_or("(nothing named)");
        EXPECT_NE(named.find("Tietojoukon tunnus " + path + " ei kelpaa"), std::string::npos)
            << named;
        EXPECT_FALSE(s.recordThere());
        s->files.closeAll();
        EXPECT_EQ(before.wrongAfter({}), "");
    }
}

// The umask of the moment while alive.
class Umask {
  public:
    explicit Umask(mode_t mask) : before_(::umask(mask)) {}
    ~Umask() { ::umask(before_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

  private:
    mode_t before_;
};

mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Under a umask of 000, and with the record's folder left open to others' reading by an earlier
// run, the record is the user's alone (0600) in folders of the user's alone (0700); a record that
// others may write is refused and named, and no purchase is asked while it stands.
TEST_P(EmvTerminalRoad, TheRecordIsTheUsersAloneWhateverTheUmask) {
    const Umask open(0);
    TerminalSale s(GetParam());
    // A data set with its identity, whose record folder an earlier run left so.
    testing_support::writeBytes(s->dataFolder + "DALMO.TUNNUS",
                                "NOXWIN TIETOJOUKKO 1\r\ntunnus=AIEMPIAJO0000001\r\n");
    const std::string folder =
        dataSetRecordPath("AIEMPIAJO0000001")
            .substr(0, dataSetRecordPath("AIEMPIAJO0000001").find_last_of('/'));
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0755);
    s.terminal.script(kApproves);
    s->sale.line(1).itemCode = "POISTETTU";
    s.enter("E");
    ASSERT_TRUE(s.recordThere());
    EXPECT_EQ(modeOf(s.recordPath()), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder.substr(0, folder.find_last_of('/'))), 0700u);

    ::chmod(s.recordPath().c_str(), 0666);
    s->sale.line(1).itemCode = "1001";
    s.t.boxes.clear();
    s.t.boxes.queueAnswer(ui::kAnswerNo);
    s.enter("E");
    ASSERT_FALSE(s.prompts().empty());
    EXPECT_NE(s.prompts()[0].find("muutkin k\xE4ytt\xE4j\xE4t voivat kirjoittaa siihen"),
              std::string::npos)
        << s.prompts()[0];
    const Money money = moneyOf(s);
    EXPECT_EQ(money.purchases, 1u);
    EXPECT_EQ(money.refunds, 0u);
    EXPECT_EQ(money.stored, 0u);
    EXPECT_EQ(money.terminalCard, platform::Currency{});
}

// A voucher stored as paid on the terminal, the terminal ready to refund it.
void payForCredit(TerminalSale& s) {
    composeSaleLineText(*s.t, s->sale.line(1));
    s.terminal.script(kApproves);
    s.enter("E");
    s.terminal.script("receipt HYVITYS 12.32\napprove\n");
    s.t.boxes.clear();
}

// The card charged once and refunded at most once; a refund the journal lacks as a credit
// voucher is named, and nothing is named when nothing is missing.
void expectRefundedOnceOrNamed(TerminalSale& s) {
    const std::string requests = s.terminal.requests();
    EXPECT_EQ(occurrences(requests, "RunTransaction=1\n"), 1u);
    const std::size_t refunds = occurrences(requests, "RunTransaction=3\n");
    EXPECT_LE(refunds, 1u);
    const std::size_t credits = creditVouchers(s);
    EXPECT_LE(credits, refunds);
    // The journal's terminal card money: the payment, less its credit voucher when stored.
    EXPECT_EQ(moneyOf(s).terminalCard, testing_support::money(credits == 0 ? "12.32" : "0.00"));
    const std::optional<std::string> notice = openTerminalRecordNotice(*s.t);
    if (credits == refunds) {
        EXPECT_EQ(notice, std::nullopt);
    } else {
        EXPECT_NE(notice.value_or("").find("tositteen maksun"), std::string::npos)
            << notice.value_or("(nothing named)");
    }
}

// How a run is cut short: the work and the folder tree a power cut reaches; true when it was.
using CutRun = std::function<bool(const std::function<void()>&, const std::string&)>;

// The ways a run is cut short: killed at a change, torn at a change, or by a power cut at a flush.
// Each table runs one way, and one of two halves of its points (every other point), as a case of
// its own, so that the parts run side by side.
enum class CutWay { Killed, Torn, PowerCut };

struct CutPart {
    CutWay way;
    int half;  // 1: the odd points, 2: the even ones
};

std::string cutPartName(const CutPart& part) {
    return std::string(part.way == CutWay::Killed ? "Killed"
                       : part.way == CutWay::Torn ? "Torn"
                                                  : "PowerCut") +
           (part.half == 1 ? "Odd" : "Even");
}

const auto kEveryCutPart = testing::Values(
    CutPart{CutWay::Killed, 1}, CutPart{CutWay::Killed, 2}, CutPart{CutWay::Torn, 1},
    CutPart{CutWay::Torn, 2}, CutPart{CutWay::PowerCut, 1}, CutPart{CutWay::PowerCut, 2});

// Runs `run` cut the one way at every other change (or flush) from the part's first until the
// work runs to its end; the points tried.
int cutAtEveryPoint(const std::string& name, CutPart part,
                    const std::function<bool(const CutRun&)>& run) {
    int points = 0;
    for (int at = part.half;; at += 2) {
        SCOPED_TRACE(name +
                     (part.way == CutWay::Killed ? ", killed at "
                      : part.way == CutWay::Torn ? ", torn at "
                                                 : ", power cut at flush ") +
                     std::to_string(at));
        EXPECT_LT(at, 100);
        if (at >= 100 || !run([&](const std::function<void()>& work, const std::string& root) {
                return part.way == CutWay::PowerCut
                           ? testing_support::cutPowerAt(at, root, work)
                           : testing_support::runCutShortAt(
                                 at, part.way == CutWay::Killed ? CutShort::Killed : CutShort::Torn,
                                 work);
            })) {
            break;
        }
        ++points;
    }
    return points;
}

class EmvTerminalRecord : public testing::TestWithParam<Layout> {};

INSTANTIATE_TEST_SUITE_P(Layouts, EmvTerminalRecord,
                         testing::Values(Layout::TillOneInDataFolder, Layout::OwnWorkFolder),
                         layoutName);

// The tables that kill, cut or fail a call at every step run in the layout the program makes for
// till 01 only, each way of cutting or failing a case of its own: what the separate work folder
// changes (where the record and the receipt text lie) the cases above try in both.
class EmvTerminalCutTable : public testing::TestWithParam<CutPart> {};

INSTANTIATE_TEST_SUITE_P(Ways, EmvTerminalCutTable, kEveryCutPart,
                         [](const testing::TestParamInfo<CutPart>& info) {
                             return cutPartName(info.param);
                         });

const auto kEveryFault =
    testing::Values(Fault::DiskFull, Fault::FailingChange, Fault::FailingFlush, Fault::FailingDisk);

std::string faultCaseName(Fault fault) {
    return fault == Fault::DiskFull        ? "DiskFull"
           : fault == Fault::FailingChange ? "FailingChange"
           : fault == Fault::FailingFlush  ? "FailingFlush"
                                           : "FailingDisk";
}

// The credit voucher's table, one fault, one of two halves of its points (1: the odd ones, 2: the
// even ones) and one layout a case, so that the parts run side by side.
class EmvTerminalFaultTable : public testing::TestWithParam<std::tuple<Fault, int, Layout>> {};

INSTANTIATE_TEST_SUITE_P(Faults, EmvTerminalFaultTable,
                         testing::Combine(kEveryFault, testing::Values(1, 2),
                                          testing::Values(Layout::TillOneInDataFolder,
                                                          Layout::OwnWorkFolder)),
                         [](const testing::TestParamInfo<std::tuple<Fault, int, Layout>>& info) {
                             return faultCaseName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == 1 ? "Odd" : "Even") +
                                    (std::get<2>(info.param) == Layout::TillOneInDataFolder
                                         ? "TillOneInDataFolder"
                                         : "OwnWorkFolder");
                         });

// The payment's table, the voucher paid (false) or an open charge refunded first (true), and a
// half of its points as in the credit voucher's.
class EmvTerminalPaymentFaultTable : public testing::TestWithParam<std::tuple<Fault, bool, int>> {};

INSTANTIATE_TEST_SUITE_P(Faults, EmvTerminalPaymentFaultTable,
                         testing::Combine(kEveryFault, testing::Bool(), testing::Values(1, 2)),
                         [](const testing::TestParamInfo<std::tuple<Fault, bool, int>>& info) {
                             return faultCaseName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Refund" : "Payment") +
                                    (std::get<2>(info.param) == 1 ? "Odd" : "Even");
                         });

// While the terminal runs the purchase, the call's record already says so: asked, for this
// voucher and amount, nothing yet of the answer.
TEST(EmvTerminalRecordAsked, TheCallIsRecordedAsAskedBeforeTheTerminalRuns) {
    PaymentTill p("12.32", "12.32");
    p->registry.set("Asiakas", "EMV", "maksupaate.local");
    auto terminal = std::make_shared<testing_support::RecordingEmvTerminal>();
    terminal->approves("R5", "C1", "KUITTI");
    p->cards.emvTerminal = terminal;
    std::string during;
    std::string underItsDataSet;
    terminal->duringCall = [&] {
        during = testing_support::readBytes(terminalChargePath(*p.t));
        underItsDataSet =
            testing_support::readBytes(dataSetRecordPath(dataSetIdentityIn(p->dataFolder)));
    };
    p.enter("E");
    const std::string dataFolder = testing_support::recordedDataFolder(*p.t);
    const std::string id = callIdIn(during);
    const std::string dataSet = dataSetIdentityIn(p->dataFolder);
    EXPECT_EQ(underItsDataSet, during);
    EXPECT_EQ(during.substr(0, during.find("aika:")),
              "NOXWIN MAKSUPAATE 4\r\ntila:1=1\r\nkassa:2=01\r\ntietokansio:" +
                  std::to_string(dataFolder.size()) + "=" + dataFolder +
                  "\r\ntietojoukko:16=" + dataSet + "\r\ntunnus:6=" + id +
                  "\r\ntosite:6=000001\r\nviite:0=\r\nsenttia:4=1232\r\nlaji:1=1\r\n"
                  "myyntisenttia:4=1232\r\nmyyntirivit:1=1\r\ntulos:0=\r\n");
    EXPECT_NE(during.find("\r\nkuitti:0=\r\ntarkiste="), std::string::npos) << during;
    // Stored, the voucher took the charge, carrying its identity, and its record is gone.
    EXPECT_EQ(p.record(p.journalCount()).itemCode.trimmed(), "R5");
    EXPECT_EQ(p.record(p.journalCount()).documentText.str(), id);
    EXPECT_FALSE(platform::fileExists(terminalChargePath(*p.t)));
}

// A call whose answer was not kept is named with its amount, time and voucher, and no new
// purchase is asked until the cashier has said what the terminal's receipt shows: Cancel keeps
// it, No (not approved) removes it and the next payment charges the card, Yes (approved) stores
// the voucher with it and the card is not charged again.
TEST_P(EmvTerminalRecord, ACallWithoutItsAnswerIsNamedAndDecidedByTheCashier) {
    for (const int answer : {ui::kAnswerCancel, ui::kAnswerNo, ui::kAnswerYes}) {
        SCOPED_TRACE(answer);
        TerminalSale s(GetParam());
        s.terminal.script(kApproves);
        const std::string record = s.recordPath();
        const std::string asked = testing_support::terminalRecordBytes(
            {{"tila", "1"},
             {"kassa", "01"},
             {"tietokansio", testing_support::recordedDataFolder(*s.t)},
             {"tunnus", "K7Q2Z9"},
             {"tosite", "000001"},
             {"viite", ""},
             {"senttia", "1232"},
             {"laji", "1"},
             {"myyntisenttia", "1232"},
             {"myyntirivit", "1"},
             {"tulos", ""},
             {"aika", s.nowText()},
             {"kuitti", ""}});
        s.plant(asked);
        const std::string journal = s.journalBytes();
        s.t.boxes.queueAnswer(answer);

        s.enter("E");

        ASSERT_FALSE(s.prompts().empty());
        EXPECT_NE(s.prompts()[0].find("pyyt\xE4v\xE4ns\xE4 maksup\xE4\xE4tteelt\xE4 veloitusta "
                                      "(12.32 euroa, tosite 000001, "
                                      "09.12.2025 klo 12:00:00)"),
                  std::string::npos)
            << s.prompts()[0];
        EXPECT_EQ(s.terminal.requests(), "");
        if (answer == ui::kAnswerYes) {
            EXPECT_FALSE(platform::fileExists(record));
            EXPECT_EQ(s.record(s.journalCount()).attribute, 8);
            EXPECT_EQ(s.record(s.journalCount()).voucherNumber.str(), "000001");
            continue;
        }
        EXPECT_EQ(s.journalBytes(), journal);
        EXPECT_EQ(platform::fileExists(record), answer == ui::kAnswerCancel);
        s.t.boxes.clear();
        s.t.boxes.queueAnswer(ui::kAnswerCancel);
        s.enter("E");
        EXPECT_EQ(occurrences(s.terminal.requests(), "RunTransaction=1\n"),
                  answer == ui::kAnswerNo ? 1u : 0u);
    }
}

// A refund whose answer was not kept is never asked again: Yes (refunded) removes the record and
// the voucher may be paid anew, No (not refunded) leaves the charge open to be taken.
TEST_P(EmvTerminalRecord, ARefundWithoutItsAnswerIsNeverAskedAgain) {
    for (const bool refunded : {true, false}) {
        SCOPED_TRACE(refunded ? "refunded" : "not refunded");
        TerminalSale s(GetParam());
        s.terminal.script(kApproves);
        const std::string record = s.recordPath();
        s.plant(s.recordBytes("3", "1232"));
        s.t.boxes.queueAnswer(refunded ? ui::kAnswerYes : ui::kAnswerNo);
        s.enter("E");
        ASSERT_FALSE(s.prompts().empty());
        EXPECT_NE(s.prompts()[0].find("pyyt\xE4v\xE4ns\xE4 maksup\xE4\xE4tteelt\xE4 hyvityst\xE4 "
                                      "veloituksesta (12.32 euroa, viite R9"),
                  std::string::npos)
            << s.prompts()[0];
        EXPECT_EQ(s.terminal.requests(), "");
        if (refunded) {
            EXPECT_FALSE(platform::fileExists(record));
        } else {
            EXPECT_EQ(testing_support::readBytes(record), s.recordBytes("2", "1232"));
        }
    }
}

// A stored voucher's refund left without its credit voucher is named at the next payment on the
// terminal and never asked again: refunded, the cashier is told to make the credit by hand;
// asked, the cashier says from the terminal's receipt whether it was refunded.
TEST_P(EmvTerminalRecord, AVouchersRefundWithoutItsCreditVoucherIsNamedNotRepeated) {
    struct Case {
        const char* state;
        std::string named;
    };
    for (const Case& c : std::vector<Case>{
             {"3",
              "pyyt\xE4v\xE4ns\xE4 maksup\xE4\xE4tteelt\xE4 tositteen maksun hyvityst\xE4 (12.32 "
              "euroa, viite R9, tosite "
              "000007"},
             {"4", "on hyvitt\xE4nyt tositteen maksun (12.32 euroa, viite R9, tosite 000007"},
         }) {
        SCOPED_TRACE(c.state);
        TerminalSale s(GetParam());
        s.terminal.script(kApproves);
        const std::string record = s.recordPath();
        s.plant(testing_support::terminalRecordBytes(
            {{"tila", c.state},
             {"kassa", "01"},
             {"tietokansio", testing_support::recordedDataFolder(*s.t)},
             {"tunnus", "K7Q2Z9"},
             {"tosite", "000007"},
             {"viite", "R9"},
             {"senttia", "1232"},
             {"laji", "3"},
             {"myyntisenttia", "1232"},
             {"myyntirivit", "1"},
             {"tulos", ""},
             {"aika", s.nowText()},
             {"kuitti", ""}}));
        const std::optional<std::string> notice = openTerminalRecordNotice(*s.t);
        EXPECT_NE(notice.value_or("").find(c.named), std::string::npos);
        s.t.boxes.queueAnswer(ui::kAnswerYes);
        s.enter("E");
        ASSERT_FALSE(s.prompts().empty());
        EXPECT_NE(s.prompts()[0].find(c.named), std::string::npos) << s.prompts()[0];
        EXPECT_NE(s.prompts()[0].find("kassalla k\xE4sin"), std::string::npos) << s.prompts()[0];
        EXPECT_EQ(s.terminal.requests(), "");
        EXPECT_FALSE(platform::fileExists(record));
    }
}

// A record that is not whole, or whose values are out of their domain, is never "no charge":
// it is named with what could be read, blocks a new charge until the cashier says the call is
// settled, is then set aside under its own name, and the day close names it until it is cleared.
TEST_P(EmvTerminalRecord, ADamagedRecordBlocksANewChargeUntilTheCashierDecides) {
    const std::string whole =
        testing_support::terminalRecordBytes("/kauppa/", "2", "1232", "R1\r\n23");
    struct Case {
        const char* name;
        std::string bytes;
        std::string finding;
    };
    for (const Case& c : std::vector<Case>{
             {"cut", whole.substr(0, whole.find("laji:")), "arvo laji puuttuu"},
             {"a bad digit", whole.substr(0, 60) + "x" + whole.substr(61), "tarkiste"},
             {"NUL bytes", std::string(whole.size(), '\0'), "alku"},
             {"empty", "", "alku"},
             {"0 cents", testing_support::terminalRecordBytes("/kauppa/", "2", "0"), "summa"},
             {"beyond 32 bits",
              testing_support::terminalRecordBytes("/kauppa/", "2", "99999999999"), "summa"},
             {"the old layout",
              "tosite=000007\r\nviite=R9\r\nsenttia=550\r\nlaji=1\r\ntulos=C1\r\n"
              "aika=45000.5\r\n\r\nKUITTI",
              "alku"},
         }) {
        SCOPED_TRACE(c.name);
        TerminalSale s(GetParam());
        s.terminal.script(kApproves);
        const std::string record = s.recordPath();
        s.plant(c.bytes);
        const std::string journal = s.journalBytes();

        s.t.boxes.queueAnswer(ui::kAnswerNo);
        s.enter("E");
        ASSERT_EQ(s.prompts().size(), 1u);
        EXPECT_NE(s.prompts()[0].find(record + " ei kelpaa: "), std::string::npos);
        EXPECT_NE(s.prompts()[0].find(c.finding), std::string::npos) << s.prompts()[0];
        EXPECT_EQ(testing_support::readBytes(record), c.bytes);
        EXPECT_EQ(s.terminal.requests(), "");
        EXPECT_EQ(s.journalBytes(), journal);
        EXPECT_TRUE(s.paidFieldFocused());
        const std::optional<std::string> named = openTerminalRecordNotice(*s.t);
        ASSERT_TRUE(named.has_value());
        EXPECT_NE(named->find(record + " ei kelpaa"), std::string::npos) << *named;

        s.t.boxes.clear();
        s.t.boxes.queueAnswer(ui::kAnswerYes);
        s.enter("E");
        ASSERT_EQ(s.prompts().size(), 2u);
        EXPECT_NE(s.prompts()[1].find(record + ".VIALLINEN"), std::string::npos) << s.prompts()[1];
        EXPECT_FALSE(platform::fileExists(record));
        EXPECT_EQ(testing_support::readBytes(record + ".VIALLINEN"), c.bytes);
        EXPECT_EQ(s.terminal.requests(), "");
        const std::optional<std::string> aside = openTerminalRecordNotice(*s.t);
        ASSERT_TRUE(aside.has_value());
        EXPECT_NE(aside->find(record + ".VIALLINEN odottaa tarkistusta."), std::string::npos)
            << *aside;

        // Decided, the voucher is paid on the terminal once.
        s.t.boxes.clear();
        s.enter("E");
        EXPECT_EQ(occurrences(s.terminal.requests(), "RunTransaction=1\n"), 1u);
        EXPECT_EQ(s.record(s.journalCount()).itemCode.trimmed(), "R123");
    }
}

// What the start and the day close say of the record by its state; a charge refunded but not
// yet removed is nothing to settle.
TEST_P(EmvTerminalRecord, TheStartAndTheDayCloseNameEveryOpenState) {
    struct Case {
        const char* state;
        std::optional<std::string> named;
    };
    for (const Case& c : std::vector<Case>{
             {"1",
              "Kassa kirjasi pyyt\xE4v\xE4ns\xE4 maksup\xE4\xE4tteelt\xE4 veloitusta (12.32 euroa, "
              "viite R9, tosite 000007, "
              "09.12.2025 klo 12:00:00), mutta ei sen vastausta: pyynt\xF6 ei ehk\xE4 ehtinyt "
              "maksup\xE4\xE4tteelle."},
             {"2",
              "veloitus (12.32 euroa, viite R9, tosite 000007, 09.12.2025 klo 12:00:00) "
              "puuttuu tositteista."},
             {"3",
              "Kassa kirjasi pyyt\xE4v\xE4ns\xE4 maksup\xE4\xE4tteelt\xE4 hyvityst\xE4 "
              "veloituksesta (12.32 euroa, viite R9, "
              "tosite 000007, 09.12.2025 klo 12:00:00), mutta ei sen vastausta: pyynt\xF6 ei "
              "ehk\xE4 ehtinyt maksup\xE4\xE4tteelle."},
             {"4", std::nullopt},
         }) {
        SCOPED_TRACE(c.state);
        TerminalSale s(GetParam());
        s.plant(s.recordBytes(c.state, "1232"));
        const std::optional<std::string> notice = openTerminalRecordNotice(*s.t);
        ASSERT_EQ(notice.has_value(), c.named.has_value());
        if (notice) {
            EXPECT_NE(notice->find(*c.named), std::string::npos) << *notice;
        }
    }
}

// A record in the work folder or the data folder, where any till's user may write (till 01 works
// in the data folder itself), moves no money: the genuine box never shows it, no refund is sent
// from it, the voucher is charged as usual, and the start and the day close name the file.
TEST_P(EmvTerminalRecord, ARecordInASharedFolderIsNeverReadButNamed) {
    TerminalSale s(GetParam());
    std::vector<std::string> folders{s->dataFolder};
    if (s->workFolder != s->dataFolder) folders.push_back(s->workFolder);
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        TerminalSale s(GetParam());
        s.terminal.script(kApproves);
        const std::string forged =
            (folder == folders[0] ? s->dataFolder : s->workFolder) + "DALMO.01V";
        const std::string bytes = s.recordBytes("2", "99999999", "R666", "\x1B@\x1BpAVAA LAATIKKO");
        testing_support::writeBytes(forged, bytes);
        s.t.boxes.queueAnswer(ui::kAnswerNo);

        s.enter("E");

        EXPECT_EQ(s.prompts(), std::vector<std::string>{});
        const Money money = moneyOf(s);
        EXPECT_EQ(money.purchases, 1u);
        EXPECT_EQ(money.refunds, 0u);
        EXPECT_EQ(money.stored, 1u);
        EXPECT_EQ(s.record(s.journalCount()).itemCode.trimmed(), "R123");
        EXPECT_EQ(testing_support::readBytes(forged), bytes);
        const std::optional<std::string> notice = openTerminalRecordNotice(*s.t);
        EXPECT_NE(notice.value_or("").find(forged + ", jota kassa ei k\xE4yt\xE4"),
                  std::string::npos)
            << notice.value_or("(nothing named)");
    }
}

// The terminal's receipt text reaches the receipt without its control bytes, whether it comes
// from the terminal's answer or from the kept record: no ESC @ or ESC p (the drawer) is printed.
TEST_P(EmvTerminalRecord, TheReceiptTextCarriesNoControlBytes) {
    for (const bool fromRecord : {false, true}) {
        SCOPED_TRACE(fromRecord ? "from the record" : "from the terminal");
        TerminalSale s(GetParam());
        if (fromRecord) {
            s.plant(s.recordBytes("2", "1232", "R9", "\x1B@MAKSU\x1Bp\x07 OK\r\nRIVI\x00 2"));
            s.t.boxes.queueAnswer(ui::kAnswerYes);
        } else {
            s.terminal.script("reference R9\nreceipt \x1B@MAKSU\x1Bp\x07 OK\napprove\n");
        }
        s.enter("E");
        const std::string receipt = s.receipt();
        EXPECT_NE(receipt.find("@MAKSUp OK"), std::string::npos) << receipt;
        for (const char c : receipt) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0x20 || c == '\n') << static_cast<int>(byte);
        }
    }
}

// A stored voucher paid on the terminal, cancelled by its credit voucher: the terminal refunds
// it first. Killed at every change, clean and torn, and cut at every flush, the till never
// refunds twice, and what the terminal refunded is either in the journal as the credit voucher
// or named at the next start.
TEST_P(EmvTerminalCutTable, ACreditVoucherCutShortRefundsOnceAndNamesWhatIsMissing) {
    const int points = cutAtEveryPoint("credit voucher", GetParam(), [&](const CutRun& cut) {
        TerminalSale s(Layout::TillOneInDataFolder);
        payForCredit(s);
        s->files.closeAll();
        const DataSetBefore before(s->dataFolder);
        // The credit voucher's records; beside them the till writes its print spools and the mark
        // of its owed receipt.
        const std::vector<MayChange> credit = testing_support::voucherRecords(s->dataFolder, {});
        const bool stopped = cut(
            [&] {
                core::manageDataFiles(*s.t, 0);
                carryOutAfterSaleOption(*s.t, 4);
            },
            s.t.folder->path());
        EXPECT_TRUE(testing_support::freshStartIsQuiet(s.t));
        expectRefundedOnceOrNamed(s);
        EXPECT_EQ(before.wrongAfter(credit, testing_support::kReceiptFiles), "");
        return stopped;
    });
    EXPECT_GT(points, 1);
}

// A file error at every change and flush of the road, the voucher paid or an open charge
// refunded: full disk from that change on, that change failing (EIO), that flush failing (EIO).
// The cashier gives up any Retry box; once the fault is mended and the till started afresh the
// voucher is paid to its end. Whatever failed, the card was charged and refunded at most once
// and the journal holds what the terminal took.
TEST_P(EmvTerminalPaymentFaultTable, AFileErrorAtAnyPointNeitherLosesNorRepeatsTheCharge) {
    const auto [fault, refund, half] = GetParam();
    for (int n = half;; n += 2) {
        SCOPED_TRACE(std::string(refund ? "refund, " : "payment, ") + faultName(fault) +
                     std::to_string(n));
        ASSERT_LT(n, 150);
        TerminalSale s(Layout::TillOneInDataFolder);
        s.terminal.script(kApproves);
        if (refund) {
            s->sale.line(1).itemCode = "POISTETTU";
            s.enter("E");
            s.t.boxes.clear();
            s->sale.line(1).itemCode = "1001";
        }
        const DataSetBefore before(s->dataFolder);
        // The voucher's records; beside them the till writes its print spools and the mark of its
        // owed receipt.
        const std::vector<MayChange> payment = testing_support::voucherRecords(s->dataFolder, {});
        const bool reached = runUnderFault(s, fault, n, ui::kAnswerNo, [&s] { s.enter("E"); });
        payUntilStored(s);
        expectMoneyAgrees(s, refund ? 2u : 1u);
        EXPECT_EQ(before.wrongAfter(payment, filesBesideUnderFault()), "");
        if (!reached) break;
    }
}

// Refunds the terminal made, by the stand-in's own log.
std::size_t terminalRefunds(TerminalSale& s) {
    return occurrences(s.terminal.requests(), "RunTransaction=3\n");
}

// The credit voucher of a voucher paid on the terminal, with a file error at every change and
// flush, and with the disk failing for good from every call on. What the cashier is told says
// what was asked of the terminal: no box calls the card refunded when the terminal made no
// refund, nor says that none was asked when it made one. After the fault is mended and the till
// started afresh, the cashier cancels the voucher again where the program still runs and its
// screen offers it,
// answering from the terminal's receipt what became of a refund left without its answer: the
// credit voucher is then stored, the card refunded exactly once, and nothing is left to name.
// Where the screen offers it no more, a refund the journal lacks as a credit voucher is named.
TEST_P(EmvTerminalFaultTable, AFileErrorInACreditVoucherNeverRefundsTwice) {
    const auto [fault, half, layout] = GetParam();
    for (int n = half;; n += 2) {
        SCOPED_TRACE(faultName(fault) + std::to_string(n));
        ASSERT_LT(n, 150);
        TerminalSale s(layout);
        payForCredit(s);
        const DataSetBefore before(s->dataFolder);
        // The credit voucher's records; beside them the till writes its print spools and the mark
        // of its owed receipt.
        const std::vector<MayChange> credit = testing_support::voucherRecords(s->dataFolder, {});
        FaultRun run;
        const bool reached = runUnderFault(
            s, fault, n, ui::kAnswerNo, [&s] { carryOutAfterSaleOption(*s.t, 4); }, &run);
        const bool refunded = terminalRefunds(s) > 0;
        for (const std::string& box : run.told) {
            SCOPED_TRACE(box);
            for (const char* untrue :
                 refunded
                     ? std::vector<const char*>{"Korttia ei hyvitetty", "joten sit\xE4 ei pyydetty"}
                     : std::vector<const char*>{"hyvitetty kortille", "jo hyvitt\xE4nyt kortin"})
                EXPECT_EQ(box.find(untrue), std::string::npos) << untrue;
        }
        // An ended program's screen is gone: its next start names what is missing.
        if (!run.ended && s.w().mop[4].enabled()) {
            s.t.boxes.onShow = [&s](const ui::ShownBox& box) {
                if (box.prompt.find("hyvittik\xF6 se maksun") != std::string::npos) {
                    s.t.boxes.queueAnswer(terminalRefunds(s) > creditVouchers(s) ? ui::kAnswerYes
                                                                                 : ui::kAnswerNo);
                }
            };
            carryOutAfterSaleOption(*s.t, 4);
            s.t.boxes.onShow = nullptr;
            EXPECT_EQ(creditVouchers(s), 1u);
            EXPECT_EQ(terminalRefunds(s), 1u);
            EXPECT_FALSE(s.w().mop[4].enabled());
        }
        expectRefundedOnceOrNamed(s);
        EXPECT_EQ(before.wrongAfter(credit, filesBesideUnderFault()), "");
        if (!reached) break;
    }
}

// A data folder that takes no change is found before the terminal is asked, and so is the till's
// own folder where the call's record cannot be written: the card is not charged, the cashier is
// told, and the voucher is paid once the folder takes changes again.
TEST_P(EmvTerminalRecord, AFolderThatTakesNoChangeIsFoundBeforeTheTerminalIsAsked) {
    for (const bool dataFolder : {true, false}) {
        SCOPED_TRACE(dataFolder ? "read-only data folder" : "read-only record folder");
        TerminalSale s(GetParam());
        s.terminal.script(kApproves);
        const std::string journal = s.journalBytes();
        testing_support::writeBytes(s->dataFolder + "DALMO.TUNNUS",
                                    "NOXWIN TIETOJOUKKO 1\r\ntunnus=TUNNUSOLEMASSA01\r\n");
        const DataSetBefore before(s->dataFolder);
        // The voucher's records; beside them the till writes its print spools and the mark of its
        // owed receipt.
        const std::vector<MayChange> payment = testing_support::voucherRecords(s->dataFolder, {});
        // The data set has its identity, and the folder of its records stands.
        const std::string recordFolder =
            std::filesystem::path(dataSetRecordPath("TUNNUSOLEMASSA01")).parent_path().string() +
            "/";
        platform::makeOwnFolder(recordFolder);
        bool ended = false;
        {
            testing_support::ReadOnlyFolder readOnly(dataFolder ? s.t.folder->path()
                                                                : recordFolder);
            s.t.boxes.onShow = [&s](const ui::ShownBox& box) {
                if ((box.style & 0xF) == ui::kRetryCancel) s.t.boxes.queueAnswer(ui::kAnswerCancel);
            };
            try {
                s.enter("E");
            } catch (const platform::FileError&) {
                // A read-only data folder keeps the till from its own lock file when the paid
                // field reopens its files afterwards: the escaped-error box's part.
                EXPECT_TRUE(dataFolder);
            } catch (const core::ProgramExit&) {
                // Or the reopen asks Retry or End, and the cashier ends: the terminal was not
                // asked either.
                EXPECT_TRUE(dataFolder);
                ended = true;
            }
            s.t.boxes.onShow = nullptr;
        }
        EXPECT_EQ(s.terminal.requests(), "");
        EXPECT_EQ(s.journalBytes(), journal);
        EXPECT_FALSE(s.recordThere());
        ASSERT_FALSE(s.prompts().empty());
        const std::vector<std::string> shown = s.prompts();
        EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                               [ended](const std::string& prompt) {
                                   return prompt.find(ended ? "ei voi avata"
                                                            : "Korttia ei veloitettu.") !=
                                          std::string::npos;
                               }),
                  shown.end());
        s.t.boxes.clear();
        payUntilStored(s);
        expectMoneyAgrees(s, 1u);
        EXPECT_EQ(before.wrongAfter(payment, testing_support::kReceiptFiles), "");
    }
}

// The roads the terminal's money takes: the voucher paid at once; paid when its commit failed
// (a product gone from the register meanwhile) and then taken at the next try; and a charge left
// open refunded. Each is cut short at every change, clean and torn, and by a power cut at every
// flush, through the steps asked, approved, voucher stored, refund asked and refunded; after a
// fresh start the cashier pays the voucher to its end, asked about what the till could not know.
// Each road, cut each way, is a case of its own, in the layout the program makes for till 01, so
// that the tables run side by side.
enum class CutRoad { Paid, NotStoredThenTaken, Refunded };

class EmvTerminalCutRoad : public testing::TestWithParam<std::tuple<CutRoad, CutPart>> {};

INSTANTIATE_TEST_SUITE_P(
    Roads, EmvTerminalCutRoad,
    testing::Combine(testing::Values(CutRoad::Paid, CutRoad::NotStoredThenTaken, CutRoad::Refunded),
                     kEveryCutPart),
    [](const testing::TestParamInfo<std::tuple<CutRoad, CutPart>>& info) {
        const CutRoad road = std::get<0>(info.param);
        return std::string(road == CutRoad::Paid                 ? "Paid"
                           : road == CutRoad::NotStoredThenTaken ? "NotStored"
                                                                 : "Refunded") +
               cutPartName(std::get<1>(info.param));
    });

TEST_P(EmvTerminalCutRoad, KilledOrCutAtEveryStepTheCardIsChargedAndRefundedOnce) {
    const auto [road, part] = GetParam();
    const char* const roadName = road == CutRoad::Paid                 ? "paid"
                                 : road == CutRoad::NotStoredThenTaken ? "not stored"
                                                                       : "refunded";
    const int points = cutAtEveryPoint(roadName, part, [&](const CutRun& cut) {
        TerminalSale s(Layout::TillOneInDataFolder);
        s.terminal.script(kApproves);
        if (road != CutRoad::Paid) s->sale.line(1).itemCode = "POISTETTU";
        if (road == CutRoad::Refunded) {
            s.enter("E");
            s.t.boxes.clear();
        }
        s->files.closeAll();
        const DataSetBefore before(s->dataFolder);
        // The voucher's records; beside them the till writes its print spools and the mark of its
        // owed receipt.
        std::vector<MayChange> payment = testing_support::voucherRecords(s->dataFolder, {});
        // The data set's identity, which its first call on the terminal makes.
        payment.push_back(MayChange::whole("DALMO.TUNNUS"));
        const bool stopped = cut(
            [&] {
                core::manageDataFiles(*s.t, 0);
                if (road == CutRoad::Refunded) s.t.boxes.queueAnswer(ui::kAnswerNo);
                s.enter("E");
            },
            s.t.folder->path());
        EXPECT_TRUE(testing_support::freshStartIsQuiet(s.t));
        payUntilStored(s);
        expectMoneyAgrees(s, road == CutRoad::Refunded ? 2u : 1u);
        EXPECT_EQ(before.wrongAfter(payment, testing_support::kReceiptFiles), "");
        return stopped;
    });
    EXPECT_GT(points, 1) << roadName;
}

// A record in the till's own folder that is not this till's own: a copy from another till or
// from another data folder, one made later than the clock's now, a record at a link, or one in a
// folder that other users may write. It decides nothing: named with what it says, no purchase while
// it stands, set aside when the cashier says it is settled, and then the voucher is paid once.
TEST_P(EmvTerminalRecord, ARecordNotThisTillsOwnIsRefusedAndNamed) {
    struct Case {
        const char* name;
        std::function<void(TerminalSale&)> plant;
        std::string finding;
    };
    for (const Case& c : std::vector<Case>{
             {"another till's", [](TerminalSale& s) { s.plant(s.recordBytesWith("kassa", "02")); },
              "toisen kassan kirjaus"},
             {"another data folder's",
              [](TerminalSale& s) { s.plant(s.recordBytesWith("tietokansio", "/toinen/kauppa/")); },
              "toisen tietokansion kirjaus (/toinen/kauppa/)"},
             {"a later time's",
              [](TerminalSale& s) { s.plant(s.recordBytesWith("aika", "46000.75")); },
              "kirjattu my\xF6hemm\xE4ksi kuin kassan kello nyt"},
             {"at a link",
              [](TerminalSale& s) {
                  s.plant("");
                  std::filesystem::remove(s.recordPath());
                  const std::string elsewhere = s->dataFolder + "kopio.txt";
                  testing_support::writeBytes(elsewhere, s.recordBytes("2", "1232"));
                  std::filesystem::create_symlink(elsewhere, s.recordPath());
              },
              "symbolinen linkki"},
             {"in a folder others may write",
              [](TerminalSale& s) {
                  s.plant(s.recordBytes("2", "1232"));
                  std::filesystem::permissions(
                      terminalCallFolder(*s.t),
                      std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                      std::filesystem::perm_options::add);
              },
              "muutkin k\xE4ytt\xE4j\xE4t voivat kirjoittaa siihen"},
         }) {
        SCOPED_TRACE(c.name);
        TerminalSale s(GetParam());
        s.terminal.script(kApproves);
        c.plant(s);
        const std::string journal = s.journalBytes();

        s.t.boxes.queueAnswer(ui::kAnswerNo);
        s.enter("E");
        ASSERT_EQ(s.prompts().size(), 1u);
        EXPECT_NE(s.prompts()[0].find(s.recordPath() + " ei kelpaa: "), std::string::npos)
            << s.prompts()[0];
        EXPECT_NE(s.prompts()[0].find(c.finding), std::string::npos) << s.prompts()[0];
        EXPECT_EQ(s.terminal.requests(), "");
        EXPECT_EQ(s.journalBytes(), journal);
        const std::optional<std::string> named = openTerminalRecordNotice(*s.t);
        EXPECT_NE(named.value_or("").find(c.finding), std::string::npos)
            << named.value_or("(nothing named)");

        s.t.boxes.clear();
        s.t.boxes.queueAnswer(ui::kAnswerYes);
        s.enter("E");
        EXPECT_EQ(s.terminal.requests(), "");
        EXPECT_NE(openTerminalRecordNotice(*s.t).value_or("").find("VIALLINEN"), std::string::npos);
        s.t.boxes.clear();
        s.enter("E");
        const Money money = moneyOf(s);
        EXPECT_EQ(money.purchases, 1u);
        EXPECT_EQ(money.refunds, 0u);
        EXPECT_EQ(money.stored, 1u);
        EXPECT_EQ(s.record(s.journalCount()).itemCode.trimmed(), "R123");
    }
}

// A charge whose voucher was stored, its record left behind (its removal refused after the
// commit), is found taken by the voucher whatever the terminal answered as its reference: no
// reference, blanks, a long text, a reference of another charge's. So is the same record put back
// later. The start and the day close name nothing, and the card is charged once.
TEST_P(EmvTerminalRecord, AStoredVoucherTakesItsChargeWhateverTheReference) {
    for (const std::string& reference :
         {std::string(), std::string("     "), std::string(40, 'X'), std::string("R123")}) {
        SCOPED_TRACE("reference \"" + reference + "\"");
        TerminalSale s(GetParam());
        s.terminal.script((reference.empty() ? std::string() : "reference " + reference + "\n") +
                          "result C1\nreceipt MAKSUP[[TE 12.32\napprove\n");
        std::string left;
        {
            const testing_support::RefusedDelete refused("DALMO.01V");
            s.enter("E");
            left = testing_support::readBytes(s.recordPath());
        }
        EXPECT_FALSE(left.empty());
        EXPECT_EQ(s.record(s.journalCount()).voucherNumber.str(), "000001");
        EXPECT_EQ(openTerminalRecordNotice(*s.t), std::nullopt);
        EXPECT_FALSE(s.recordThere());

        // Put back later, the record is taken all the same, also with the data files let go as
        // the start and the menu leave them.
        s.plant(left);
        s.t.boxes.clear();
        core::manageDataFiles(*s.t, 5);
        EXPECT_EQ(openTerminalRecordNotice(*s.t), std::nullopt);
        EXPECT_TRUE(s->dataFilesClosed);
        EXPECT_FALSE(s.recordThere());
        const Money money = moneyOf(s);
        EXPECT_EQ(money.purchases, 1u);
        EXPECT_EQ(money.refunds, 0u);
        EXPECT_EQ(money.stored, 1u);
    }
}

// Other tills' vouchers move the voucher series between the call and the commit: the voucher
// that takes the charge gives the record its own number before the commit, so the record left
// behind is found taken by it.
TEST_P(EmvTerminalRecord, TheVoucherThatTakesAChargeGivesItsNumberToTheRecord) {
    TerminalSale s(GetParam());
    testing_support::TerminalRecordValues values{
        {"tila", "2"},
        {"kassa", "01"},
        {"tietokansio", testing_support::recordedDataFolder(*s.t)},
        {"tunnus", "K7Q2Z9"},
        {"tosite", "000005"},
        {"viite", ""},
        {"senttia", "1232"},
        {"laji", "1"},
        {"myyntisenttia", "1232"},
        {"myyntirivit", "1"},
        {"tulos", "C1"},
        {"aika", s.nowText()},
        {"kuitti", "KUITTI"}};
    s.plant(testing_support::terminalRecordBytes(values));
    s.t.boxes.queueAnswer(ui::kAnswerYes);
    {
        const testing_support::RefusedDelete refused("DALMO.01V");
        s.enter("E");
    }
    EXPECT_EQ(s.record(s.journalCount()).voucherNumber.str(), "000001");
    values[4].second = "000001";
    EXPECT_EQ(testing_support::readBytes(s.recordPath()),
              testing_support::terminalRecordBytes(values));
    EXPECT_EQ(openTerminalRecordNotice(*s.t), std::nullopt);
    EXPECT_FALSE(s.recordThere());
    const Money money = moneyOf(s);
    EXPECT_EQ(money.purchases, 0u);
    EXPECT_EQ(money.stored, 1u);
}

// A charge larger than the voucher on screen, or money the other way, is never stored on it: no
// change is paid out of a charge. A purchase may be refunded, for its own amount; declined, it
// stays open. A call whose answer was not kept, confirmed approved, becomes such a charge.
TEST_P(EmvTerminalRecord, AChargeBeyondTheVoucherIsNeverStoredOnIt) {
    struct Case {
        const char* name;
        const char* state;
        const char* cents;
        const char* kind;
        std::vector<int> answers;
        std::size_t refunds;
        std::string refundRequest;
    };
    for (const Case& c : std::vector<Case>{
             {"approved, declined", "2", "99999999", "1", {ui::kAnswerNo}, 0, ""},
             {"approved, refunded",
              "2",
              "99999999",
              "1",
              {ui::kAnswerYes},
              1,
              "AmountInCents=99999999\nRefundReference=R666\nRunTransaction=3\n"},
             {"asked, confirmed, declined",
              "1",
              "2147483647",
              "1",
              {ui::kAnswerYes, ui::kAnswerNo},
              0,
              ""},
             {"money back on a sale", "2", "500", "3", {ui::kAnswerOk}, 0, ""},
         }) {
        SCOPED_TRACE(c.name);
        TerminalSale s(GetParam());
        s.terminal.script("approve\n");
        s.plant(testing_support::terminalRecordBytes(
            {{"tila", c.state},
             {"kassa", "01"},
             {"tietokansio", testing_support::recordedDataFolder(*s.t)},
             {"tunnus", "K7Q2Z9"},
             {"tosite", "000001"},
             {"viite", "R666"},
             {"senttia", c.cents},
             {"laji", c.kind},
             {"myyntisenttia", "1232"},
             {"myyntirivit", "1"},
             {"tulos", "C1"},
             {"aika", s.nowText()},
             {"kuitti", ""}}));
        const std::string journal = s.journalBytes();
        for (const int answer : c.answers) s.t.boxes.queueAnswer(answer);

        s.enter("E");

        EXPECT_EQ(s.journalBytes(), journal);
        const std::vector<std::string> shown = s.prompts();
        ASSERT_FALSE(shown.empty());
        EXPECT_NE(shown.back().find("joten sit\xE4 ei tallenneta t\xE4lle tositteelle"),
                  std::string::npos)
            << shown.back();
        const Money money = moneyOf(s);
        EXPECT_EQ(money.purchases, 0u);
        EXPECT_EQ(money.refunds, c.refunds);
        EXPECT_EQ(money.stored, 0u);
        if (c.refunds > 0) {
            EXPECT_NE(s.terminal.requests().find(c.refundRequest), std::string::npos)
                << s.terminal.requests();
        }
        EXPECT_EQ(s.recordThere(), c.refunds == 0);
        EXPECT_TRUE(s.paidFieldFocused());
    }
}

// A voucher of 0.00 asks nothing of the terminal and makes no record: "E" is refused in words.
TEST_P(EmvTerminalRecord, AVoucherOfNothingNeverCallsTheTerminal) {
    for (const char* part : {"", "0"}) {
        SCOPED_TRACE(std::string("part \"") + part + "\"");
        TerminalSale s(GetParam(), "0.00", "0.00");
        s.terminal.script(kApproves);
        sale::setPartAmountEntry(*s.t, part);
        const std::string journal = s.journalBytes();

        s.enter("E");

        EXPECT_EQ(s.prompts(),
                  std::vector<std::string>{platform::w(
                      "Maksettava summa on 0.00, joten maksupäätteeltä ei pyydetä mitään. Maksa "
                      "tosite käteisellä.")});
        EXPECT_EQ(s.terminal.requests(), "");
        EXPECT_EQ(s.journalBytes(), journal);
        EXPECT_FALSE(s.recordThere());
        EXPECT_EQ(openTerminalRecordNotice(*s.t), std::nullopt);
        EXPECT_TRUE(s.paidFieldFocused());
    }
}

}  // namespace
}  // namespace sale
