/*
 * Finds the customer of an invoice by record number: the key record is read first, then the
 * information record of the same number. A missing key record and a read failure both end in one
 * box and an empty result, so a caller only has to check whether it got a customer. A missing
 * information record is no error and gives an empty one.
 */
#include "invoicing/invoice_customer.h"

#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace invoicing {

namespace {

using platform::literals::operator""_w;

void tellUnknownInvoiceCustomer(core::Till& till, const std::string& file, int32_t number) {
    till.boxes.show("Laskun asiakasta ei voitu lukea: tiedostossa "_w + file +
                        " ei ole tietuetta "_w + std::to_string(number) +
                        ". Asiakirjaa ei tehty."_w,
                    ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

}  // namespace

// Positions count from 1, so 2 skips the type letter: "AVIRTANEN OY" gives "VIRTANEN OY".
std::string invoiceCustomerCode(const core::KeyRecord& key) {
    return platform::trimRight(platform::mid(key.key.view(), 2, 25));
}

std::optional<InvoiceCustomer> readInvoiceCustomer(core::Till& till, int32_t keyRecordNumber) {
    const std::string keyFile = till.dataFolder + core::coreFileName(till, core::kKeySlot);
    try {
        const auto key =
            core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), keyRecordNumber);
        if (!key) {
            tellUnknownInvoiceCustomer(till, keyFile, keyRecordNumber);
            return std::nullopt;
        }
        const auto info = core::readRecord<customers::KeyInfoRecord>(
            till.files.at(core::kKeyInfoSlot), keyRecordNumber);
        return InvoiceCustomer{keyRecordNumber, *key, info.value_or(customers::KeyInfoRecord{})};
    } catch (const platform::FileError& error) {
        // The failure names the file it happened in, which may be the information file; the key
        // file is named only when the failure carries no path.
        tellUnknownInvoiceCustomer(
            till, error.failure().path.empty() ? keyFile : error.failure().path, keyRecordNumber);
        return std::nullopt;
    }
}

}  // namespace invoicing
