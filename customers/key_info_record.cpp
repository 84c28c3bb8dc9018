#include "customers/key_info_record.h"

#include <stdexcept>
#include <string>

#include "core/file_table.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "core/window_views.h"
#include "customers/party_fields.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace customers {
namespace {

// Until the party windows are built, the load shows only the address block of the party named in
// the window in front, which is what browsing a customer or supplier list needs to see.
void loadAddressBlock(core::Till& till) {
    const bool sale = till.currentModule == core::kSaleModule;
    if (!sale && till.currentModule != core::kGoodsReceiptModule) return;
    core::recordStandInCall(till, "maintainKeyInfoRecord", "1");
    PartyFields* window = core::frontModuleView<PartyFields>(till);
    if (window == nullptr) return;
    std::string text;
    const std::string code = window->partyCode().text();
    if (core::findKeyIndexPosition(till, std::string(sale ? "A" : "H") + code) > 0) {
        if (const auto info = core::readRecord<KeyInfoRecord>(till.files.at(core::kKeyInfoSlot),
                                                              till.keyProbe.recordNumber))
            text = platform::trimRight(info->infoText.view());
    }
    window->addressBlock().setText(text);
}

// No customer's term is read yet: the invoice questions start from an empty term.
void showPaymentTerm(core::Till& till) {
    core::recordStandInCall(till, "maintainKeyInfoRecord", "3");
    if (PaymentTermView* questions = core::loaded(core::existingView<PaymentTermView>(till)))
        questions->showStoredPaymentTerm("");
}

}  // namespace

void maintainKeyInfoRecord(core::Till& till, KeyInfoOperation operation) {
    switch (operation) {
        case KeyInfoOperation::appendEmptyRecord:
            // For the key about to be created: the next number of DALMO.005. The key register
            // does this itself when it creates a key, the lock held.
            core::writeBlankKeyInfoRecord(
                till, core::recordCount(till.files.at(core::kKeySlot), core::KeyRecord::kSize) + 1);
            return;
        case KeyInfoOperation::loadIntoForm:
            loadAddressBlock(till);
            return;
        case KeyInfoOperation::showPaymentTerm:
            showPaymentTerm(till);
            return;
        case KeyInfoOperation::saveFromForm:
        case KeyInfoOperation::storePaymentTerm:
            // The party windows these move records to and from are not part of this build yet.
            throw std::logic_error("key info operation " +
                                   std::to_string(static_cast<int>(operation)) +
                                   " needs the party windows");
    }
    // Any other value does nothing.
}

}  // namespace customers
