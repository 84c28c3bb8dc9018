#pragma once
// Writing the shop settings, records 2 to 5 of DALMO.000, with their change history DALMO.016.
//
// Records 2 and 3 (shop and till identity, receipt settings) belong to the till, records 4 and 5
// (bank and invoicing details) to the shop: a till working on another till's data keeps its own
// identity in its work folder's DALMO.000 and shares the rest, unless its till id is no number
// above 0, when it keeps all four to itself.

#include <functional>
#include <string>
#include <string_view>

#include "core/settings_records.h"

namespace core {
struct Till;
}  // namespace core

namespace admin {

// Records 2 to 5 as one save writes them.
struct SettingsRecords {
    core::StoreRecord store;
    core::ReceiptSettingsRecord receipt;
    core::BankSettingsRecord bank;
    core::InvoiceSettingsRecord invoice;
};

// Which DALMO.000 holds a pair of the records: the data folder's or the till's own.
enum class SettingsFile { Shared, Own };
struct SettingsSplit {
    SettingsFile storeAndReceipt;
    SettingsFile bankAndInvoice;
    bool operator==(const SettingsSplit&) const = default;
};

// Folders that differ only in letter case are one folder.
SettingsSplit settingsSplit(std::string_view dataFolder, std::string_view workFolder,
                            std::string_view tillId);

// Stores the settings as a part of the open write bracket (outside one, throws std::logic_error
// before anything is written): takes in the shared record 1 and, where they are shared, the other
// tills' latest records 4 and 5 (and the blacklist load of record 4 in any case, which only the
// card blacklist writes); lets `applyPage` copy the page's values into them; stamps the settings
// change in record 1, so that the other tills reload; writes each record where the split says;
// and appends record 1 and records 2 to 5 to DALMO.016 of the work folder after its last whole
// record. The till's memory copies become the saved records, and this till counts itself as
// having loaded them, once the bracket commits; a bracket taken back leaves them as they were.
void storeSettingsRecords(core::Till& till, const std::function<void(SettingsRecords&)>& applyPage);

}  // namespace admin
