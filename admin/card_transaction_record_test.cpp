/*
 * Checks the fixed 83-byte records that card payments and barred-card notifications add to
 * DALMO.013, and the refund decision that reads them back. The tests fill a test form and the
 * till's card state, call a writer or the refund check, then compare the file's bytes or decoded
 * fields. Payment writes run in a write bracket that the caller opens and commits, while
 * notifications are called without one. Expected bytes rest on the fixture's fixed clock, till
 * number 01 and voucher series 41. The refund tests extend that fixture with bank batch settings,
 * because the refund check can also form a batch file.
 */
#include "cards/card_transaction_record.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "cards/card_payment_record.h"
#include "cards/card_record_composer.h"
#include "cards/card_record_view.h"
#include "cards/card_transaction_file.h"
#include "cards/cards_state.h"
#include "core/amount_format.h"
#include "core/control_record.h"
#include "core/date_format.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/report_sort.h"
#include "tests/support/added_violations.h"
#include "tests/support/card_transaction_records.h"
#include "tests/support/file_calls.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/scripted_verifier.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_times.h"
#include "tests/support/till_fixture.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace cards {
namespace {

using namespace platform::literals;
using testing_support::money;
using testing_support::numberedPrompt;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

// 05.03.2024 14:07:09.
constexpr double kCardSaleMoment = 45'356.0 + (14 * 3600 + 7 * 60 + 9) * testing_support::kSecond;

// The payment frame as the card records read it, on a form of its own: the cards stand below
// the sale window.
class CardRecordTestForm : public ui::Form, public CardRecordView {
  public:
    explicit CardRecordTestForm(ui::Application& app) : Form(app, "cfmyy") {}
    std::string chosenCardUsage() const override { return usage; }
    // The amount is kept as text and converted at each read, so a case can hand over something
    // that is no number: "x" is expected to be recorded as zero.
    platform::Currency cardAmount() const override { return money(amount.c_str()); }
    std::string authorisationCode() const override { return code; }
    bool authorisedOnline() const override { return online; }
    ui::TextBox& authorisationCodeField() override { return varmkdi; }
    std::string cardArchiveReference() const override { return reference; }
    std::string cardPaymentCode() const override { return paymentCode; }
    bool moneyMovement(const core::Till&) const override { return movement; }
    bool cardPartOfSplitPayment(const core::Till&) const override { return splitCardPart; }

    // The record's usage digit, connection code and merchant number are cut from this line by
    // column, so build it with usageLine().
    std::string usage;
    std::string amount = "25.00";
    std::string code;
    // Together with the code this settles the entry method: code 123455 on a typed card gives "2"
    // when false and "0" when true.
    bool online = false;
    // Date 240305, till 01 and number 000042, which is the voucher that follows the fixture's
    // series of 41.
    std::string reference = "24030501000042";
    // In the cases below "9" goes with a swiped card and "0" with a typed one.
    std::string paymentCode = "9";
    // A money movement without goods lines, and a pending card part of a split payment.
    bool movement = false;
    bool splitCardPart = false;
    // A renewed authorisation code is written to this box and does not reach `code`, so a test
    // sets both to give the writer a consistent start.
    ui::TextBox varmkdi{*this, "varmkdi"};
};

// A card terms line (79 columns) with the usage digit at 11, the connection code at 44-45 and the
// merchant number at 58-68.
std::string termsLine(char usage, const std::string& connection, const std::string& merchant) {
    // The columns above count from 1 and the indices here from 0. Padding each short value to its
    // column width keeps the line at 79 characters.
    std::string line(79, ' ');
    line.replace(0, 10, "924800    ");
    line[10] = usage;
    line.replace(43, 2, core::padRight(connection, 2));
    line.replace(57, 11, core::padRight(merchant, 11));
    return line;
}

// The usage line of pklist: a 40-character label and the terms line.
std::string usageLine(char usage, const std::string& connection, const std::string& merchant) {
    // The label moves the terms line by 40, so the usage digit lands at index 50 of a line of 119
    // characters.
    return core::padRight("KORTTI pankkikortti", 40) + termsLine(usage, connection, merchant);
}

std::string numberLine(const std::string& number) {
    // The label takes 9 characters and a 16-digit number ends at 25; padding to 29 keeps the text
    // behind it at a fixed column for shorter numbers too.
    return core::padRight(" Numero: " + number, 29) + "25-12 ";
}

// Gives each test a till of its own with a known clock, control record and settlement bank, so
// that whole records can be compared byte for byte.
class CardRecords : public testing::Test {
  protected:
    void SetUp() override { prepare(t); }

