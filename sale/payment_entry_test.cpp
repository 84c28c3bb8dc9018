#include "sale/payment_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/record_files.h"
#include "core/wait_notice.h"
#include "core/wait_window.h"
#include "devices/customer_display.h"
#include "devices/devices_state.h"
#include "invoicing/invoice_document_record.h"
#include "invoicing/invoice_question_dialog.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/added_violations.h"
#include "tests/support/commit_till.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_frame_named.h"
#include "tests/support/payment_till.h"
#include "tests/support/product_data_set.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/record_bytes.h"

namespace sale {
namespace {

using testing_support::CommitTill;
using testing_support::goodsLine;
using testing_support::kNow;
using testing_support::money;
using testing_support::numberedPrompt;
using testing_support::PaymentTill;
using testing_support::sampleProduct;
using namespace platform::literals;

std::string result(const std::string& amount) {
    return core::alignRight(amount, 11) + "   euro";
}

// The line of the receipt's closing part that begins with `label`; empty when it has none.
std::string printedLine(const SaleWindow& w, const std::string& label) {
    for (int n = 0; n < w.myylista.listCount(); ++n) {
        if (w.myylista.list(n).starts_with(label)) return w.myylista.list(n);
    }
    return "";
}

// The receipt's line of the change or the rest, as 38 columns of the closing part.
std::string printedResult(const std::string& label, const std::string& amount) {
    return label + std::string(10, ' ') + "euro" + core::alignRight(amount, 12) + " ";
}

TEST(PaymentEntry, CashAmounts) {
    struct Case {
        const char* name;
        const char* exact;
        const char* toPay;
        const char* cash;
        // The message or help line shown; empty when the cash was taken.
        std::string refusal;
        // Taken: the change shown and the total to pay afterwards.
        const char* change = "";
        const char* toPayAfter = "";
    };
    const std::vector<Case> cases = {
        {"change rounded to five cents", "10.02", "10.00", "20.00", "", "10.00", "10.00"},
        {"exact cash takes no rounding", "10.02", "10.00", "10.02", "", "0.00", "10.02"},
        {"rounded total paid", "10.02", "10.00", "10.00", "", "0.00", "10.00"},
        {"small voucher: limit 2000", "99.99", "100.00", "2000.00", "", "1900.00", "100.00"},
        {"above the limit of a small voucher", "99.99", "100.00", "2000.05", numberedPrompt(14)},
        {"tenfold limit from 100", "100.00", "100.00", "1000.00", "", "900.00", "100.00"},
        {"above the tenfold limit", "100.00", "100.00", "1000.05", numberedPrompt(14)},
        {"more than 11 characters", "100.00", "100.00", "100.00000000", numberedPrompt(14)},
        {"credit paid back exactly", "-15.00", "-15.00", "-15.00", "", "0.00", "-15.00"},
        {"credit paid back short", "-15.00", "-15.00", "-10.00", "help 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentTill p(c.exact, c.toPay);
        const auto before = p.dataFiles();
        if (c.refusal.starts_with("help")) {
            p.enter(c.cash);
            EXPECT_EQ(p->lastFieldHelp, 64);
            EXPECT_EQ(p.w().Annettu[0].text(), "");
            EXPECT_TRUE(p.paidFieldFocused());
            EXPECT_EQ(p.dataFiles(), before);
            continue;
        }
        p.enter(c.cash);
        if (!c.refusal.empty()) {
            EXPECT_EQ(p.prompts(), std::vector<std::string>{c.refusal});
            EXPECT_EQ(p.dataFiles(), before);
            EXPECT_EQ(p.w().Annettu[0].text(), c.toPay);
            EXPECT_EQ(p.w().paymentCodeText(), "");
            EXPECT_TRUE(p.paidFieldFocused());
            continue;
        }
        EXPECT_TRUE(p.prompts().empty());
        EXPECT_EQ(p.w().maots.caption(), " Takaisin");
        EXPECT_EQ(p.w().takaisin.caption(), result(c.change));
        // The receipt prints the change, and no line for none.
        EXPECT_EQ(printedLine(p.w(), " Takaisin"),
                  std::string(c.change) == "0.00" ? "" : printedResult(" Takaisin  ", c.change));
        EXPECT_EQ(core::formatTwoDecimals(p->sale.payment.totalToPay), c.toPayAfter);
        EXPECT_EQ(p.w().paymentCodeText(), "1");
        EXPECT_EQ(p->sale.saleLineCount, 0) << "committed";
    }
}

// A short amount asks whether the rest goes to a card. Yes stores the cash part as a voucher of
// its own and leaves the rest for the card part that the next sale opens; No leaves the sale
// open with nothing written.
TEST(PaymentEntry, ShortCashOffersTheRestToACard) {
    struct Case {
        const char* name;
        const char* exact;
        const char* toPay;
        const char* cash;
        const char* rest;
    };
    const std::vector<Case> cases = {
        {"part paid", "50.00", "50.00", "20.00", "30.00"},
        {"rest rounded after a part in cash", "50.02", "50.00", "20.00", "30.00"},
        {"empty field: the whole total unrounded", "10.02", "10.00", "", "10.02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int answer : {ui::kAnswerYes, ui::kAnswerNo}) {
            SCOPED_TRACE(answer == ui::kAnswerYes ? "Yes" : "No");
            PaymentTill p(c.exact, c.toPay);
            const auto before = p.dataFiles();
            const int32_t n0 = p.journalCount();
            p.t.boxes.queueAnswer(answer);
            p.enter(c.cash);
            ASSERT_GE(p.t.boxes.shown().size(), 1U);
            const ui::ShownBox& box = p.t.boxes.shown()[0];
            EXPECT_EQ(box.prompt,
                      std::string(" Onko erotus ") + c.rest + " tarkoitus maksaa korteilla ?  ");
            EXPECT_EQ(box.title, " Kysymys ");
            // No is the default: an Enter typed ahead never stores a voucher short of its total.
            EXPECT_EQ(box.style, ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2);
            EXPECT_EQ(p.t.boxes.shown().size(), 1U);
            if (answer == ui::kAnswerYes) {
                // The cash part is a voucher of its own; the rest waits for the card part.
                ASSERT_GT(p.journalCount(), n0);
                const auto closing = p.record(p.journalCount());
                EXPECT_EQ(closing.recordType.view(), "A");
                EXPECT_EQ(closing.amount5, money(c.cash[0] == 0 ? "0" : c.cash));
                EXPECT_EQ(p->sale.cardPartPaymentRest, c.rest);
                EXPECT_EQ(p.w().maots.caption(), " Jäljellä"_w);
                EXPECT_EQ(p.w().takaisin.caption(), result(c.rest));
                EXPECT_EQ(printedLine(p.w(), " Jäljellä"_w),
                          printedResult(" Jäljellä  "_w, c.rest));
                EXPECT_FALSE(p.w().mop[4].enabled());
                EXPECT_EQ(p.t.driver.focusedName(), "mop(0)");
                continue;
            }
            EXPECT_EQ(p.dataFiles(), before);
            EXPECT_EQ(p->sale.saleLineCount, 1) << "the sale stays open";
            EXPECT_EQ(p.w().Annettu[0].text(), c.toPay);
            EXPECT_TRUE(p.paidFieldFocused());
            EXPECT_EQ(p->sale.cardPartPaymentRest, "");
        }
    }
}

// The shortfall is worked out on the exact amounts: 17.95 of 18.00 leaves exactly 0.05, which is
// change for cash rounding and no rest for a card, whatever the binary values of the two texts.
TEST(PaymentEntry, AShortfallOfFiveCentsIsChangeAndMoreIsARestForACard) {
    struct Case {
        const char* total;
        const char* cash;
        // The change shown, or the rest offered to a card.
        const char* change;
        const char* rest;
    };
    const std::vector<Case> cases = {
        {"18.00", "17.95", "-0.05", ""}, {"20.00", "19.95", "-0.05", ""},
        {"3.00", "2.95", "-0.05", ""},   {"0.30", "0.25", "-0.05", ""},
        {"10.00", "9.95", "-0.05", ""},  {"18.00", "17.94", "", "0.05"},
        {"18.00", "17.92", "", "0.10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cash) + " of " + c.total);
        PaymentTill p(c.total, c.total);
        if (*c.rest != '\0') {
            p.t.boxes.queueAnswer(ui::kAnswerNo);
            p.enter(c.cash);
            EXPECT_EQ(p.prompts(), std::vector<std::string>{std::string(" Onko erotus ") + c.rest +
                                                            " tarkoitus maksaa korteilla ?  "});
            continue;
        }
        p.enter(c.cash);
        EXPECT_TRUE(p.prompts().empty());
        EXPECT_EQ(p.w().maots.caption(), " Takaisin");
        EXPECT_EQ(p.w().takaisin.caption(), result(c.change));
    }
}

// A cash withdrawal of 50.00 as the line entry opens it: no goods, the amount fixed.
struct Withdrawal : PaymentTill {
    explicit Withdrawal(const std::string& frame = "Käteisnosto"_w)
        : PaymentTill("50.00", "50.00", false) {
        t->sale.paymentOnlyMode = -1;
        sale::showPaymentFrame(*t, w(), testing_support::paymentFrameNamed(frame));
    }
};

TEST(PaymentEntry, AMoneyMovementTakesItsFixedAmountAndAsksThePostingText) {
    Withdrawal wrong;
    auto before = wrong.dataFiles();
    wrong.enter("40.00");
    EXPECT_EQ(wrong.prompts(), std::vector<std::string>{numberedPrompt(142)});
    EXPECT_EQ(wrong.dataFiles(), before);
    EXPECT_EQ(wrong.w().Annettu[0].text(), "50.00");

    Withdrawal cardPart("Korttimaksu");
    before = cardPart.dataFiles();
    cardPart.enter("50.00");
    EXPECT_EQ(cardPart.prompts(), std::vector<std::string>{numberedPrompt(163)});
    EXPECT_EQ(cardPart.dataFiles(), before);

    for (const std::optional<std::string>& typed :
         {std::optional<std::string>("PANKKIIN"), std::optional<std::string>()}) {
        Withdrawal right;
        right.t.boxes.queueInput(typed);
        const int32_t n0 = right.journalCount();
        right.enter("50.00");
        // The input box's title in the program's own text, byte for byte.
        const auto& shown = right.t.boxes.shown();
        const auto asked = std::find_if(shown.begin(), shown.end(), [](const ui::ShownBox& box) {
            return box.prompt == "Anna vientiselite";
        });
        ASSERT_NE(asked, shown.end());
        EXPECT_EQ(asked->title, "K\xE4teisnosto/pano");
        EXPECT_EQ(right->sale.postingText, typed.value_or(""));
        EXPECT_GT(right.journalCount(), n0);
        EXPECT_EQ(right.w().mop[0].caption(),
                  "Kuittaus on saatu, jatka uudella myyntitapahtumalla  ");
        EXPECT_EQ(right.w().Annettu[0].backColor(), *ui::qbColor(15));
    }
}

TEST(PaymentEntry, RefusalsWriteNothingAndLeaveThePaidFieldReady) {
    struct Case {
        const char* name;
        const char* exact;
        bool goods;
        const char* customer;
        const char* group;
        std::string entry;
        int message;
        // The paid field afterwards.
        const char* field;
    };
    const std::vector<Case> cases = {
        {"letters on goods", "10.00", true, "*", "", "12A", 105, "10.00"},
        // Nothing to pay: the emptied field keeps the focus, and entering it shows the amount.
        {"letters on a voucher of nothing to pay", "0.00", true, "*", "", "ABC", 105, "0.00"},
        {"account code without goods", "10.00", false, "1001", "", "MT", 105, "10.00"},
        {"zero-VAT group pays cash", "10.00", true, "1001", "VIENTI ALV=0%", "10.00", 128, "10.00"},
        {"anonymous invoice", "10.00", true, "*", "", "LA", 68, "10.00"},
        {"anonymous account of nothing to pay", "0.00", true, "*", "", "MT", 68, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentTill p(c.exact, c.exact, c.goods, c.customer);
        p.w().aryhma[11].setText(c.group);
        const auto before = p.dataFiles();
        p.enter(c.entry);
        EXPECT_EQ(p.prompts(), std::vector<std::string>{numberedPrompt(c.message)});
        EXPECT_EQ(p.dataFiles(), before);
        EXPECT_EQ(p.w().Annettu[0].text(), c.field);
        EXPECT_TRUE(p.paidFieldFocused());
        EXPECT_EQ(p->sale.saleLineCount, c.goods ? 1 : 0);
    }

    // A foreign VAT id in the customer's notes asks for an invoice as the zero-VAT group does.
    PaymentTill foreign("10.00", "10.00", true, "1001");
    foreign.w().asrek[1].setText("VAT=SE556677889901");
    const auto untouched = foreign.dataFiles();
    foreign.enter("10.00");
    EXPECT_EQ(foreign.prompts(), std::vector<std::string>{numberedPrompt(128)});
    EXPECT_EQ(foreign.dataFiles(), untouched);
    EXPECT_EQ(foreign.w().Annettu[0].text(), "10.00");

    PaymentTill variant("10.00", "10.00");
    variant->installationVariant = "DASKIVORN";
    variant.enter("10.00");
    EXPECT_EQ(variant.prompts(), std::vector<std::string>{numberedPrompt(105)});
    EXPECT_EQ(variant.w().Annettu[0].text(), "10.00");
}

// A "/" promises a card after it; without one the entry is refused whole, the amount typed before
// it is not dropped into a cash payment of nothing.
TEST(PaymentEntry, ASlashWithoutACardAfterItIsRefused) {
    struct Case {
        const char* typed;
        // What the paid field's "/" key left as the part amount.
        const char* partTag;
    };
    for (const Case& c : std::vector<Case>{{"/", "/"}, {"20/", "20"}, {" 20/ ", "20"}}) {
        SCOPED_TRACE(c.typed);
        PaymentTill p("50.00", "50.00");
        sale::setPartAmountEntry(*p.t, c.partTag);
        p->sale.floorLimitOverride = -1;
        const auto before = p.dataFiles();
        p.enter(c.typed);
        EXPECT_EQ(
            p.prompts(),
            std::vector<std::string>{
                "Kauttaviivan jälkeen puuttuu kortti: lue maksukortti tai anna PK tai LK."_w});
        EXPECT_EQ(p.dataFiles(), before);
        EXPECT_EQ(p.w().Annettu[0].text(), "50.00");
        EXPECT_EQ(p.w().paymentCodeText(), "");
        EXPECT_EQ(p->sale.payment.partAmountEntry, "");
        EXPECT_EQ(p->sale.floorLimitOverride, 0);
        EXPECT_EQ(p->sale.cardPartPaymentRest, "");
        EXPECT_TRUE(p.paidFieldFocused());
    }
}

TEST(PaymentEntry, ACardOnATillWithoutCardSettlementSaysItAndWritesNothing) {
    struct Case {
        const char* entry;
    };
    for (const Case& c : std::vector<Case>{{"1234567890123"}}) {
        SCOPED_TRACE(c.entry);
        PaymentTill p("10.00", "10.00", true, "1001");
        const auto before = p.dataFiles();
        p.enter(c.entry);
        EXPECT_EQ(p.prompts(), std::vector<std::string>{numberedPrompt(82)});
        EXPECT_EQ(p.dataFiles(), before);
        EXPECT_EQ(p.w().Annettu[0].text(), "10.00");
        EXPECT_EQ(p.w().paymentCodeText(), "");
        EXPECT_TRUE(p.paidFieldFocused());
    }
}

TEST(PaymentEntry, AccountChargesShowTheUnroundedTotalAndNameTheirDocuments) {
    struct Case {
        const char* entry;
        const char* frame;
        const char* code;
        std::string display;
        const char* option0;
        bool option3;
    };
    const std::string blank20(20, ' ');
    const std::vector<Case> cases = {
        {"LA", "Laskutus", "6", blank20 + "LASKU   " + std::string(12, ' '),
         "Lasku on tehty, jatka uudella myyntitapahtumalla  ", true},
        {"MT", "Myyntitili", "5", "M-TILI  " + std::string(32, ' '),
         "Kuittaus on saatu, jatka uudella myyntitapahtumalla  ", false},
        {"KL", "Kokoomalasku", "3", blank20 + "K-LASKU " + std::string(12, ' '),
         "Kuittaus on saatu, jatka uudella myyntitapahtumalla  ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        PaymentTill p("10.02", "10.00", true, "1001");
        // The invoice questions open in the empty term: Enter to the reference, Enter confirms.
        if (std::string(c.code) != "5") {
            p.t.driver.whenModal("cdkys", [&p] { p.t.driver.typeText("\r\r"); });
        }
        p.enter(c.entry);
        EXPECT_EQ(p.w().paymentCodeText(), c.code);
        EXPECT_EQ(p.w().maframe.caption(), c.frame);
        EXPECT_EQ(p.w().maots.caption(), " Veloitettu");
        EXPECT_EQ(core::formatTwoDecimals(p->sale.payment.totalToPay), "10.02");
        EXPECT_EQ(p->sale.payment.tendered, money("10.02"));
        EXPECT_EQ(p.w().takaisin.caption(), "10.02   euro");
        EXPECT_EQ(p.w().mop[0].caption(), c.option0);
        EXPECT_EQ(p.w().mop[3].enabled(), c.option3);
        EXPECT_TRUE(p.w().mop[1].enabled());
        EXPECT_FALSE(p.w().Annettu[0].visible());
        EXPECT_EQ(p->devices.customerDisplayBuffer, c.display);
        EXPECT_EQ(p->sale.saleLineCount, 0) << "committed";
    }

    // An invoice asks its questions with today's date and prints once committed.
    PaymentTill invoice("10.00", "10.00", true, "1001");
    const std::string today = core::formatDateLong(kNow);
    std::vector<std::string> order;
    std::string askedTerm = "not asked";
    std::string askedDate;
    invoice.t.driver.whenModal("cdkys", [&] {
        const auto& shown = invoicing::invoiceQuestionDialog(*invoice);
        askedTerm = shown.kysytxt[0].text();
        askedDate = shown.kysytxt[2].text();
        order.push_back(invoice.t.launcher.started.empty() ? "cdkys" : "cdkys after a start");
        invoice.t.driver.typeText("\r\r");
    });
    invoice.enter("LA");
    EXPECT_EQ(askedTerm + "|" + askedDate, "|" + today);
    const auto& questions = invoicing::invoiceQuestionDialog(*invoice);
    // The customer keeps no payment term in its notes: the questions start from none.
    EXPECT_EQ(questions.storedPaymentTerm(), "");
    EXPECT_TRUE(questions.kysytxt[0].tabStop());
    EXPECT_FALSE(questions.kysytxt[1].tabStop());
    EXPECT_EQ(questions.kysytxt[2].text(), today);
    // The questions come before the commit writes the invoice text, the document after it.
    EXPECT_TRUE(platform::fileExists(invoice->workFolder + "lasku.tmp"));
    for (const auto& started : invoice.t.launcher.started) {
        if (started.program.filename() == "DAL03.EXE") order.push_back("DAL03.EXE");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"cdkys", "DAL03.EXE"}));
    // The invoice of the sale is stored as the open receivable and handed over as printed.
    const auto printed =
        invoicing::documentRecords(testing_support::readBytes(invoice->workFolder + "DAL03.DAT"));
    ASSERT_GT(printed.size(), 30U);
    EXPECT_EQ(platform::trimRight(printed[0]), "LASKU");
    EXPECT_TRUE(
        platform::fileExists(invoice->dataFolder + platform::trimRight(printed[1]) + ".lku"));
    EXPECT_EQ(invoice.w().mop[2].caption(), "Tulosta laskua vastaava lähetysluettelo   "_w);

    // A zero-VAT customer is served on invoice.
    PaymentTill zeroVat("10.00", "10.00", true, "1001");
    zeroVat.w().aryhma[11].setText("vienti alv=0%");
    zeroVat.t.driver.whenModal("cdkys", [&zeroVat] { zeroVat.t.driver.typeText("\r\r"); });
    zeroVat.enter("LA");
    EXPECT_TRUE(zeroVat.prompts().empty());
    EXPECT_EQ(zeroVat.w().paymentCodeText(), "6");
}

TEST(PaymentEntry, AnAccountPaymentTakesCashOrANamedMethodAfterTheStatement) {
    PaymentTill cash("30.00", "30.00", false, "1001");
    cash.setBalance("A1001", "-50.00");
    cash.enter("30.00");
    EXPECT_EQ(cash.w().paymentCodeText(), "1");
    // The statement, then the payment and the debt left on the receipt.
    bool statement = false;
    for (int n = 0; n < cash.w().myylistb.listCount(); ++n)
        statement = statement || cash.w().myylistb.list(n).starts_with(" Myyntitili: 1001");
    EXPECT_TRUE(statement);
    std::vector<std::string> words;
    for (int n = 0; n < cash.w().myylista.listCount(); ++n)
        words.push_back(cash.w().myylista.list(n).substr(0, 10));
    const auto payment = std::find(words.begin(), words.end(), " Lyhennys ");
    ASSERT_NE(payment, words.end());
    ASSERT_GE(words.end() - payment, 3);
    EXPECT_EQ(*(payment + 2), " Jäljellä "_w);
    EXPECT_FALSE(cash.w().mop[3].enabled());
    EXPECT_TRUE(cash.w().mop[1].enabled());

    for (const char* entry : {"VMPANKKISIIRTO", "MT"}) {
        SCOPED_TRACE(entry);
        PaymentTill other("30.00", "30.00", false, "1001");
        other->registry.set("Asiakas", "Reskontra", "Off");
        other.enter(entry);
        EXPECT_EQ(other.w().paymentCodeText(), "4");
        EXPECT_EQ(other.w().Annettu[0].text(), entry);
        EXPECT_EQ(other.w().maframe.caption(), "Tilivelan maksu");
        EXPECT_EQ(other.w().malab[1].caption(), "Maksutapa");
        EXPECT_EQ(other.w().maots.caption(), " Maksettu");
        EXPECT_EQ(other.w().takaisin.caption(), "      30.00   euro");
        EXPECT_FALSE(other.w().mop[1].enabled());
    }
}

TEST(PaymentEntry, ACashSaleRunsFromThePaidFieldToTheStoredVoucherAndItsReceipt) {
    PaymentTill p("10.02", "10.00");
    testing_support::PseudoTerminal display;
    p.set("DisplayPortti", "COM2");
    p.set("DisplayClear", "012/");
    p.set("DisplayMerkistö"_w, "WIN");
    p.device("COM2", display.devicePath());
    p->services.customerDisplay = &devices::customerDisplayService();
    const int32_t n0 = p.journalCount();

    p.enter(" 20.00 ");

    EXPECT_TRUE(p.prompts().empty());
    // The lines and the closing record, the product's stock lowered by one.
    ASSERT_EQ(p.journalCount(), n0 + 2);
    EXPECT_EQ(p.record(n0 + 1).recordType.str(), "M");
    const core::LogRecord closing = p.record(n0 + 2);
    EXPECT_EQ(closing.recordType.str(), "A");
    EXPECT_EQ(closing.amount5, money("20.00"));
    EXPECT_EQ(p.data.storedProduct(p.product).stockQuantity, money("4"));
    EXPECT_EQ(p.jobTexts(), (std::vector<std::string>{"kick", "receipt"}));
    const std::string& receipt = p.queues.jobs.at(1).bytes;
    EXPECT_NE(receipt.find(" Yhteens"), std::string::npos);
    EXPECT_NE(receipt.find(std::string(20, ' ') + std::string(17, '=')), std::string::npos);
    EXPECT_NE(receipt.find(" Takaisin"), std::string::npos);

    EXPECT_EQ(display.received(),
              "\x0c"
              "MAKSETTU       20,00TAKAISIN10.00   euro");
    EXPECT_EQ(p.w().Annettu[0].text(), "20.00");
    EXPECT_EQ(p->sale.payment.tendered, money("20.00"));
    EXPECT_EQ(p.w().maframe.caption(), "Käteismaksu"_w);
    EXPECT_EQ(p.w().malab[1].caption(), "Maksettu");
    EXPECT_EQ(p.w().mop[0].caption(), "Suoritus on saatu, jatka uudella myyntitapahtumalla  ");
    EXPECT_EQ(p.w().mop[1].caption(),
              "Kirjoita asiakkaan myyntitilistä tiliote kuittiprintterille  "_w);
    EXPECT_EQ(p.w().mop[2].caption(), "Tulosta kuitista ylimääräinen kopio kuittiprintterille  "_w);
    EXPECT_EQ(p.w().mop[3].caption(), "Tulosta myyntitapahtumasta käteislasku paperille  "_w);
    EXPECT_EQ(p.w().mop[4].caption(), "Peruuta tosite tekemällä vastaava hyvityskuitti  "_w);
    EXPECT_FALSE(p.w().mop[1].enabled()) << "the anonymous account is even";
    EXPECT_TRUE(p.w().mop[3].enabled());
    EXPECT_TRUE(p.w().mop[4].enabled());
    EXPECT_TRUE(p.w().mapic[0].visible());
    EXPECT_TRUE(p.w().mapic[1].visible());
    EXPECT_FALSE(p.w().maline.visible());
    EXPECT_EQ(p.t.app.activeControl(), &p.w().mop[0]);
    EXPECT_FALSE(core::waitWindow(*p).visible());
    EXPECT_EQ(p.t.app.existingForm<invoicing::InvoiceQuestionDialog>(), nullptr);
}

// Another till is storing its change when the cashier pays in cash: the notice tells why the
// till waits, neither the paid field's label nor the receipt on the screen says "Maksettu" until
// the voucher is stored, and the voucher is stored as soon as the other till lets go, without a key
// pressed.
TEST(PaymentEntry, ACashSaleWaitingForAnotherTillIsPaidOnlyOnceStored) {
    PaymentTill p("10.00", "10.00");
    testing_support::writeNumberedMessages(*p);
    testing_support::TestTill other(p.t, "02");
    core::manageDataFiles(*other, 0);
    const int32_t n0 = p.journalCount();
    const testing_support::DataSetBefore before(p->dataFolder);
    core::enterWriteMode(*other);
    std::optional<core::WaitNoticeText> told;
    std::string labelWhileTold;
    std::string receiptWhileTold;
    int32_t journalWhileTold = 0;
    const auto onScreenReceipt = [&] {
        std::string text;
        for (const std::string& line : p.w().myykuitti.lines()) text += line + "\n";
        return text;
    };
    p.t.clock->onWait = [&] {
        if (told || !(told = core::shownWaitNotice(*p))) return;
        labelWhileTold = p.w().malab[1].caption();
        receiptWhileTold = onScreenReceipt();
        journalWhileTold = p.journalCount();
        core::leaveWriteMode(*other);
    };

    p.w().Annettu[0].setFocus();
    p.w().Annettu[0].setText("20.00");
    p.t.driver.pressKey(ui::kKeyReturn);
    p.t.clock->onWait = nullptr;

    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->text, numberedPrompt(113));
    EXPECT_EQ(labelWhileTold, "Annettu");
    // The receipt on the screen says nothing of the payment until the voucher is stored.
    EXPECT_EQ(receiptWhileTold.find("Maksettu"), std::string::npos) << receiptWhileTold;
    EXPECT_NE(onScreenReceipt().find("Maksettu"), std::string::npos) << onScreenReceipt();
    EXPECT_EQ(journalWhileTold, n0);
    EXPECT_FALSE(core::shownWaitNotice(*p).has_value());
    EXPECT_TRUE(p.prompts().empty());
    EXPECT_EQ(p.journalCount(), n0 + 2);
    EXPECT_EQ(p.w().malab[1].caption(), "Maksettu");
    EXPECT_EQ(p.t.app.activeControl(), &p.w().mop[0]);
    // The voucher's journal records, the product's stock, the anonymous customer's balance in
    // both copies of its key and the voucher number.
    using testing_support::MayChange;
    EXPECT_EQ(before.wrongAfter({MayChange::from("DALMO.004", n0 + 1),
                                 MayChange::record("DALMO.002", p.product),
                                 MayChange::record("DALMO.005", p->lastKeyRecordNumber),
                                 MayChange::record("DALMO.006", p->lastKeyIndexPosition),
                                 MayChange::record("DALMO.000", 1), MayChange::whole("DALMO.01H"),
                                 MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")}),
              "");
}

// A voucher the commit cannot store is neither printed nor offered as done: the receipt goes back
// to what it was and the cashier can pay again once the cause is mended.
TEST(PaymentEntry, AVoucherThatIsNotStoredGoesBackToThePaidField) {
    PaymentTill p("10.00", "10.00");
    p->sale.line(1).itemCode = "9999";
    const auto before = p.dataFiles();
    const std::vector<std::string> receipt = {" KUITTI", " Y=1234567-8"};

    p.enter("20.00");

    EXPECT_EQ(p.prompts(), std::vector<std::string>{numberedPrompt(3)});
    EXPECT_EQ(p.dataFiles(), before);
    EXPECT_TRUE(p.queues.jobs.empty());
    EXPECT_EQ(p->sale.saleLineCount, 1);
    std::vector<std::string> lines;
    for (int i = 0; i < p.w().myylista.listCount(); ++i)
        lines.push_back(p.w().myylista.items().at(i).text);
    EXPECT_EQ(lines, receipt);
    EXPECT_FALSE(p.w().mapic[1].visible());
    EXPECT_FALSE(core::waitWindow(*p).visible());
    EXPECT_EQ(p.w().Annettu[0].text(), "10.00");
    EXPECT_EQ(p.w().malab[1].caption(), "Annettu");
    EXPECT_EQ(p.w().paymentCodeText(), "");
    EXPECT_TRUE(p.paidFieldFocused());
}

}  // namespace
}  // namespace sale
