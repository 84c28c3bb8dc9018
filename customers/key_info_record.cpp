#include "customers/key_info_record.h"

#include <stdexcept>
#include <string>

#include "core/file_table.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"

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
        case KeyInfoOperation::loadIntoForm:
        case KeyInfoOperation::showPaymentTerm:
        case KeyInfoOperation::storePaymentTerm:
            // The party windows these move records to and from are not part of this build yet.
            throw std::logic_error("key info operation " +
                                   std::to_string(static_cast<int>(operation)) +
                                   " needs the party windows");
    }
    // Any other value does nothing.
}

}  // namespace customers
