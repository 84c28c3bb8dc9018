#include "customers/key_info_record.h"

#include <stdexcept>
#include <string>

#include "core/file_table.h"
#include "core/key_register.h"
#include "core/named_window.h"
#include "core/record_files.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace customers {
namespace {

// Until the party windows are built, the load shows only the address block of the party named in
// the window in front, which is what browsing a customer or supplier list needs to see.
void loadAddressBlock(core::Till& till) {
    const bool sale = till.currentModule == '0';
    if (!sale && till.currentModule != '2') return;
    const char* form = sale ? "cfmyy" : "cfost";
    const char* nameField = sale ? "akoodi0" : "akoodi2";
    const char* blockField = sale ? "asrek" : "torek";
    core::recordStandInCall(till, "maintainKeyInfoRecord", "1");
    const ui::Form* window = till.app == nullptr ? nullptr : till.app->findForm(form);
    if (window == nullptr) return;
    auto* name = dynamic_cast<const ui::TextBox*>(window->findControl(nameField, -1));
    auto* block = dynamic_cast<ui::TextBox*>(window->findControl(blockField, 0));
    if (name == nullptr || block == nullptr) return;
    std::string text;
    if (core::findKeyIndexPosition(till, std::string(sale ? "A" : "H") + name->text()) > 0) {
        if (const auto info = core::readRecord<KeyInfoRecord>(till.files.at(core::kKeyInfoSlot),
                                                              till.keyProbe.recordNumber))
            text = platform::trimRight(info->infoText.view());
    }
    block->setText(text);
}

// No customer's term is read yet: the invoice questions start from an empty term.
void showPaymentTerm(core::Till& till) {
    core::recordStandInCall(till, "maintainKeyInfoRecord", "3");
    if (const auto questions = core::namedWindow(till, "cdkys")) questions->form().setTag("");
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
