/*
 * Checks the texts that a card payment leaves in three places: the receipt list myylista, the card
 * slip list myylistc and the customer display. The fixture fixes the amount, the card lines, the
 * time and the voucher series, so whole lines can be compared character by character. Each test
 * composes into the lists and reads them back through lines, while the display bytes come from the
 * pseudo-terminal. Tests that compose more than once clear the lists themselves, since composing
 * adds to what is there.
 */
#include "devices/card_receipt_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/cards_state.h"
#include "core/control_record.h"
#include "core/customer_display.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "devices/customer_display.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_window.h"
#include "tests/support/device_till.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/record_bytes.h"

namespace devices {
namespace {

using namespace platform::literals;
using Lines = std::vector<std::string>;

// Slip blanks and rules are 38 characters wide: the rule is 36 dashes with a space at either end.
// Many text lines are padded to 40 instead, so the two widths must not be mixed.
const std::string kCardTextBlank(38, ' ');
const std::string kCardSlipRule = " " + std::string(36, '-') + " ";
const std::string kSlipCardNumber = "9248000012345677";

// Longer text is returned uncut. The comparison comes before the subtraction because the sizes are
// unsigned: 40 - 45 would wrap to a huge count.
std::string cardTextPadded(const std::string& text, std::size_t width = 40) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// A till with the sale window paying 25.00 by card on 5.3.2024, voucher series at 41, and a
// customer display on a pseudo-terminal of its own.
class CardReceiptTexts : public testing::Test {
  protected:
    // The display settings and the COM2 mapping go in before any text is composed, so the output
    // lands on the pseudo-terminal. Both lists are cleared last, which lets the tests compare
    // their full contents.
    void SetUp() override {
        d.set("DisplayPortti", "COM2");
        d.set("DisplayClear", "012/");
        d.set("DisplayMerkistö"_w, "WIN");
        d.device("COM2", display.devicePath());
        d->services.customerDisplay = &customerDisplayService();
        d->storeRecord.tillId = "01";
        d->shopHeader1 = "KAUPPA OY";
        setVoucherSeries(41);
        // The name is longer than the 40 characters the slip and receipt show and is in mixed
        // case, so the expected lines prove both the cut and the capitals.
        d->cardSlip.nameLine = "Visa pankkikortti" + std::string(40, ' ');
        d->cardSlip.usageLine = "";
        d->cardSlip.numberLine = cardTextPadded(" Numero: " + kSlipCardNumber, 29) + "25-12 ";
        sale::setPaymentCode(*d, core::PaymentCode::MagneticTrack);
        w().akoodi0.setText("*");
        sale::setTotalToPay(*d, "25.00");
        sale::setTenderedAmount(*d, "25.00");
        w().showCurrencyWord("euro");
        w().myylista.clear();
        w().myylistc.clear();
    }

    // Writes a fresh control record over record 1, so only the series number is carried in from
    // the caller. It can be called again within a test to move the series, and it puts the
    // transaction time back to the fixed moment, which keeps the date part of the reference
    // stable.
    void setVoucherSeries(int32_t number) {
        core::manageDataFiles(*d, 0);
        core::WriteModeScope bracket(*d);
        core::ControlRecord control = core::newControlRecord(kVoucherTime);
        control.voucherSeries = number;
        core::writeRecord(d->files.at(core::kSystemSlot), 1, control);
        bracket.commit();
        d->transactionTime = kVoucherTime;
    }
    // Day 45356 is 5 March 2024, counted from the end of 1899, and the fraction is 14:07:09, or
    // 50829 of 86400 seconds.
    static constexpr double kVoucherTime = 45'356.0 + (14 * 3600 + 7 * 60 + 9) / 86'400.0;

    sale::SaleWindow& w() { return sale::saleWindow(*d); }
    static Lines lines(const ui::ListBox& list) {
        Lines all;
        for (int row = 0; row < list.listCount(); ++row) all.push_back(list.list(row));
        return all;
    }
    // One payment text is 41 bytes: the byte 0x0c, which is 12 in decimal like the DisplayClear
    // setting, then the text padded to 40.
    std::string paidByCard() const { return "\x0c" + cardTextPadded("MAKSETTU    KORTILLA"); }

