/*
 * Sets the captions and states of the five after-sale options for one payment code.
 * setAfterSaleCaptions first writes a set of defaults that fit a cash sale, then the switch on the
 * code changes just what differs, so the defaults must run first. The handlers in
 * after_sale_options.cpp act on the buttons later.
 */
#include "sale/after_sale_captions.h"

#include "core/till.h"
#include "invoicing/account_balance.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

using namespace platform::literals;

namespace {

void setDefaults(core::Till& till, SaleWindow& w) {
    w.mop[0].setCaption("Kuittaus on saatu, jatka uudella myyntitapahtumalla  ");
    w.mop[1].setCaption("Kirjoita asiakkaan myyntitilistä tiliote kuittiprintterille  "_w);
    w.mop[2].setCaption("Tulosta kuitista ylimääräinen kopio kuittiprintterille  "_w);
    offerPaperDocument(till, w, PaperDocument::CashInvoice);
    w.mop[4].setCaption("Peruuta tosite tekemällä vastaava hyvityskuitti  "_w);
    // An earlier voucher may have spent options 2 to 4, so their states are written afresh here.
    w.mop[4].setEnabled(true);
    w.mop[2].setEnabled(true);
    // A voucher without goods (an account payment) has nothing to print as a cash invoice.
    w.mop[3].setEnabled(w.hasGoodsLines());
    // Any balance other than zero, positive or negative, opens the statement; exactly zero closes
    // it.
    w.mop[1].setEnabled(invoicing::getCustomerAccountBalance(till, w.akoodi0.text()) !=
                        platform::Currency{});
}

void setAccountCaptions(core::Till& till, SaleWindow& w, PaymentCode code) {
    // Overrides the balance test of setDefaults: after these charges the statement is on offer
    // even at a zero balance.
    w.mop[1].setEnabled(true);
    w.mop[2].setCaption("Kirjoita myyntitapahtumasta kuittikopio  ");
    switch (code) {
        case PaymentCode::Invoice:
            w.mop[0].setCaption("Lasku on tehty, jatka uudella myyntitapahtumalla  ");
            // printCopy reads the same setting with the same default when the option is carried
            // out, so caption and action must change together.
            if (till.registry.get("Asiakas", "Lähete"_w, "On") == "On") {
                w.mop[2].setCaption("Tulosta laskua vastaava lähetysluettelo   "_w);
            }
            offerPaperDocument(till, w, PaperDocument::InvoiceCopy);
            w.mop[4].setCaption("Peruuta kauppa tekemällä hyvityslasku  "_w);
            break;
        case PaymentCode::SalesAccount:
            // printPaperDocument does nothing for this code.
            w.mop[3].setEnabled(false);
            if (till.registry.get("Asiakas", "Reskontra", "On") != "On") {
                w.mop[1].setEnabled(false);
            }
            break;
        // Reached only by the collective invoice, the third code that the caller passes on.
        default:
            offerPaperDocument(till, w, PaperDocument::DeliveryList);
            break;
    }
}

}  // namespace

void setAfterSaleCaptions(core::Till& till, PaymentCode code) {
    SaleWindow& w = saleWindow(till);
    setDefaults(till, w);
    switch (code) {
        case PaymentCode::Invoice:
        case PaymentCode::SalesAccount:
        case PaymentCode::CollectiveInvoice:
            setAccountCaptions(till, w, code);
            break;
        case PaymentCode::OtherMethod:
            w.mop[1].setEnabled(false);
            break;
        case PaymentCode::Cash:
            // A money movement keeps the acknowledgement of its own.
            if (till.sale.paymentOnlyMode == 0) {
                w.mop[0].setCaption("Suoritus on saatu, jatka uudella myyntitapahtumalla  ");
            }
            break;
        default:
            break;
    }
}

}  // namespace sale
