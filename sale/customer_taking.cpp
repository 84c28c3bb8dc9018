/*
 * Turns the code typed in akoodi0 into the sale's customer. takeCustomer settles which code is
 * meant, looks for it in the data set and then in the chain's register, and ends either in the
 * opened details or at the product code. A new customer is not stored here but when its notes are
 * left; if the register cannot give the code, the field is left as it is.
 */
#include "sale/customer_taking.h"

#include <optional>
#include <string>

#include "admin/chain_register.h"
#include "core/key_register.h"
#include "core/messages.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "customers/payment_terms.h"
#include "platform/text.h"
#include "sale/customer_frame.h"
#include "sale/sale_window.h"
#include "ui/colors.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr const char* kAnonymousCustomer = "*";
constexpr int kNewCustomerTextX = 1600;
constexpr int kNewCustomerTextY = 2500;
constexpr ui::Color kCodeWhileDetails = ui::rgb(192, 192, 192);

// ChainRegister skips the load in takeCustomer, because the lookup has already filled the frame;
// New opens the details even on Enter.
enum class CustomerSource { DataSet, ChainRegister, New };

bool isCustomerKey(core::Till& till, const std::string& code) {
    return core::findKeyIndexPosition(till, "A" + code) > 0;
}

// A code that the data set lacks; nothing when the chain's register cannot give it.
std::optional<CustomerSource> customerNotInDataSet(core::Till& till, SaleWindow& w,
                                                   const std::string& code) {
    switch (admin::lookUpChainRegister(till, "A")) {
        case 1:
            return CustomerSource::ChainRegister;
        case 2:
            core::showMessage(till, core::Message::customerNotFound);
            w.akoodi0.setSelStart(0);
            return std::nullopt;
        case 3:
            // Not stored, and told so: the code stays for the next Enter to ask again.
            w.akoodi0.setSelStart(0);
            return std::nullopt;
        default:
            break;
    }
    // Otherwise the previous customer's texts, discount and group would be stored under the new
    // code.
    emptyCustomerDetails(w);
    customers::setCurrentPaymentTerm(till, "");
    // With goods lines the picture is left alone, since clearing it would wipe them.
    if (!w.hasGoodsLines()) {
        w.myykuitti.cls();
        w.myykuitti.setCurrentX(kNewCustomerTextX);
        w.myykuitti.setCurrentY(kNewCustomerTextY);
        w.myykuitti.print("UUSI ASIAKAS ");
    }
    if (code != kAnonymousCustomer) return CustomerSource::New;
    // Every till has the anonymous customer: its missing key is no new customer to describe.
    customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::saveFromForm);
    // Reported as DataSet, so that the caller loads the record just stored and Enter opens no
    // details.
    return CustomerSource::DataSet;
}

void openDetails(SaleWindow& w) {
    w.asrek[0].setBackColor(ui::kBlack);
    expandCustomerFrame(w);
    w.customerInForce.settled = true;
    w.asrek[0].setFocus();
    // Greyed only after the focus has moved, because leaving the code field paints it white.
    w.akoodi0.setBackColor(kCodeWhileDetails);
    w.akoodi0.setForeColor(ui::kWhite);
}

}  // namespace

void takeCustomer(core::Till& till, SaleWindow& w, TakingKey key) {
    ui::TextBox& field = w.akoodi0;
    std::string code = platform::trim(field.text());
    if (code.empty()) code = kAnonymousCustomer;
    // "*LIISA" without a key of its own becomes the heading "Merkintä  LIISA" and the code "*"; a
    // lone "*" is simply the anonymous customer.
    const bool oneOffNote = code.size() > 1 && code.front() == '*' && !isCustomerKey(till, code);
    if (oneOffNote) {
        const std::string note = "Merkintä  "_w + code.substr(1);
        w.showCustomerHeading(note, note);
        code = kAnonymousCustomer;
        w.customerCodeLocked = 0;
    }
    // Must precede the lookups and the load, which are not handed the code and work from the
    // field.
    field.setText(code);

    CustomerSource source = CustomerSource::DataSet;
    if (!isCustomerKey(till, code)) {
        const std::optional<CustomerSource> found = customerNotInDataSet(till, w, code);
        if (!found) return;
        source = *found;
    }
    if (oneOffNote) {
        collapseCustomerFrame(w);
    } else if (source == CustomerSource::DataSet) {
        customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::loadIntoForm);
    }

    // With editing allowed, "100" in the data set opens on Down but not on Enter, and an unknown
    // "555" on both. A note never opens, as "*" cannot come back as New.
    const bool details = customersEditableAtTill(till) &&
                         ((key == TakingKey::Down && !oneOffNote) || source == CustomerSource::New);
    if (details) {
        openDetails(w);
        return;
    }
    goOnToProductCode(till, w,
                      oneOffNote ? CustomerCaption::Unchanged : CustomerCaption::WithTotal);
}

}  // namespace sale