    testing_support::DeviceTill d;
    testing_support::PseudoTerminal display;
};

// The closing lines of the slip, from the rule under the payment line to the blank after the
// signature line.
const Lines kCardSlipSignature = {kCardSlipRule,
                                  kCardTextBlank,
                                  kCardTextBlank,
                                  " ALLEKIRJOITUS ",
                                  kCardTextBlank,
                                  kCardTextBlank,
                                  " " + std::string(36, '_'),
                                  kCardTextBlank};

TEST_F(CardReceiptTexts, SwipedCardGoldenSlipAndReceipt) {
    composeCardSlip(*d);
    const std::string name = " Kortti: " + cardTextPadded("VISA PANKKIKORTTI");
    // The receipt shows just the last five digits of the card number, while the slip below carries
    // the number whole. The reference is built from the date 240305, till 01 and the number after
    // series 41 in six digits, 000042.
    EXPECT_EQ(
        lines(w().myylista),
        (Lines{" Maksettu kortilla   euro       25.00", kCardTextBlank, name,
               " Numero: .........45677 =============", " Maksut: VELOITUS  EURO         25.00",
               " Aviite: 24030501000042 ============="}));
    // The header is centred in 38 columns. Nine characters leave 29 spaces, and the odd one goes
    // to the right: 14 before and 15 after.
    Lines slip = {std::string(14, ' ') + "KAUPPA OY" + std::string(15, ' '),
                  kCardTextBlank,
                  name,
                  cardTextPadded(" Numero: " + kSlipCardNumber, 29) + "25-12" + "      ",
                  cardTextPadded(" Aviite: 24030501000042"),
                  kCardSlipRule,
                  cardTextPadded(" Maksut: VELOITUS      EURO     25.00")};
    slip.insert(slip.end(), kCardSlipSignature.begin(), kCardSlipSignature.end());
    EXPECT_EQ(lines(w().myylistc), slip);
    EXPECT_EQ(w().cardArchiveReference(), "24030501000042");
    EXPECT_EQ(display.received(), paidByCard());
}

TEST_F(CardReceiptTexts, HeadersUsageRefundAndAuthorisationMarks) {
    d->shopHeader2 = "KATU 1";
    d->shopHeader3 = "";
    d->cardSlip.usageLine = " K�ytt�: luotto"_w + std::string(40, ' ');
    d->cardSlip.nameLine = "";
    // A negative tendered amount turns the payment line from VELOITUS into OIKAISTU and keeps the
    // minus sign on both texts.
    sale::setTenderedAmount(*d, "-12.50");
    struct Case {
        const char* code;
        bool online;
        const char* reference;
    };
    // Without a code the reference stands alone. A code is padded to six places, as 9999 shows,
    // and is followed by an asterisk unless it was authorised online. The reference stays at 42
    // through all four rounds, so composing does not advance the series.
    for (const Case& c : {Case{"", false, " Aviite: 24030501000042"},
                          Case{"123455", false, " Aviite: 24030501000042 / VK:123455 *"},
                          Case{"123455", true, " Aviite: 24030501000042 / VK:123455  "},
                          Case{"9999", false, " Aviite: 24030501000042 / VK:9999   *"}}) {
        SCOPED_TRACE(c.code);
        w().myylista.clear();
        w().myylistc.clear();
        w().varmkdi.setText(c.code);
        d->cards.codeAuthorisedOnline = c.online;
        composeCardSlip(*d);
        const Lines slip = lines(w().myylistc);
        // The second header and the usage line push the later lines down by two from the plain
        // slip: the reference moves from index 4 to 6 and the payment line from 6 to 8.
        ASSERT_GE(slip.size(), 9u);
        EXPECT_EQ(slip[1], std::string(16, ' ') + "KATU 1" + std::string(16, ' '));
        EXPECT_EQ(slip[2], kCardTextBlank);
        EXPECT_EQ(slip[3], " Kortti: " + std::string(40, ' '));
        EXPECT_EQ(slip[4], cardTextPadded(" Käyttö: luotto"_w));
        EXPECT_EQ(slip[6], cardTextPadded(c.reference));
        EXPECT_EQ(slip[8], cardTextPadded(" Maksut: OIKAISTU      EURO    -12.50"));
        const Lines receipt = lines(w().myylista);
        ASSERT_GE(receipt.size(), 7u);
        // Counted from the end, the usage line comes before the number, payment and reference
        // lines. The authorisation code appears on the slip only, so the last receipt line is the
        // same in each case.
        EXPECT_EQ(receipt[receipt.size() - 4], cardTextPadded(" Käyttö: luotto"_w));
        EXPECT_EQ(receipt[receipt.size() - 2], " Maksut: OIKAISTU  EURO        -12.50");
        EXPECT_EQ(receipt.back(), " Aviite: 24030501000042 =============");
    }
}

TEST_F(CardReceiptTexts, TheReferenceWrapsAfter999999) {
    // The number has six digits, so after 999999 it starts again at 1, not 0.
    setVoucherSeries(999999);
    EXPECT_EQ(cardArchiveReference(*d), "24030501000001");
    setVoucherSeries(41);
    EXPECT_EQ(cardArchiveReference(*d), "24030501000042");
}

TEST_F(CardReceiptTexts, ImprintNoteOnTheReceiptOnly) {
    composeImprintNote(*d);
    EXPECT_EQ(lines(w().myylista),
              (Lines{kCardTextBlank, " Korttimaksusta on annettu oma tosite"}));
    // The note leaves the slip list untouched, yet the customer display gets the same text as for
    // a composed slip.
    EXPECT_TRUE(lines(w().myylistc).empty());
    EXPECT_EQ(display.received(), paidByCard());
}

TEST(TerminalReceiptLine, Reshapes) {
    struct Case {
        const char* line;
        const char* merged;
    };
    // A label before the colon is cut to three letters, so VISA becomes VIS, and trailing spaces
    // go. A long line loses its middle: the alphabet drops T to W and keeps XYZ. Even an empty
    // line yields the leading space.
    for (const Case& c :
         {Case{"ABC   : 123", " ABC: 123"},
          Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", " ABCDEFGHIJKLMNOPQRSXYZ"}, Case{"", " "},
          Case{"PVM   : 05.03.24  14:07", " PVM: 05.03.24 14:07"}, Case{"VISA  :   ", " VIS:"}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(terminalReceiptLine(c.line), c.merged);
    }
}

TEST_F(CardReceiptTexts, TerminalReceiptMergedAndDeleted) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        Lines merged;
    };
    // An empty file and a missing one give the same result: the blank separator alone, with no
    // message box. A file that was there must be gone afterwards, or the next merge could take it
    // in again.
    for (const Case& c :
         {Case{"two lines",
               "ABC   : 123\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n",
               {kCardTextBlank, " ABC: 123", " ABCDEFGHIJKLMNOPQRSXYZ"}},
          Case{"empty", "", {kCardTextBlank}}, Case{"missing", nullptr, {kCardTextBlank}}}) {
        SCOPED_TRACE(c.name);
        const std::string path = d->workFolder + "kuitti.txt";
        if (c.content != nullptr) testing_support::writeBytes(path, c.content);
        w().myylista.clear();
        mergeTerminalReceipt(*d);
        EXPECT_EQ(lines(w().myylista), c.merged);
        EXPECT_FALSE(platform::fileExists(path));
        EXPECT_TRUE(d.t.boxes.shown().empty());
    }
    // Each of the three merges sends the payment text once, including those that found nothing to
    // merge.
    EXPECT_EQ(display.received(), paidByCard() + paidByCard() + paidByCard());
}

}  // namespace
}  // namespace devices
