/*
 * Exercises card authorisation over both of its routes and judges it by the code field, the online
 * mark and the message boxes. The component route runs in-process against a scripted verifier; the
 * program route starts a real child process in the test's program folder and talks to it through
 * its request, answer and script files. The program fixture builds on the component fixture, so
 * both begin from the same card and bank settings. Two tests that need no till pin the request
 * text and the reading of an answer.
 */
#include "cards/online_authoriser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "cards/authorisation_files.h"
#include "cards/authorisation_windows.h"
#include "cards/cards_state.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/window_views.h"
#include "platform/internet_connection.h"
#include "platform/process_launcher.h"
#include "platform/text.h"
#include "tests/support/answer_limits.h"
#include "tests/support/card_payment_form.h"
#include "tests/support/scripted_verifier.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace cards {
namespace {

using namespace platform::literals;
using testing_support::readBytes;
using testing_support::writeBytes;

// The parse result is dereferenced unchecked, so the text has to be a valid amount such as
// "-25.00".
platform::Currency amountOf(const char* text) {
    return *platform::Currency::parse(text);
}

// A till with a card checked for payment: a swiped bank card unless the test types one.
class Authorisation : public testing::Test {
  protected:
    // The component test relies on these values: identification and suffix join into the merchant
    // id "123456789ABC", and the till id "03" serves as the station while "AutoAsema" is not set.
    // The track text holds a blank after the card number because turning it into "=" is part of
    // what is tested.
    void SetUp() override {
        t->storeRecord.tillId = "03";
        t->bankSettings.settlementBank = "31";
        t->bankSettings.identification = "123456789";
        t->bankSettings.identificationSuffix = "ABC";
        t->cards.cardNumber = "9246000055554443";
        t->cards.cardExpiry = "2812";
        t->cards.cardTrackText = "9246000055554443 2812201000000000000";
        t->cards.cardTransactionType = "03";
        t->internetConnection = &connection;
        form.show();
    }

    // Title and text are joined by "|", so one comparison covers both along with the number and
    // order of the boxes; an empty list means that no box came up.
    std::vector<std::string> prompts() {
        std::vector<std::string> shown;
        for (const auto& box : t.boxes.shown()) shown.push_back(box.title + "|" + box.prompt);
        return shown;
    }

