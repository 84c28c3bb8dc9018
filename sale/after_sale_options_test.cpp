#include "sale/after_sale_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/wait_window.h"
#include "devices/devices_state.h"
#include "invoicing/invoice_document_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/payment_key_filter.h"
#include "sale/payment_values.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "tests/support/device_till.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::PseudoTerminal;

const std::string kCancelled = "TAPAHTUMA PERUUTETTU";

// A voucher just committed on an A4 till (where a receipt copy of a payment made now is a cash
// invoice), with a customer display, the after-sale options shown and option 0 focused.
class AfterSaleOptions : public testing::Test {
  protected:
    AfterSaleOptions() {
        // The desktop's default printer takes the A4 sheets.
        d.queues.defaultName = "Arkki";
        // The sale's customer, the header key "A*", and the invoice text its commit left.
        testing_support::RegisterDataSet customers;
        customers.key("A*");
        customers.write(d->dataFolder);
        testing_support::writeBytes(d.file("DALMO.000"),
                                    testing_support::bytesOf(core::newControlRecord(now())));
        d->lastKeyRecordNumber = 1;
        core::manageDataFiles(*d, 0);
        testing_support::writeBytes(d->workFolder + "lasku.tmp",
                                    "000001" + std::string(92, ' ') + "\r\n");
        d.set("Portti", "A4");
        d.set("DisplayPortti", "COM2");
        d.set("DisplayMerkistö"_w, "WIN");
        d.device("COM2", display.devicePath());
        d->currentModule = '0';
        d->settingsLoadedTime = now();
        w().show();
        w().maframe.setVisible(true);
        w().mapic[1].setVisible(true);
        w().myylista.addItem("KUITTI");
        w().myylistb.addItem("TILIOTE");
        w().mop[0].setFocus();
        keepLastInvoiceJob();
        // The title of each job as the print companion is started on it.
        d.t.launcher.onStart = [this](const testing_support::StartedCompanion& started) {
            if (started.program.filename() != "DAL03.EXE") return;
            const auto job =
                invoicing::documentRecords(testing_support::readBytes(d->workFolder + "DAL03.DAT"));
            startedTitles.push_back(job.empty() ? "" : platform::trimRight(job.front()));
        };
    }
    // The job of the invoice handed over with the sale, for printing it again: untitled here.
    void keepLastInvoiceJob() {
        testing_support::writeBytes(d->workFolder + "DAL03.DAT", std::string(84 * 31, ' '));
    }
    double now() { return d.t.clock->now(); }
    SaleWindow& w() { return saleWindow(*d); }
    void paidWith(const std::string& code) { setPaymentCode(*d, core::paymentCodeOfText(code)); }
    // The documents handed to the print companion, by kind; the last job printed again (kind 0)
    // is the untitled one.
    std::vector<std::string> invoiceJobs() const {
        const std::map<std::string, std::string> kindOfTitle = {{"", "0"},
                                                                {"KÄTEISLASKU"_w, "12"},
                                                                {"MYYNTITILIIN", "12"},
                                                                {"LÄHETYSLUETTELO"_w, "14"},
                                                                {"TARJOUS", "89"},
                                                                {"TILAUSVAHVISTUS", "99"}};
        std::vector<std::string> jobs;
        for (const std::string& title : startedTitles) {
            const auto kind = kindOfTitle.find(title);
            jobs.push_back(kind == kindOfTitle.end() ? title : kind->second);
        }
        return jobs;
    }
    bool printed(const std::string& line) const {
        for (const auto& document : d.pages.documents) {
            for (const std::string& printedLine : document.lines) {
                if (printedLine.find(line) != std::string::npos) return true;
            }
        }
        return false;
    }
    void choose(int option) {
        ASSERT_TRUE(w().mop[option].setFocus());
        d.t.driver.pressKey(ui::kKeyReturn);
    }

    testing_support::DeviceTill d;
    PseudoTerminal display;
    std::vector<std::string> startedTitles;
};

