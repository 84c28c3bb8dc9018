#include "customers/key_info_record.h"

#include "core/file_table.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/party_load.h"
#include "customers/party_save.h"
#include "customers/payment_terms.h"

namespace customers {

void maintainKeyInfoRecord(core::Till& till, KeyInfoOperation operation) {
    switch (operation) {
        case KeyInfoOperation::appendEmptyRecord:
            // For the key about to be created: the next number of DALMO.005. The key register
            // does this itself when it creates a key, the lock held.
            core::writeBlankKeyInfoRecord(
                till, core::recordCount(till.files.at(core::kKeySlot), core::KeyRecord::kSize) + 1);
            return;
        case KeyInfoOperation::saveFromForm:
            saveParty(till);
            return;
        case KeyInfoOperation::loadIntoForm:
            loadParty(till);
            return;
        case KeyInfoOperation::showPaymentTerm:
            showPaymentTerm(till);
            return;
        case KeyInfoOperation::storePaymentTerm:
            storePaymentTerm(till);
            return;
    }
    // Any other value does nothing.
}

}  // namespace customers