    testing_support::TestTill t;
    platform::FakeInternetConnection connection;
    testing_support::ScriptedVerifier verifier;
    // Bound through t, which therefore has to be declared above it: members are initialised in the
    // order of their declaration.
    testing_support::CardPaymentTestForm& form = t.app.form<testing_support::CardPaymentTestForm>();
};

TEST_F(Authorisation, TheComponentComesFirstThenTheProgramOfAnyCase) {
    EXPECT_EQ(detectOnlineAuthoriser(*t), 0);
    writeBytes(t->programFolder + "MPVAR.EXE", "");
    EXPECT_EQ(detectOnlineAuthoriser(*t), 1);
    // The program file is still in place here, so -1 shows that the component wins when both are
    // available.
    t->registry.set("Asiakas", "AutoVarma", "1");
    EXPECT_EQ(detectOnlineAuthoriser(*t), -1);
}

// The component's members in their order, the kind of each authorisation, and the code of an
// accepted one in the field with its mark.
TEST_F(Authorisation, TheComponentIsToldTheCardAndTheAmountInOrder) {
    struct Case {
        const char* name;
        const char* amount;
        int16_t paymentOnly;
        bool typed;
        const char* station;
        // Empty where just the final call is checked, as in the two withdrawal rows.
        std::vector<std::string> calls;
    };
    const std::vector<std::string> outs = {
        "AuthCode=", "AuthReference=", "ResultCode=", "ResultMessage="};
    // Builds the expected call sequence: the values handed in, then the four out-values cleared,
    // then the authorisation. Clearing has to come directly before the call, or an old result
    // could be taken for a new one.
    const auto callsOf = [&](std::vector<std::string> in, const std::string& authorise) {
        in.insert(in.end(), outs.begin(), outs.end());
        in.push_back(authorise);
        return in;
    };
    // Amounts go to the component in cents without their sign, so -25.00 is sent as 2500 and the
    // direction shows in the kind alone. The typed card has no track and its data is made from
    // number and expiry, "9246000055554443=2812". The refund also carries the previous code and
    // reference.
    const std::vector<Case> cases = {
        {"purchase", "12.50", 0, false, "",
         callsOf({"SettlementBank=31", "MerchantId=123456789ABC", "StationId=03",
                  "VerifierSetting=VARMENNUS", "CardData=9246000055554443=2812201000000000000",
                  "AmountCents=1250", "UsageNumber=1"},
                 "Authorise 1")},
        {"typed refund", "-25.00", 0, true, "K7",
         callsOf({"SettlementBank=31", "MerchantId=123456789ABC", "StationId=K7",
                  "VerifierSetting=VARMENNUS", "CardData=9246000055554443=2812", "AmountCents=2500",
                  "UsageNumber=1", "PreviousCode=111111", "PreviousReference=R1"},
                 "Authorise 2")},
        {"withdrawal", "40.00", -1, false, "", {}},
        {"withdrawal reversed", "-40.00", -1, false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        verifier.install(*t);
        verifier.calls.clear();
        // The setting is written but not taken back, so "K7" stays in force for the withdrawal
        // rows. The purchase row expects the till id "03" and has to run before the row that sets
        // a station.
        if (*c.station != 0) t->registry.set("Asiakas", "AutoAsema", c.station);
        t->cards.cardTrackText = c.typed ? "" : "9246000055554443 2812201000000000000";
        // Set again in each pass, because an accepted authorisation replaces it with its own code
        // and reference; the refund row expects to send "111111" and "R1".
        t->cards.lastAuthorisationCode = {"111111", "R1"};
        form.varmkdi.setText("");
        authoriseCardOnline(*t, form.varmkdi, amountOf(c.amount), c.paymentOnly != 0);
        if (!c.calls.empty()) {
            EXPECT_EQ(verifier.calls, c.calls);
        }
        // Kind 1 is a purchase and 3 a withdrawal, and a leading minus adds one: "-25.00" as a
        // purchase gives 2, "-40.00" as a withdrawal gives 3 + 1 = 4.
        const int16_t kind =
            static_cast<int16_t>((c.paymentOnly != 0 ? 3 : 1) + (*c.amount == '-' ? 1 : 0));
        EXPECT_EQ(verifier.calls.back(), "Authorise " + std::to_string(kind));
        EXPECT_EQ(form.varmkdi.text(), "123455");
        EXPECT_TRUE(t->cards.codeAuthorisedOnline);
        EXPECT_EQ(t->cards.lastAuthorisationCode,
                  (std::array<std::string, 2>{"123455", "REF0001"}));
        EXPECT_TRUE(prompts().empty());
    }
    // The track keeps its blank made "=".
    EXPECT_EQ(t->cards.cardTrackText, "9246000055554443=2812201000000000000");
}

// Offline, the connection is dialled before and hung up after; the wait window is on top all
// the while the component works.
TEST_F(Authorisation, TheComponentDialsWhenOfflineAndShowsTheWaitWindowOnTop) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        connection.events.clear();
        connection.online = online;
        connection.dialResults = {true};
        // The listed connection 7 is the one the till has to hang up, hence "hang up 7" in the
        // expected events.
        connection.listed = std::vector<int64_t>{7};
        verifier.install(*t);
        bool onTop = false;
        // Runs inside the component's call, the moment at which the wait window has to be up;
        // after the return it is hidden again. Since onTop starts as false, a callback that is not
        // reached fails the test too.
        verifier.whileAuthorising = [&] {
            auto* wait = core::existingWindow<OnlineWaitWindow>(*t);
            onTop = wait != nullptr && wait->isLoaded() && wait->visible() && wait->topmost() &&
                    wait->caption() == "Online varmennus";
        };
        authoriseCardOnline(*t, form.varmkdi, amountOf("12.50"), false);
        EXPECT_TRUE(onTop);
        EXPECT_FALSE(t.app.form<OnlineWaitWindow>().visible());
        const std::vector<std::string> dialled = {"dial 2", "list", "hang up 7"};
        // A till that is already online must leave the connection alone: no dialling, and above
        // all no hanging up of a connection it did not open.
        EXPECT_EQ(connection.events, online ? std::vector<std::string>() : dialled);
    }
}