    // Static and taking the till as a parameter, so that a test can prepare further tills besides
    // the fixture's own.
    static void prepare(TestTill& till) {
        // The clock and the transaction time are set to the same moment before anything is
        // written, so dates in the records come out as 240305 whichever of the two is read.
        till.clock->set(kCardSaleMoment);
        till->transactionTime = kCardSaleMoment;
        till->storeRecord.tillId = "01";
        // The data files must be in place before the control record can be written to the system
        // file. DALMO.013 is not among the files this leaves behind; the first card record creates
        // it.
        core::manageDataFiles(*till, 0);
        core::WriteModeScope bracket(*till);
        core::ControlRecord control = core::newControlRecord(till.clock->now());
        // The next voucher is 42, which notifications are expected to show as 000042.
        control.voucherSeries = 41;
        core::writeRecord(till->files.at(core::kSystemSlot), 1, control);
        bracket.commit();
        // A numeric bank other than 00 turns card recording on. Without this line the writers
        // would leave no file at all.
        till->bankSettings.settlementBank = "31";
    }

    // A second till on the same data set, its control record already there.
    static void prepareOther(TestTill& till) {
        till->bankSettings.settlementBank = "31";
        core::manageDataFiles(*till, 0);
    }

    // Repeated calls reach the same form, so fields set through one call are still there when the
    // card code reads the view.
    CardRecordTestForm& frame() { return t.app.form<CardRecordTestForm>(); }
    std::string records() {
        // A missing file counts as empty, so size comparisons work before the first record has
        // been written.
        const std::string path = t->dataFolder + "DALMO.013";
        return platform::fileExists(path) ? readBytes(path) : "";
    }
    void writePayment() {
        core::WriteModeScope bracket(*t);
        // The payment writer joins a bracket that is already open, as it would be part of a larger
        // sale; the caller has to commit it.
        writeCardPaymentRecord(*t);
        bracket.commit();
    }
    // The card check's refusal state and the cashier's answer.
    void notify(const std::string& state, const std::string& answer) {
        // No bracket is opened here, since the notification does its own storing and asks the
        // cashier when that fails. The state holds a mark of 5 characters and then the card
        // number; "*21  " ends up as entry code "2 " and "*31  " as "3 ".
        writeCardNotificationRecord(*t, {state, answer});
    }

    TestTill t;
};

// Both numbers have 16 digits and are expected in the records with three zeros in front, filling
// the 19-character field. Their different beginnings, 924800 and 924600, match the range lines
// used below.
const std::string kCard = "9248000012345677";
const std::string kBarredCard = "9246000012345679";

// Written by hand from the layout: offsets 0, 2, 13, 14, 15, 34, 35, 46, 60, 62, 68, 69, 70.
const std::string kSwipedPayment = std::string("  ") + "12345678901" + "2" + "0" +
                                   "0009248000012345677" + "1" + "00000002500" + "24030501000042" +
                                   "A1" + "      " + "1" + " " + std::string(13, ' ');

TEST(CardTransactionRecordCodec, RoundTripsTheBytesOfTheLayout) {
    // The replacements below work by offset, so a wrong total length has to stop the test first.
    ASSERT_EQ(kSwipedPayment.size(), CardTransactionRecord::kSize);
    std::string bytes = kSwipedPayment;
    // The changed fields take the shape of a notification, with a blank entry method and a taken
    // flag, while the code and the reserved tail get distinct text so that a shifted field shows
    // up.
    bytes.replace(60, 2, "2 ");
    bytes.replace(62, 6, "AB12CD");
    bytes[68] = ' ';
    bytes[69] = '1';
    bytes.replace(70, 13, "RESERVED13CH.");
    const auto record = platform::decodeRecord<CardTransactionRecord>(bytes);
    EXPECT_EQ(record.cardTypeCode.str(), "  ");
    EXPECT_EQ(record.merchantNumber.str(), "12345678901");
    EXPECT_EQ(record.recordKind.str(), "2");
    EXPECT_EQ(record.transactionType.str(), "0");
    EXPECT_EQ(record.cardNumber.str(), "0009248000012345677");
    EXPECT_EQ(record.usageCode.str(), "1");
    EXPECT_EQ(record.amount.str(), "00000002500");
    EXPECT_EQ(record.archiveReference.str(), "24030501000042");
    EXPECT_EQ(record.entryCode.str(), "2 ");
    EXPECT_EQ(record.authorisationCode.str(), "AB12CD");
    EXPECT_EQ(record.entryMethod.str(), " ");
    EXPECT_EQ(record.takenFlag.str(), "1");
    EXPECT_EQ(record.reserved.str(), "RESERVED13CH.");
    // Encoding again and comparing all 83 bytes proves that no byte falls between two fields and
    // that trailing blanks survive.
    const auto encoded = platform::encodeRecord(record);
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), bytes);
}

