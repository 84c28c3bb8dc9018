/*
 * Tests the terminal calls against a recording terminal, which notes each member put and each
 * transaction run. TerminalTill builds the till around it: a main window, numbered messages and a
 * print hook that copies the buffer's lines. The call tests set the terminal's answer first, run a
 * payment or refund, then compare the recorded calls, message boxes, window state and kuitti.txt.
 * Where they loop over cases, each case gets a new TerminalTill, so nothing carries over from one
 * row to the next.
 */
#include "cards/emv_terminal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/cards_state.h"
#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/receipt_settings_till.h"
#include "tests/support/record_bytes.h"
#include "tests/support/recording_emv_terminal.h"
#include "tests/support/temp_folder.h"

namespace cards {
namespace {

using namespace platform::literals;
using testing_support::RecordingEmvTerminal;

TEST(EmvTerminalSetting, AFolderNeedsTheProgramAndAnyOtherTextADot) {
    testing_support::ReceiptSettingsTill d;
    testing_support::TempFolder withProgram;
    testing_support::TempFolder withoutProgram;
    // Empty and in mixed case on purpose: the program must be found whatever the case of its name,
    // and its content plays no part.
    testing_support::writeBytes(withProgram.file("emvcard.EXE"), "");
    struct Case {
        std::string setting;
        bool configured;
    };
    const std::string folder = withProgram.file("");
    // The second row drops the last character of the folder path, and the program must still be
    // found. The drive and network rows have the form of folders, so they need the program and
    // fail without it. For the remaining rows only a "." decides, so "maksupaate.local:8080"
    // passes with its port number.
    for (const Case& c : std::vector<Case>{
             {folder, true},
             {folder.substr(0, folder.size() - 1), true},
             {withoutProgram.file(""), false},
             {"C:\\Maksupaate\\", false},
             {"\\\\palvelin\\emv", false},
             {"192.168.1.20", true},
             {"maksupaate.local:8080", true},
             {"maksupaate", false},
             {"", false},
         }) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(isEmvTerminalConfigured(*d, c.setting), c.configured);
    }
}

// A till with its main window, numbered messages and a recording terminal, whose print list 13
// keeps what the print buffer held.
struct TerminalTill : testing_support::ReceiptSettingsTill {
    // The members declared below are initialised before this body runs, so terminal already exists
    // here. Putting it into the till first keeps emvTerminal from making the real terminal
    // program.
    TerminalTill() {
        testing_support::writeNumberedMessages(*t);
        t->cards.emvTerminal = terminal;
        core::mainWindow(*t).show();
        // The lines are copied out during the dispatch because printEmvTerminalText clears the
        // buffer straight after it.
        t.hooks.dispatchPrintList = [this](core::Till& till, core::DocumentKind kind,
                                           ui::ListBox*) {
            ui::ListBox& buffer = core::menuWindow(till).L[5];
            std::vector<std::string> lines;
            for (int n = 0; n < buffer.listCount(); ++n) lines.push_back(buffer.list(n));
            printed.push_back({static_cast<int16_t>(kind), lines});
        };
        // Samples the window while the transaction runs; a look after the call would only see it
        // enabled again.
        terminal->duringCall = [this] { enabledDuringCall = core::mainWindow(*t).enabled(); };
    }
    bool mainWindowEnabled() { return core::mainWindow(*t).enabled(); }
    std::string kuitti() { return testing_support::readBytes(t->workFolder + "kuitti.txt"); }
    bool kuittiThere() { return platform::fileExists(t->workFolder + "kuitti.txt"); }