TEST_F(AfterSaleOptions, PrintingOptionsActByPaymentCodeAndEndOnOptionZero) {
    struct Case {
        int option;
        std::string code;
        std::string deliveryNote;  // "Lähete" of section "Asiakas"; empty: not set
        std::vector<std::string> jobs;
        bool statement;
        bool paperDocumentLeft;
    };
    const std::vector<Case> cases = {
        {1, "1", "", {}, true, true},
        {1, "5", "", {}, true, true},
        // A receipt copy of a payment made at the till asks its A4 documents on this till: a
        // sale whose commit composed none has none to copy, and none is built afresh.
        {2, "0", "", {}, false, true},
        {2, "1", "", {}, false, true},
        {2, "9", "", {}, false, true},
        {2, "5", "", {}, false, true},
        {2, "87", "", {}, false, true},
        {2, "6", "", {"14"}, false, false},
        {2, "6", "On", {"14"}, false, false},
        {2, "6", "Ei", {}, false, true},
        {3, "6", "", {"0"}, false, true},
        {3, "3", "", {"14"}, false, true},
        {3, "5", "", {}, false, true},
        {3, "87", "", {"89"}, false, true},
        {3, "88", "", {"89"}, false, true},
        {3, "89", "", {"89"}, false, true},
        {3, "97", "", {"99"}, false, true},
        {3, "99", "", {"99"}, false, true},
        {3, "1", "", {}, false, true},
        {3, "4", "", {"12"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("option " + std::to_string(c.option) + " code " + c.code + " " +
                     c.deliveryNote);
        d->registry.remove("Asiakas", "Lähete"_w);
        if (!c.deliveryNote.empty()) d->registry.set("Asiakas", "Lähete"_w, c.deliveryNote);
        paidWith(c.code);
        w().mop[3].setEnabled(true);
        keepLastInvoiceJob();
        startedTitles.clear();
        d.t.launcher.started.clear();
        d.pages.documents.clear();
        d.t.backend.clearNotifications();
        d.t.backend.recordNotifications(true);

        choose(c.option);

        d.t.backend.recordNotifications(false);
        EXPECT_EQ(invoiceJobs(), c.jobs);
        EXPECT_EQ(printed("TILIOTE"), c.statement);
        EXPECT_EQ(w().mop[3].enabled(), c.paperDocumentLeft);
        // The wait window was shown while the option ran, the options hidden meanwhile.
        const auto& notes = d.t.backend.notifications();
        const auto at = [&](const std::string& note) {
            return std::find(notes.begin(), notes.end(), note) - notes.begin();
        };
        EXPECT_LT(at("shown cdodo"), at("changed mapic(1).Visible"));
        EXPECT_LT(at("changed mapic(1).Visible"), at("hidden cdodo"));
        EXPECT_LT(at("hidden cdodo"), static_cast<long>(notes.size()));
        EXPECT_FALSE(core::waitWindow(*d).visible());
        EXPECT_TRUE(w().mapic[1].visible());
        EXPECT_EQ(d.t.driver.focusedName(), "mop(0)");
        EXPECT_EQ(d->lastFieldHelp, 54);
    }
}

TEST_F(AfterSaleOptions, OptionZeroStartsTheNextSaleWithoutTheWaitWindow) {
    paidWith("1");
    display.received();
    d.t.backend.recordNotifications(true);
    choose(0);
    const auto& notes = d.t.backend.notifications();
    EXPECT_EQ(std::find(notes.begin(), notes.end(), "shown cdodo"), notes.end());
    EXPECT_EQ(d.t.driver.focusedName(), "Tkoodi0");
    EXPECT_FALSE(w().maframe.visible());
    EXPECT_NE(display.received().find("TERVETULOA"), std::string::npos);
}

TEST_F(AfterSaleOptions, CancellingAnOfferOrOrderDeletesItsFileEvenWhenAnotherTillDid) {
    struct Case {
        std::string code;
        bool fileThere;
        std::string nextSale;
    };
    const std::vector<Case> cases = {
        {"87", true, "Tarjous on poistettu, jatka uudella myyntitapahtumalla "},
        {"89", false, "Tarjous on poistettu, jatka uudella myyntitapahtumalla "},
        {"97", true, "Tilaus on poistettu, jatka uudella myyntitapahtumalla "},
        {"99", false, "Tilaus on poistettu, jatka uudella myyntitapahtumalla "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + (c.fileThere ? " with its file" : " already deleted"));
        const std::string document = d->dataFolder + "00007.0BT";
        if (c.fileThere) testing_support::writeBytes(document, "rivit\r\n");
        d.t.app.form<StoredDocumentDialog>().setMark({StoredDocumentMark::Kind::Written, document});
        paidWith(c.code);
        for (ui::OptionButton& option : w().mop) option.setEnabled(true);
        w().myykuitti.print("KUITTI");
        display.received();

        choose(4);

        EXPECT_FALSE(platform::fileExists(document));
        for (const int spent : {2, 3, 4}) EXPECT_FALSE(w().mop[spent].enabled()) << spent;
        EXPECT_TRUE(w().mop[1].enabled());
        EXPECT_TRUE(w().myykuitti.lines().empty());
        EXPECT_EQ(w().mop[0].caption(), c.nextSale);
        EXPECT_NE(display.received().find(kCancelled), std::string::npos);
        EXPECT_EQ(d.t.driver.focusedName(), "mop(0)");
    }
}

// Option 4 of a sale asks the receipt composer for the credit receipt; the customer display says
// that the sale was cancelled only when the credit receipt spent the option (one refused, by the
// terminal or the commit, keeps it).
TEST_F(AfterSaleOptions, CancellingASaleMakesTheCreditReceipt) {
    for (const bool made : {true, false}) {
        SCOPED_TRACE(made ? "made" : "refused");
        paidWith("1");
        w().mop[4].setEnabled(true);
        w().mop[0].setFocus();
        display.received();
        int calls = 0;
        d.t.hooks.composeCreditReceipt = [&](core::Till& till) {
            ++calls;
            if (made) saleWindow(till).mop[4].setEnabled(false);
        };
        choose(4);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(display.received().find(kCancelled) != std::string::npos, made);
        EXPECT_EQ(d.t.driver.focusedName(), "mop(0)");
    }
}

TEST_F(AfterSaleOptions, EachOptionShowsItsHelpWhenFocused) {
    struct Case {
        int option;
        sale::PaperDocument paper;
        int16_t help;
    };
    const std::vector<Case> cases = {
        {1, sale::PaperDocument::None, 63},         {2, sale::PaperDocument::None, 61},
        {3, sale::PaperDocument::CashInvoice, 150}, {4, sale::PaperDocument::None, 55},
        {3, sale::PaperDocument::InvoiceCopy, 149}, {0, sale::PaperDocument::None, 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        sale::offerPaperDocument(*d, w(), c.paper);
        w().APUTXT.setVisible(true);
        ASSERT_TRUE(w().mop[c.option].setFocus());
        EXPECT_EQ(d->lastFieldHelp, c.help);
        EXPECT_FALSE(w().APUTXT.visible());
    }

    // Option 0 turns the paid field back to black on white.
    w().Annettu[kPaidField].setBackColor(ui::kBlack);
    ASSERT_TRUE(w().mop[1].setFocus());
    ASSERT_TRUE(w().mop[0].setFocus());
    EXPECT_EQ(w().Annettu[kPaidField].backColor(), ui::kWhite);
    EXPECT_EQ(w().Annettu[kPaidField].foreColor(), ui::kBlack);

    // The sixth button below the picture passes the focus on to option 0.
    ASSERT_TRUE(w().mop[2].setFocus());
    w().mop[5].setFocus();
    EXPECT_EQ(d.t.driver.focusedName(), "mop(0)");
    EXPECT_EQ(d->lastFieldHelp, 54);

    // A click on option 0 shows its help again.
    d->lastFieldHelp = 0;
    d.t.driver.click(w().mop[0]);
    EXPECT_EQ(d->lastFieldHelp, 54);
}

TEST_F(AfterSaleOptions, TheStatementIsPreviewedWhileItsOptionHasTheFocus) {
    ASSERT_TRUE(w().mop[1].setFocus());
    EXPECT_EQ(platform::trimRight(w().myykuitti.lines().at(0)), "TILIOTE");
    ASSERT_TRUE(w().mop[2].setFocus());
    EXPECT_EQ(platform::trimRight(w().myykuitti.lines().at(0)), "KUITTI");
}

// The focused option is marked as the fields are, white on black, and the dot and the help line
// follow the focus: by the arrow keys, and back on option 0 after a follow-up.
TEST_F(AfterSaleOptions, TheDotTheMarkAndTheHelpFollowTheFocus) {
    paidWith("1");
    const auto expectOn = [this](int option, const std::string& help) {
        SCOPED_TRACE("option " + std::to_string(option));
        EXPECT_EQ(d.t.driver.focusedName(), "mop(" + std::to_string(option) + ")");
        for (const ui::OptionButton& each : w().mop) {
            const bool on = each.index() == option;
            EXPECT_EQ(each.value(), on) << each.index();
            EXPECT_EQ(each.backColor(), on ? ui::kBlack : ui::kColorButtonFace) << each.index();
        }
        EXPECT_NE(w().ohje.caption().find(help), std::string::npos) << w().ohje.caption();
    };
    d.t.driver.pressKey(ui::kKeyDown);
    d.t.driver.pressKey(ui::kKeyDown);
    expectOn(2, "kaksoiskappale");
    d.t.driver.pressKey(ui::kKeyReturn);
    expectOn(0, "seuraavaa asiakasta");
    choose(3);
    expectOn(0, "seuraavaa asiakasta");
}

}  // namespace
}  // namespace sale