// A refusal shows the component's text; a call that fails, old values left from a call before
// and a missing component refuse as well, and the field stays as it was.
TEST_F(Authorisation, TheComponentsRefusalsLeaveTheFieldAsItWas) {
    struct Case {
        const char* name;
        bool installed;
        bool runs;
        const char* result;
        const char* code;
        const char* message;
        const char* shown;
    };
    // The "no component" row scripts a complete acceptance, so its refusal can come from the
    // missing maker alone. The row accepted without a code shows that "00" is not enough by
    // itself.
    const std::vector<Case> cases = {
        {"refused", true, true, "05", "", "Kortti suljettu", "Kortti suljettu"},
        {"failed call", true, false, "", "", "", "Varmennus ei onnistunut."},
        {"accepted without a code", true, true, "00", "", "", "Varmennus ei onnistunut."},
        {"no component", false, true, "00", "123455", "", "Varmennus ei onnistunut."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.boxes.clear();
        t->registry.set("Asiakas", "AutoVarma", "VARMENNUS");
        t->cards.cardVerifierMaker = c.installed ? &verifier : nullptr;
        // What an accepted call before left in the component.
        verifier.members[platform::VerifierMember::ResultCode] = "00";
        verifier.members[platform::VerifierMember::AuthCode] = "999999";
        // For the failed call, the leftover "00" and "999999" would look like an acceptance if the
        // till did not clear the out-values beforehand.
        verifier.runs = c.runs;
        verifier.result = c.result;
        verifier.code = c.code;
        verifier.message = c.message;
        form.varmkdi.setText("");
        t->cards.codeAuthorisedOnline = false;
        authoriseCardOnline(*t, form.varmkdi, amountOf("12.50"), false);
        EXPECT_EQ(prompts(),
                  std::vector<std::string>{" VARMENNUSTA EI SAATU |" + std::string(c.shown)});
        EXPECT_EQ(form.varmkdi.text(), "");
        EXPECT_FALSE(t->cards.codeAuthorisedOnline);
    }
}

// The program's maker: this machine provides no component, so the till refuses as without one.
TEST_F(Authorisation, TheMachinesMakerMakesNoComponentAndTheTillRefuses) {
    // Unlike the "no component" row above, a maker is present here and its make() returns null;
    // both ways have to end in the same refusal.
    platform::MachineCardVerifiers machine;
    EXPECT_EQ(machine.make(), nullptr);
    t->registry.set("Asiakas", "AutoVarma", "VARMENNUS");
    t->cards.cardVerifierMaker = &machine;
    form.varmkdi.setText("");
    t->cards.codeAuthorisedOnline = false;
    authoriseCardOnline(*t, form.varmkdi, amountOf("12.50"), false);
    EXPECT_EQ(prompts(),
              std::vector<std::string>{" VARMENNUSTA EI SAATU |Varmennus ei onnistunut."});
    EXPECT_EQ(form.varmkdi.text(), "");
    EXPECT_FALSE(t->cards.codeAuthorisedOnline);
}

// Each variant is a copy of the purchase with a few fields changed, and its expected lines are a
// copy with the matching lines changed, so a row shows exactly which lines depend on the kind of
// payment.
TEST(AuthorisationRequest, HasItsLinesByTheKindOfPayment) {
    struct Case {
        const char* name;
        AuthorisationRequest request;
        std::vector<std::string> lines;
    };
    AuthorisationRequest purchase;
    purchase.amount = amountOf("12.50");
    purchase.cardNumber = "9246000055554443";
    purchase.cardExpiry = "2812";
    purchase.cardTrackText = "9246000055554443 2812201";
    purchase.transactionType = "03";
    AuthorisationRequest refund = purchase;
    refund.amount = amountOf("-25.00");
    refund.previous = AuthorisationAnswer{"00", "654321", "X9", "OK"};
    // A refund without an earlier answer still sends the three trailing lines, but empty, so the
    // number of lines is the same for both refunds.
    AuthorisationRequest firstRefund = refund;
    firstRefund.previous.reset();
    AuthorisationRequest withdrawal = purchase;
    withdrawal.paymentOnly = true;
    AuthorisationRequest typed = purchase;
    typed.cardTrackText = "";
    typed.transactionType = "05";
    // 12.50 becomes 1250 cents, padded with zeros to twelve digits. The third line carries the
    // transaction type in its middle: "03" gives "000381", the typed card's "05" gives "000581",
    // and a withdrawal changes the first two digits to "01".
    const std::vector<std::string> purchaseLines = {
        "1",    "9246000055554443",         "000381", "000000001250",
        "2812", "9246000055554443=2812201", "978",    ""};
    std::vector<std::string> refundLines = purchaseLines;
    // The minus of -25.00 turns the kind into "2"; the amount line itself has no sign.
    refundLines[0] = "2";
    refundLines[3] = "000000002500";
    std::vector<std::string> firstRefundLines = refundLines;
    // The order differs from that of the answer: the request has code, result, reference, while
    // the answer holds result, code, reference. The answer's message is not sent.
    refundLines.insert(refundLines.end(), {"654321", "00", "X9"});
    firstRefundLines.insert(firstRefundLines.end(), {"", "", ""});
    std::vector<std::string> withdrawalLines = purchaseLines;
    withdrawalLines[2] = "010381";
    std::vector<std::string> typedLines = purchaseLines;
    typedLines[2] = "000581";
    typedLines[5] = "";
    for (const Case& c :
         std::vector<Case>{{"purchase", purchase, purchaseLines},
                           {"refund", refund, refundLines},
                           {"refund, no answer before", firstRefund, firstRefundLines},
                           {"withdrawal", withdrawal, withdrawalLines},
                           {"typed credit card", typed, typedLines}}) {
        std::string expected;
        // Empty lines get their line end as well, so the typed card's missing track keeps its
        // place and the lines after it do not move up.
        for (const std::string& line : c.lines) expected += line + "\r\n";
        EXPECT_EQ(composeAuthorisationRequest(c.request), expected) << c.name;
    }
}

TEST(AuthorisationAnswerFile, ReadsFourValuesByCommaOrLine) {
    // A comma inside quotes belongs to the value, as in "Kortti, suljettu". Values that are not
    // there read as empty, so a short or empty text gives four values and no error; whether an
    // answer is complete has to be judged elsewhere.
    const std::vector<std::pair<std::string, AuthorisationAnswer>> cases = {
        {"00,123456,X1,OK\r\n", {"00", "123456", "X1", "OK"}},
        {"\"05\",\"\",\"\",\"Kortti, suljettu\"\r\n", {"05", "", "", "Kortti, suljettu"}},
        {"00\r\n123456\r\nX1\r\nHyväksytty\r\n"_w, {"00", "123456", "X1", "Hyväksytty"_w}},
        {"00,123456", {"00", "123456", "", ""}},
        {"", {"", "", "", ""}},
    };
    for (const auto& [text, answer] : cases) {
        EXPECT_EQ(readAuthorisationAnswer(text), answer) << text;
    }
}

// The authorisation program: the real stand-in, started by the desktop's launcher from the
// test's program folder, scripted through mpvar.script.
class AuthorisationProgram : public Authorisation {
  protected:
    // The base set-up comes first, then the executable is copied into the program folder, where
    // the till looks for it. The data files are opened here because the first test below checks
    // that the system file is open after the wait.
    void SetUp() override {
        Authorisation::SetUp();
        std::filesystem::copy_file(NOXWIN_MPVAR, t->programFolder + "mpvar.exe");
        t->launcher = &desktop;
        t->companionWaitSeconds = testing_support::kAnsweringSeconds;
        core::manageDataFiles(*t, 0);
    }
    // Has to be written before the authorisation starts the program; the text consists of
    // key=value lines.
    void script(const std::string& text) { writeBytes(t->programFolder + "mpvar.script", text); }
    std::string file(const std::string& name) { return readBytes(t->programFolder + name); }

    platform::DesktopLauncher desktop;
};

TEST_F(AuthorisationProgram, AnAnswerWrittenSlowlyIsWaitedForBehindTheWaitWindow) {
    script("answer=\"00\",\"654321\",\"X1\",\"\"\\r\\n\ndelay=150\nhold=300\n");
    writeBytes(t->dataFolder + "mpvar.cfg", "asetukset");
    // The answer left by an earlier authorisation. The refund takes its previous code from here,
    // so it must be read before the new answer replaces the file.
    writeBytes(t->programFolder + "mpvar.ret", "\"00\",\"111111\",\"X0\",\"\"\r\n");
    t->cards.codeAuthorisedOnline = true;
    t->companionWaitSeconds = testing_support::kAnsweringSeconds;
    // The wait window is hidden again by the time the call returns, so its showing can be proved
    // from the recorded notifications alone; recording has to be on before the call.
    t.backend.recordNotifications(true);
    authoriseCardOnline(*t, form.varmkdi, amountOf("-25.00"), false);

    EXPECT_EQ(prompts(), std::vector<std::string>{});
    EXPECT_EQ(form.varmkdi.text(), "654321");
    EXPECT_TRUE(t->cards.codeAuthorisedOnline);
    EXPECT_EQ(file("mpvar.args"), "-b\n-cf\n" + t->dataFolder + "mpvar.cfg\n");
    // Kind 2 and 2500 cents come from -25.00. The last three lines are the old answer's values in
    // request order: "111111", "00", "X0".
    EXPECT_EQ(file("mpvar.seen"),
              "2\r\n9246000055554443\r\n000381\r\n000000002500\r\n2812\r\n"
              "9246000055554443=2812201000000000000\r\n978\r\n\r\n"
              "111111\r\n00\r\nX0\r\n");
    // The answer stays for the next refund.
    EXPECT_EQ(file("mpvar.ret"), "\"00\",\"654321\",\"X1\",\"\"\r\n");
    const auto& notes = t.backend.notifications();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "shown cdomv"), notes.end());
    EXPECT_EQ(t.app.form<AuthorisationWaitWindow>().visible(), false);
    EXPECT_TRUE(t->files.isOpen(core::kSystemSlot));
    EXPECT_EQ(t.app.screen().mousePointer(), ui::kPointerDefault);
}