    std::shared_ptr<RecordingEmvTerminal> terminal = std::make_shared<RecordingEmvTerminal>();
    std::vector<std::pair<int16_t, std::vector<std::string>>> printed;
    // Starts true, so a test that expects the window disabled also fails when the transaction
    // never ran.
    bool enabledDuringCall = true;
};

TEST(EmvTerminalCalls, ThePaymentAndTheRefundSetTheMembersInTheTerminalsOrder) {
    struct Case {
        const char* name;
        bool refund;
        int16_t kind;
        const char* port;
        std::vector<std::string> calls;
    };
    // The rows differ in what decides the sequence. A payment puts the amount twice, before and
    // after the flags; "ing1" in lower case leaves FlagB out, while an empty port keeps it. Kind 3
    // through runEmvPayment still gets the payment's members; only runEmvRefund puts
    // RefundReference and leaves both flags out.
    for (const Case& c : std::vector<Case>{
             {"purchase",
              false,
              1,
              "RAW",
              {"TerminalSetting=@", "AmountInCents=1232", "FlagB=True", "FlagA=True",
               "AmountInCents=1232", "RunTransaction=1"}},
             {"withdrawal on an ING printer",
              false,
              2,
              "ing1",
              {"TerminalSetting=@", "AmountInCents=1232", "FlagA=True", "AmountInCents=1232",
               "RunTransaction=2"}},
             {"refund kind",
              false,
              3,
              "",
              {"TerminalSetting=@", "AmountInCents=1232", "FlagB=True", "FlagA=True",
               "AmountInCents=1232", "RunTransaction=3"}},
             {"refund of a payment",
              true,
              3,
              "",
              {"TerminalSetting=@", "AmountInCents=1232", "RefundReference=REF77",
               "RunTransaction=3"}},
         }) {
        SCOPED_TRACE(c.name);
        TerminalTill d;
        d.set("Portti", c.port);
        d->registry.set("Asiakas", "EMV", "/srv/maksupaate/");
        d.terminal->approves("REF1", "C1", "KUITTI 12.32");
        if (c.refund) {
            EXPECT_TRUE(runEmvRefund(*d, 1232, "REF77"));
        } else {
            const EmvApproval approval =
                runEmvPayment(*d, c.kind, 1232, core::Message::terminalPaymentFailed);
            EXPECT_TRUE(approval.approved);
            EXPECT_EQ(approval.cardReference, "REF1");
            EXPECT_EQ(approval.resultText, "C1");
        }
        std::vector<std::string> expected = c.calls;
        // The first entry is overwritten with the setting registered above, so the "@" of the rows
        // is never compared.
        expected.front() = "TerminalSetting=/srv/maksupaate/";
        EXPECT_EQ(d.terminal->calls, expected);
        EXPECT_FALSE(d.enabledDuringCall);
        EXPECT_TRUE(d.mainWindowEnabled());
        // The terminal's text came without a line end; keepTerminalReceipt adds this one.
        EXPECT_EQ(d.kuitti(), "KUITTI 12.32\r\n");
        EXPECT_TRUE(d.t.boxes.shown().empty());
    }
}

TEST(EmvTerminalCalls, ARefusalShowsItsMessageSystemModalAndWritesNothing) {
    struct Case {
        bool refund;
        int message;
    };
    // A payment shows whichever message its caller passes, here 160 or 162, while the refund
    // chooses 161 itself.
    for (const Case& c : std::vector<Case>{{false, 160}, {false, 162}, {true, 161}}) {
        SCOPED_TRACE(c.message);
        TerminalTill d;
        d.terminal->approve = false;
        // The window is enabled again only after the cashier has read the message.
        bool enabledAtMessage = true;
        // Takes the window's state at the moment the box is shown. The variable starts true, so a
        // message that never came would fail the check as well.
        d.t.boxes.onShow = [&](const ui::ShownBox&) { enabledAtMessage = d.mainWindowEnabled(); };
        if (c.refund) {
            EXPECT_FALSE(runEmvRefund(*d, 500, "REF"));
        } else {
            EXPECT_FALSE(runEmvPayment(*d, 1, 500, static_cast<core::Message>(c.message)).approved);
        }
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        EXPECT_EQ(d.t.boxes.shown()[0].prompt, testing_support::numberedPrompt(c.message));
        EXPECT_NE(d.t.boxes.shown()[0].style & ui::kSystemModal, 0);
        EXPECT_FALSE(enabledAtMessage);
        EXPECT_TRUE(d.mainWindowEnabled());
        EXPECT_FALSE(d.kuittiThere());
    }
}

// The folder put at kuitti.txt has a subfolder, so deleting it as a file fails too. The approval
// must still come back and the window be enabled, because the card was charged before the write
// was tried.
TEST(EmvTerminalCalls, AReceiptTextThatCannotBeKeptIsNamedAndTheCallStillCounts) {
    TerminalTill d;
    // A folder where the file should be: it cannot be replaced.
    std::filesystem::create_directories(d->workFolder + "kuitti.txt/x");
    d.terminal->approves("REF1", "C1", "KUITTI");
    EXPECT_TRUE(runEmvPayment(*d, 1, 100, core::Message::terminalPaymentFailed).approved);
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    // Only a fragment is looked for, since the prompt also holds the path of the work folder.
    EXPECT_NE(d.t.boxes.shown()[0].prompt.find("kuitista puuttuu maksupäätteen teksti"_w),
              std::string::npos);
    EXPECT_TRUE(d.mainWindowEnabled());
}

// Each piece the terminal ends with CR LF is a line; what follows the last CR LF is printed too,
// as the last line. The terminal writes the Scandinavian letters in their 7-bit form.
TEST(EmvTerminalPrintText, EveryPieceIsALineOfOnePrintOut) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // "[" is the 7-bit form of the letter that is C4 in the Windows text. The empty text gives no
    // lines, yet one print-out is still expected.
    for (const Case& c : std::vector<Case>{
             {"MAKSU\r\nHYV[KSYTTY\r\n", {"MAKSU", "HYV\xC4KSYTTY"}},
             {"PERUUTETTU", {"PERUUTETTU"}},
             {"A\r\n\r\nB", {"A", "", "B"}},
             {"", {}},
         }) {
        SCOPED_TRACE(c.text);
        TerminalTill d;
        // A line left from earlier use, which must not turn up in the print-out.
        d.fillBuffer({"old"});
        printEmvTerminalText(*d, c.text);
        ASSERT_EQ(d.printed.size(), 1u);
        EXPECT_EQ(d.printed[0].first, 13);
        EXPECT_EQ(d.printed[0].second, c.lines);
        EXPECT_EQ(core::menuWindow(*d).L[5].listCount(), 0);
    }
}

// A print event raised inside the call prints before the call answers.
TEST(EmvTerminalPrintText, APrintEventInsideTheCallPrintsAtOnce) {
    TerminalTill d;
    d.terminal->printEvents = {"KORTTI LUETTU\r\n"};
    std::size_t printedDuringCall = 0;
    // Takes the place of the fixture's hook, so this test does not sample the window's state.
    d.terminal->duringCall = [&] { printedDuringCall = d.printed.size(); };
    d.terminal->approve = false;
    runEmvPayment(*d, 1, 100, core::Message::terminalPaymentFailed);
    EXPECT_EQ(printedDuringCall, 1u);
}

}  // namespace
}  // namespace cards