// A range line naming Visa Electron or Maestro, in either letter case, decides before the
// connection code does. Otherwise a connection code of digits or blanks gives two blanks, and one
// with a letter, such as "1A", is kept as it is.
TEST_F(CardRecords, DeriveCardTypeCodeByRangeLineAndConnection) {
    struct Case {
        const char* rangeLine;
        const char* connection;
        const char* type;
    };
    for (const Case& c :
         {Case{"", "12", "  "}, Case{"", "5 ", "  "}, Case{"", "  ", "  "}, Case{"", "1A", "1A"},
          Case{"", "LK", "LK"}, Case{"", "AX", "AX"}, Case{"924800 Visa Electron", "AX", " E"},
          Case{"924800 VISA ELECTRON", "12", " E"}, Case{"924800 maestro", "LK", " M"}}) {
        SCOPED_TRACE(std::string(c.rangeLine) + "|" + c.connection);
        t->cards.matchedCardRangeLine = c.rangeLine;
        EXPECT_EQ(deriveCardTypeCode(*t, c.connection), c.type);
    }
}

// Each case changes a few inputs of a plain swiped payment of 25.00 and names the four fields that
// may differ. The sign of the amount and the movement flags choose the transaction type; the code
// and its origin choose the entry method.
TEST_F(CardRecords, PaymentRecordsByTheFrame) {
    struct Case {
        const char* name;
        std::function<void(CardRecordTestForm&, core::Till&)> setUp;
        const char* type;
        const char* amount;
        const char* code;
        const char* method;
    };
    // Shared by the typed cases, which differ from the swiped ones in this code alone before they
    // set an authorisation code.
    const auto typed = [](CardRecordTestForm& f) { f.paymentCode = "0"; };
    const std::vector<Case> cases = {
        {"swiped, no code", [](CardRecordTestForm&, core::Till&) {}, "0", "00000002500", "      ",
         "1"},
        {"typed with a phone code",
         [&](CardRecordTestForm& f, core::Till&) {
             typed(f);
             f.code = "123455";
         },
         "0", "00000002500", "123455", "2"},
        {"swiped with 9999", [](CardRecordTestForm& f, core::Till&) { f.code = "9999"; }, "0",
         "00000002500", "9999  ", "3"},
        {"typed, online code",
         [&](CardRecordTestForm& f, core::Till&) {
             typed(f);
             f.code = "123455";
             // The same code as in the phone case, but obtained online: the method falls back to
             // how the card was read, "0" for typed, in place of "2".
             f.online = true;
         },
         "0", "00000002500", "123455", "0"},
        {"swiped, online code",
         [](CardRecordTestForm& f, core::Till&) {
             f.code = "123455";
             f.online = true;
         },
         "0", "00000002500", "123455", "1"},
        {"nothing paid", [](CardRecordTestForm& f, core::Till&) { f.amount = "0.00"; }, "1",
         "00000000000", "      ", "1"},
        {"nothing withdrawn",
         [](CardRecordTestForm& f, core::Till&) {
             f.amount = "0.00";
             // A zero amount is ambiguous by its sign, so the flag decides: type 3 with a money
             // movement, type 1 without.
             f.movement = true;
         },
         "3", "00000000000", "      ", "1"},
        {"cash withdrawal",
         [](CardRecordTestForm& f, core::Till&) {
             // 50.00 is stored as 5000 cents, filled with zeros to 11 digits.
             f.amount = "50.00";
             f.movement = true;
         },
         "2", "00000005000", "      ", "1"},
        {"refund", [](CardRecordTestForm& f, core::Till&) { f.amount = "-30.00"; }, "1",
         "00000003000", "      ", "1"},
        {"card part of a split payment",
         [](CardRecordTestForm& f, core::Till&) {
             f.movement = true;
             // The split flag outranks the movement flag. With `movement` alone this would be type
             // 2, a withdrawal.
             f.splitCardPart = true;
         },
         "0", "00000002500", "      ", "1"},
        {"an amount without a number", [](CardRecordTestForm& f, core::Till&) { f.amount = "x"; },
         "1", "00000000000", "      ", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh till for each case leaves exactly one record in the file, so the whole file can
        // be compared.
        TestTill till;
        prepare(till);
        auto& f = till.app.form<CardRecordTestForm>();
        f.usage = usageLine('1', "  ", "12345678901");
        till->cardSlip.numberLine = numberLine(kCard);
        // Runs after the defaults above, so that a case can override them.
        c.setUp(f, *till);
        {
            core::WriteModeScope bracket(*till);
            writeCardPaymentRecord(*till);
            bracket.commit();
        }
        // Only type, amount, code and method are patched. The other 64 bytes must stay as in the
        // plain payment, which shows that no case disturbs a neighbouring field.
        std::string expected = kSwipedPayment;
        expected.replace(14, 1, c.type);
        expected.replace(35, 11, c.amount);
        expected.replace(62, 6, c.code);
        expected.replace(68, 1, c.method);
        EXPECT_EQ(readBytes(till->dataFolder + "DALMO.013"), expected);
    }
}

// A refund with a code is authorised again before its record is written: with the component the
// refund kind with the code before; without an authoriser message 119, and the refund is
// recorded all the same; the own-risk code is not asked again.
TEST_F(CardRecords, ARefundWithACodeIsAuthorisedAgainFirst) {
    struct Case {
        const char* name;
        bool authoriser;
        const char* code;
        int authorisations;
        const char* codeAfter;
        std::vector<std::string> prompts;
    };
    // Puts the message texts in place, so that the prompt for 119 can be compared with its
    // numbered form.
    testing_support::writeNumberedMessages(*t);
    for (const Case& c : std::vector<Case>{
             {"component", true, "123455", 1, "654321", {}},
             {"no authoriser", false, "123455", 0, "123455", {numberedPrompt(119)}},
             {"own risk", true, "9999", 0, "9999", {}},
         }) {
        SCOPED_TRACE(c.name);
        testing_support::ScriptedVerifier verifier;
        // Differs from the code in the field, so a renewed code can be told from an untouched one.
        verifier.code = "654321";
        if (c.authoriser) verifier.install(*t);
        t.boxes.clear();
        t->cards.lastAuthorisationCode = {"123455", "REF0001"};
        // The code is read through the view but its replacement goes to the text box, and the test
        // form does not link the two.
        frame().varmkdi.setText(c.code);
        frame().code = c.code;
        // A code obtained online earlier carries the mark; a phone code none.
        t->cards.codeAuthorisedOnline = c.authoriser;
        frame().amount = "-30.00";
        // Drops whatever was logged up to now, so that only calls made by the payment write are
        // searched and counted.
        verifier.calls.clear();
        const std::size_t recorded = records().size();
        frame().usage = usageLine('3', "AX", "7654321");
        t->cardSlip.numberLine = numberLine(kCard);
        writePayment();
        EXPECT_EQ(verifier.authorisations(), c.authorisations);
        if (c.authorisations > 0) {
            EXPECT_NE(std::find(verifier.calls.begin(), verifier.calls.end(), "Authorise 2"),
                      verifier.calls.end());
            EXPECT_NE(
                std::find(verifier.calls.begin(), verifier.calls.end(), "PreviousCode=123455"),
                verifier.calls.end());
        }
        EXPECT_EQ(frame().varmkdi.text(), c.codeAfter);
        // The mark falls from true to false when the component renews the code, stays false
        // without an authoriser, and stays true for 9999 because nothing is authorised.
        EXPECT_EQ(t->cards.codeAuthorisedOnline, c.code == std::string("9999"));
        std::vector<std::string> prompts;
        for (const auto& box : t.boxes.shown()) prompts.push_back(box.prompt);
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(records().size(), recorded + CardTransactionRecord::kSize);
        // The second case must find no component, so the setting and the maker from the first are
        // taken away. The verifier itself also ends with this pass of the loop.
        t->registry.remove("Asiakas", "AutoVarma");
        t->cards.cardVerifierMaker = nullptr;
    }
    const std::string all = records();
    // Looks at the last of the three records, the own-risk one: the type code comes from
    // connection "AX", and the shorter merchant number is filled to 11 with blanks.
    const auto record = platform::decodeRecord<CardTransactionRecord>(
        all.substr(all.size() - CardTransactionRecord::kSize));
    EXPECT_EQ(record.cardTypeCode.str(), "AX");
    EXPECT_EQ(record.merchantNumber.str(), "7654321    ");
    EXPECT_EQ(record.usageCode.str(), "3");
    EXPECT_EQ(record.transactionType.str(), "1");
}

// A torn tail left by an older program is written over: the record goes at the last whole
// record's end, with the number of whole records plus 1.
TEST_F(CardRecords, AppendsAfterTheLastWholeRecord) {
    const std::string earlier =
        testing_support::cardTransactionRecord("  ", "1", '2', '0', 100, 1) +
        testing_support::cardTransactionRecord("  ", "1", '2', '0', 200, 2);
    // Two whole records and 10 stray bytes make 176 bytes; 176 / 83 gives 2 whole records, so the
    // new one starts at 166 and covers the stray bytes.
    writeBytes(t->dataFolder + "DALMO.013", earlier + "0123456789");
    frame().usage = usageLine('1', "  ", "12345678901");
    t->cardSlip.numberLine = numberLine(kCard);
    int32_t number = 0;
    {
        core::WriteModeScope bracket(*t);
        // Takes a finished record and returns its number, counted from 1. Like the payment writer
        // it is called inside an open bracket.
        number = appendCardTransactionRecord(
            *t, platform::decodeRecord<CardTransactionRecord>(kSwipedPayment));
        bracket.commit();
    }
    EXPECT_EQ(number, 3);
    EXPECT_EQ(records(), earlier + kSwipedPayment);
}

TEST_F(CardRecords, SettlementOffWritesNothingAndRefusesEveryRefund) {
    // Empty, all zeros and not numeric are the three ways of having no settlement bank.
    for (const char* bank : {"", "00", "X1"}) {
        SCOPED_TRACE(bank);
        t->bankSettings.settlementBank = bank;
        frame().usage = usageLine('1', "  ", "12345678901");
        frame().amount = "25.00";
        t->cardSlip.numberLine = numberLine(kCard);
        writePayment();
        notify("*21  " + kBarredCard, "Kyllä"_w);
        frame().amount = "-1.00";
        // Even 1.00 is refused: with settlement off no payments are recorded that could cover it.
        EXPECT_FALSE(isCardRefundAllowed(*t));
        EXPECT_FALSE(platform::fileExists(t->dataFolder + "DALMO.013"));
    }
}

TEST_F(CardRecords, NotificationOfABarredCard) {
    // A notification takes its terms from the card check's line, not from the payment frame's
    // usage line, which stays empty here.
    t->cards.checkedTermsLine = termsLine('1', "AX", "7654321");
    frame().amount = "10.00";
    notify("*21  " + kBarredCard, "Kyllä"_w);
    // In order: type, merchant, kind 3, transaction type 1, card, usage, 10.00 in cents, the
    // reference built from date, till and next voucher, entry code, no authorisation code or
    // method, and the taken flag.
    const std::string expected = std::string("AX") + "7654321    " + "3" + "1" +
                                 "0009246000012345679" + "1" + "00000001000" + "240305" + "01" +
                                 "000042" + "2 " + "      " + " " + "1" + std::string(13, ' ');
    EXPECT_EQ(records(), expected);

    // Only "Ei" exactly says the card was not taken; no terms line selected leaves the group
    // key to the range line.
    t->cards.checkedTermsLine.clear();
    struct Case {
        const char* answer;
        const char* rangeLine;
        const char* taken;
        const char* type;
    };
    // Record 0 is the one checked above, so the cases start at byte 83 and move on by one record
    // each.
    int n = 1;
    for (const Case& c : {Case{"Ei", "", "0", "  "}, Case{"ei", "", "1", "  "},
                          Case{"", "924600 VISA ELECTRON", "1", " E"},
                          Case{"Kyllä", "924600 Maestro", "1", " M"}}) {
        SCOPED_TRACE(c.answer);
        t->cards.matchedCardRangeLine = c.rangeLine;
        notify("*31  " + kBarredCard, platform::w(c.answer));
        const auto record = platform::decodeRecord<CardTransactionRecord>(
            std::string_view(records()).substr(static_cast<std::size_t>(n++) * 83, 83));
        EXPECT_EQ(record.takenFlag.str(), c.taken);
        EXPECT_EQ(record.cardTypeCode.str(), c.type);
        // Without a terms line there is no merchant number to copy, and the field is left blank.
        EXPECT_EQ(record.merchantNumber.str(), std::string(11, ' '));
        EXPECT_EQ(record.entryCode.str(), "3 ");
    }
}

// The notification's reference is the number the sale's voucher will receive, which follows
// 999999 with 1 as the voucher series does.
TEST_F(CardRecords, NotificationReferenceWrapsWithTheVoucherSeries) {
    {
        core::WriteModeScope bracket(*t);
        // Setting the last six-digit number makes the next voucher 1, so the reference ends in
        // 000001 and keeps its 14 characters.
        core::loadControlRecord(*t).voucherSeries = 999999;
        core::storeControlRecord(*t);
        bracket.commit();
    }
    notify("*21  " + kBarredCard, "Ei");
    const auto record = platform::decodeRecord<CardTransactionRecord>(records());
    EXPECT_EQ(record.archiveReference.str(), "24030501000001");
}

TEST_F(CardRecords, AFailedNotificationAsksAndLeavesNoPartOfARecord) {
    const std::string earlier = testing_support::cardTransactionRecord("  ", "1", '2', '0', 100, 1);
    writeBytes(t->dataFolder + "DALMO.013", earlier);
    // Each change of the append fails in turn; Cancel leaves the file as it was.
    for (int change = 1;; ++change) {
        SCOPED_TRACE(change);
        // Bounds the loop, which otherwise ends only when an append meets no failure.
        ASSERT_LT(change, 50);
        t.boxes.clear();
        // The answer has to be queued before the call, because the failure box is answered while
        // the notification is still running.
        t.boxes.queueAnswer(ui::kAnswerCancel);
        {
            // The inner scope lifts the failure before the test reads or restores the file.
            testing_support::FailingChange failing(change);
            notify("*21  " + kBarredCard, "Ei");
        }
        // No box means the failing change lies beyond those the append makes, so each of its steps
        // has been tried.
        if (t.boxes.shown().empty()) break;
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        // A failure after the commit's mark: the record is stored once, and told so.
        if (t.boxes.shown()[0].prompt.starts_with(
                "Muutos on tallennettu, mutta levy ei vahvistanut"_w)) {
            // Past the commit mark the record must remain, although an error was shown. The file
            // is then put back to one record so that the next pass starts from the same state.
            EXPECT_EQ(records().substr(0, earlier.size()), earlier);
            EXPECT_EQ(records().size(), 2 * CardTransactionRecord::kSize);
            writeBytes(t->dataFolder + "DALMO.013", earlier);
            continue;
        }
        EXPECT_TRUE(t.boxes.shown()[0].prompt.starts_with(
            "Sulkulistalla olevan kortin ilmoitusta ei voitu tallentaa tiedostoon DALMO.013.\r\n"))
            << t.boxes.shown()[0].prompt;
        EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
        EXPECT_EQ(t.boxes.shown()[0].style, ui::kRetryCancel + ui::kIconExclamation);
        // Before the mark, the file must equal its old content byte for byte, with no part of the
        // new record.
        EXPECT_EQ(records(), earlier);
    }
    // The change that went through stored the record once.
    ASSERT_EQ(records().size(), 2 * CardTransactionRecord::kSize);
    writeBytes(t->dataFolder + "DALMO.013", earlier);

    // Retry stores it once.
    t.boxes.clear();
    t.boxes.queueAnswer(ui::kAnswerRetry);
    {
        // The first change fails once; the retry runs through, so one box and one new record are
        // expected.
        testing_support::FailingChange failing(1);
        notify("*21  " + kBarredCard, "Ei");
    }
    EXPECT_EQ(t.boxes.shown().size(), 1u);
    ASSERT_EQ(records().size(), 2 * CardTransactionRecord::kSize);
    EXPECT_EQ(records().substr(0, 83), earlier);
    // Byte 98 is the card number's offset 15 within the second record.
    EXPECT_EQ(records().substr(83 + 15, 19), "0009246000012345679");
}

// Two tills noting barred cards at the same moment never take one record number: each record
// stays whole, and every one is there.
TEST_F(CardRecords, TwoTillsNotingAtOnceKeepEveryRecordWhole) {
    constexpr int kEach = 40;
    // Forked processes share open descriptors and their file positions with the parent, so the
    // files are closed first and each child opens its own.
    t->files.closeAll();
    const testing_support::DataSetBefore before(t->dataFolder);
    std::vector<pid_t> children;
    for (const char* till : {"02", "03"}) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child reports through its exit status and leaves with _exit, so it runs neither
            // the remaining tests nor the fixture's cleanup of the shared folder.
            int status = 0;
            try {
                TestTill other(t, till);
                prepareOther(other);
                // Each till writes a card of its own, so the parent can count the records by
                // writer afterwards.
                const std::string number = std::string(till) == "02" ? kCard : kBarredCard;
                for (int n = 0; n < kEach; ++n) {
                    writeCardNotificationRecord(*other, {"*21  " + number, "Ei"});
                }
            } catch (const std::exception& error) {
                std::fprintf(stderr, "till %s: %s\n", till, error.what());
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        // Starting at -1 makes the check below fail if waitpid delivers no status.
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string bytes = records();
    // 2 tills with 40 records of 83 bytes make 6640. Two records under one number would leave the
    // file short.
    ASSERT_EQ(bytes.size(), 2 * kEach * CardTransactionRecord::kSize);
    std::map<std::string, int> byCard;
    for (std::size_t at = 0; at < bytes.size(); at += CardTransactionRecord::kSize) {
        const auto record = platform::decodeRecord<CardTransactionRecord>(
            std::string_view(bytes).substr(at, CardTransactionRecord::kSize));
        // The kind and the blank tail sit at fixed offsets, so a record written in parts or out of
        // step would fail here.
        EXPECT_EQ(record.recordKind.str(), "3");
        EXPECT_EQ(record.reserved.str(), std::string(13, ' '));
        ++byCard[record.cardNumber.str()];
    }
    EXPECT_EQ(byCard["000" + kCard], kEach);
    EXPECT_EQ(byCard["000" + kBarredCard], kEach);
    // The card records alone, besides the two tills' own lock files.
    using testing_support::MayChange;
    EXPECT_EQ(before.wrongAfter({MayChange::from("DALMO.013", 1), MayChange::whole("DALMO.02H"),
                                 MayChange::whole("DALMO.03H"), MayChange::whole("DALMO.RWL"),
                                 MayChange::whole("DALMO.UND")}),
              "");
}

// A till that settles its card payments to bank 31 into batch files TILI_XXXX.DAT.
class CardRefundCheck : public CardRecords {
  protected:
    void SetUp() override {
        // The base preparation comes first, as it creates the data files and the control record
        // that batch forming works with.
        CardRecords::SetUp();
        t.hooks.sortCardWorkCopy = [](core::Till& x) { return reports::sortRecordFile(x, -1); };
        t->bankSettings.identification = "012345678";
        t->bankSettings.identificationSuffix = "007";
        t->bankSettings.merchantId = "KAUPPA";
        auto& settings = t.app.form<admin::SettingsWindow>(*t);
        settings.yrtie[4].setText("31");
        // The X places take the batch number, and the first batch appears as TILI_1001.DAT.
        settings.yrtie[10].setText("tili_XXXX.dat");
        t->cardSlip.numberLine = numberLine(kCard);
    }

    void add(const std::vector<std::string>& added) {
        // Rewrites the whole file directly, bypassing the append and its bracket; callers pass
        // whole records so the 83-byte steps hold.
        std::string bytes = records();
        for (const std::string& record : added) bytes += record;
        writeBytes(t->dataFolder + "DALMO.013", bytes);
    }
    // A record of the card: kind, type and cents.
    static std::string of(const std::string& card, char kind, char type, int64_t cents) {
        std::string record =
            testing_support::cardTransactionRecord("  ", "1234567", kind, type, cents);
        // Three zeros and a 16-digit card fill the 19 characters at offset 15 exactly; another
        // length would shift the fields behind it.
        record.replace(15, 19, "000" + card);
        return record;
    }
    // Takes a negative amount as text. The call only decides and records no refund, but it can
    // form or renew the batch file.
    bool refund(const char* amount) {
        frame().amount = amount;
        return isCardRefundAllowed(*t);
    }
    int32_t rangeFirst() {
        // Read from the system file, so it shows the stored range: the number, from 1, of the
        // first record not yet taken by the acquirer.
        return core::readRecord<core::ControlRecord>(t->files.at(core::kSystemSlot), 1)
            ->batchRangeFirst;
    }
};

TEST_F(CardRefundCheck, ARefundUpToWhatTheCardPaidSinceTheLastBatch) {
    // The other card's 100.00 must not count, leaving 50.00 to cover refunds of this card.
    add({of(kCard, '2', '0', 5000), of(kBarredCard, '2', '0', 10000)});
    EXPECT_TRUE(refund("-30.00"));
    // The refund allowed above used nothing up; this record does, leaving 20.00, so 30.00 is
    // refused and 20.00 still passes.
    add({of(kCard, '2', '1', 3000)});
    EXPECT_FALSE(refund("-30.00"));
    EXPECT_TRUE(refund("-20.00"));
    // A notification of the card counts as a refund, whatever its kind.
    add({of(kCard, '3', '1', 2000)});
    EXPECT_FALSE(refund("-0.01"));
    // A cash withdrawal adds, its reversal takes away.
    add({of(kCard, '2', '2', 4000), of(kCard, '2', '3', 1000)});
    // From zero, 40.00 withdrawn less 10.00 reversed leaves 30.00, which one cent more exceeds.
    EXPECT_TRUE(refund("-30.00"));
    EXPECT_FALSE(refund("-30.01"));
}

// Once the acquirer has taken the batch (its file gone), the next check forms again, the range
// moves past the sent records, and what the card paid before no longer covers a refund.
TEST_F(CardRefundCheck, PaymentsTheAcquirerTookCoverNoRefund) {
    add({of(kCard, '2', '0', 5000)});
    EXPECT_TRUE(refund("-30.00"));
    const std::string batch = t->dataFolder + "TILI_1001.DAT";
    ASSERT_TRUE(platform::fileExists(batch));
    // The batch is formed but its file still waits, so the range keeps starting at record 1.
    EXPECT_EQ(rangeFirst(), 1);
    // Removing the file plays the part of the transfer; the next check takes its absence as proof
    // that the batch was sent.
    platform::deleteFile(batch);
    EXPECT_FALSE(refund("-30.00"));
    // Record 1 now lies before the range. The 30.00 added next becomes record 2 and is all that
    // can cover a refund.
    EXPECT_EQ(rangeFirst(), 2);
    add({of(kCard, '2', '0', 3000)});
    EXPECT_TRUE(refund("-30.00"));
    EXPECT_FALSE(refund("-30.01"));
}

// With a batch still waiting for the transfer, the check writes it again under the same number
// with the newer payments in it, before the refund is decided.
TEST_F(CardRefundCheck, APendingBatchIsFormedAgainUnderItsNumber) {
    const std::string first = of(kCard, '2', '0', 5000);
    add({first});
    EXPECT_TRUE(refund("-10.00"));
    const std::string batch = t->dataFolder + "TILI_1001.DAT";
    ASSERT_TRUE(platform::fileExists(batch));
    // A payment of another card: it does not change this card's cover but must still reach the
    // batch.
    const std::string later = of(kBarredCard, '2', '0', 1250);
    add({later});
    EXPECT_TRUE(refund("-10.00"));
    EXPECT_FALSE(platform::fileExists(t->dataFolder + "TILI_1002.DAT"));
    const std::string bytes = readBytes(batch);
    // Compares from the record kind onwards and leaves the first 13 bytes, card type and merchant
    // number, out of it.
    EXPECT_NE(bytes.find(first.substr(13)), std::string::npos);
    EXPECT_NE(bytes.find(later.substr(13)), std::string::npos);
    EXPECT_EQ(
        core::readRecord<core::ControlRecord>(t->files.at(core::kSystemSlot), 1)->cardBatchSeries,
        1001);
}

TEST_F(CardRefundCheck, AnUnreadableFileRefusesAndSaysWhy) {
    // 50.00 is paid, so the refusal of 1.00 below comes from the failed read and not from missing
    // cover.
    add({of(kCard, '2', '0', 5000)});
    t->bankSettings.settlementBank = "31";
    // The settings window is gone: nothing to form, only the read remains, and it fails.
    t.app.form<admin::SettingsWindow>(*t).yrtie[4].setText("");
    platform::deleteFile(t->dataFolder + "DALMO.013");
    // A directory under the file's name cannot be opened as a file, which gives a read failure
    // that does not depend on access rights.
    core::makeDirectoryQuietly(t->dataFolder + "DALMO.013");
    EXPECT_FALSE(refund("-1.00"));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("hyvitystä ei voi tehdä kortille"_w),
              std::string::npos)
        << t.boxes.shown()[0].prompt;
}

}  // namespace
}  // namespace cards