// An answer written in two parts by a program that takes no lock is read only once whole: all
// its values there, no longer growing, or the program ended. A part never passes as the answer.
TEST_F(AuthorisationProgram, AnAnswerWrittenInPartsIsReadOnlyWhenWhole) {
    const std::string accepted = "\"00\",\"654321\",\"X1\",\"\"\r\n";
    const std::string refused = "\"05\",\"\",\"\",\"Kortti suljettu\"\r\n";
    const struct {
        const char* name;
        std::string answer;
        std::size_t split;
        const char* linger;
        std::string code;
        std::vector<std::string> shown;
    } cases[] = {
        {"cut in the code", accepted, 9, "800", "654321", {}},
        {"cut between values", accepted, 14, "800", "654321", {}},
        {"cut before the line end", "00,654321,X1,OK\r\n", 15, "800", "654321", {}},
        {"cut in the message", refused, 20, "800", "", {" VARMENNUSTA EI SAATU |Kortti suljettu"}},
        {"no line end, read at the end", "00,654321,X1,OK", 15, "600", "654321", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.boxes.clear();
        std::string escaped;
        // The script is read by lines, so the answer's own line end has to be written as the
        // escapes \r and \n to stay within the one answer= line.
        for (const char ch : c.answer)
            escaped += ch == '\r' ? "\\r" : ch == '\n' ? "\\n" : std::string(1, ch);
        script("answer=" + escaped + "\nsplit=" + std::to_string(c.split) +
               "\nhold=700\nlock=no\nlinger=" + c.linger + "\n");
        t->companionWaitSeconds = testing_support::kAnsweringSeconds;
        form.varmkdi.setText("");
        t->cards.codeAuthorisedOnline = false;
        authoriseCardOnline(*t, form.varmkdi, amountOf("12.50"), false);
        EXPECT_EQ(prompts(), c.shown);
        EXPECT_EQ(form.varmkdi.text(), c.code);
        EXPECT_EQ(t->cards.codeAuthorisedOnline, !c.code.empty());
    }
}

// A refusal, an answer that is no answer, and a program that never answers or ends without
// one: refused, the field empty.
TEST_F(AuthorisationProgram, RefusalsAndSilenceLeaveTheFieldEmpty) {
    struct Case {
        const char* name;
        std::string script;
        std::string shown;
        // True where the wait runs out and the till asks whether to go on waiting.
        bool asked;
    };
    // Where split=100 stands, it lies beyond the end of the answer, so the cut is in the answer
    // text itself and the program ends with it unfinished. An unfinished answer is reported with
    // the exit status. "00,,," with its line end is complete, and is refused later for its missing
    // code.
    const std::vector<Case> cases = {
        {"refused", "answer=\"05\",\"\",\"\",\"Kortti suljettu\"\\r\\n\n", "Kortti suljettu",
         false},
        {"no result", "answer=\n",
         "Varmennusohjelma päättyi (tila 0), ja sen vastaus jäi kesken. Korttia ei varmennettu."_w,
         false},
        // A program that dies mid-answer: the cut code is no authorisation, with or without the
        // program's own word on its end.
        {"cut in the code, then exit 1", "answer=\"00\",\"654\nsplit=100\nstatus=1\n",
         "Varmennusohjelma päättyi (tila 1), ja sen vastaus jäi kesken. Korttia ei varmennettu."_w,
         false},
        {"two of four values, then exit 0", "answer=\"00\",\"654321\"\nsplit=100\n",
         "Varmennusohjelma päättyi (tila 0), ja sen vastaus jäi kesken. Korttia ei varmennettu."_w,
         false},
        {"three values and a cut message", "answer=05,,,\"Kortti sulj\nsplit=100\nstatus=3\n",
         "Varmennusohjelma päättyi (tila 3), ja sen vastaus jäi kesken. Korttia ei varmennettu."_w,
         false},
        {"accepted without a code", "answer=00,,,\\r\\n\n", "Varmennus ei onnistunut.", false},
        {"silent", "mode=silent\n", "Varmennusohjelma ei vastannut.", true},
        {"ended without an answer", "mode=exit\n", "Varmennusohjelma ei vastannut.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.boxes.clear();
        script(c.script);
        // Queued before the call, because the question comes up inside it; No makes the till stop
        // the program.
        if (c.asked) t.boxes.queueAnswer(ui::kAnswerNo);
        // Only the silent program is to outlast the wait; the others answer however slowly the
        // machine starts them, and are not waited for to the limit.
        t->companionWaitSeconds = c.asked ? 0.5 : testing_support::kAnsweringSeconds;
        form.varmkdi.setText("");
        // Starts as true so that the check below proves the refusal clears the mark, and does not
        // merely leave it unset.
        t->cards.codeAuthorisedOnline = true;
        const auto started = std::chrono::steady_clock::now();
        authoriseCardOnline(*t, form.varmkdi, amountOf("12.50"), false);
        // Guards against a row that gives the right result but sits out the long wait, such as a
        // program that has already ended.
        EXPECT_LT(std::chrono::steady_clock::now() - started, testing_support::kLimitSlack);
        std::vector<std::string> expected;
        if (c.asked)
            expected.push_back(
                "Kysymys|Ohjelma mpvar.exe ei ole vielä päättynyt. Odotetaanko edelleen ?"_w);
        // The refusal follows the question, so the silent program gives two boxes in this order
        // and the other rows give one.
        expected.push_back(" VARMENNUSTA EI SAATU |" + c.shown);
        EXPECT_EQ(prompts(), expected);
        EXPECT_EQ(form.varmkdi.text(), "");
        EXPECT_FALSE(t->cards.codeAuthorisedOnline);
        if (c.asked) {
            // The program the user no longer waited for has been ended.
            EXPECT_TRUE(desktop.companionExitStatus(t->programFolder + "mpvar.exe").has_value());
        }
    }
}

}  // namespace
}  // namespace cards
