#include "core/data_upgrade.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/card_service.h"
#include "core/data_upgrade_steps.h"
#include "core/item_record_length.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/settings_records.h"
#include "core/stored_version_check.h"
#include "core/till.h"
#include "platform/file.h"

namespace core {

namespace {

struct UpgradeRun {
    Till& till;
    // The version the data set had before this upgrade, which the card terms update goes by.
    float startVersion;
};

// The shipped card tables copied over the data set's and the card terms brought in line.
bool renewCardTables(UpgradeRun& run) {
    if (!copyShippedCardTables(run.till)) return false;
    cardService(run.till).updateCardTerms(run.till, run.startVersion);
    return true;
}

void changeInvoiceSettings(Till& till, void (*change)(InvoiceSettingsRecord&)) {
    platform::File& system = till.files.at(kSystemSlot);
    InvoiceSettingsRecord record =
        readRecord<InvoiceSettingsRecord>(system, 5).value_or(till.invoiceSettings);
    change(record);
    writeRecord(system, 5, record);
    till.invoiceSettings = record;
}

struct UpgradeStep {
    float threshold;
    // False: the step could not be done, and the upgrade stops before it.
    bool (*run)(UpgradeRun& run);
};

// Oldest first. A step that only sets fields of record 1 leaves the writing to the upgrade, which
// writes it after every step.
constexpr UpgradeStep kUpgradeSteps[] = {
    {4.059f,
     [](UpgradeRun& r) {
         r.till.controlRecord.documentSeriesBT = 0;
         return true;
     }},
    {4.081f,
     [](UpgradeRun& r) {
         convertItemRecordLength(r.till);
         return true;
     }},
    {4.262f,
     [](UpgradeRun& r) {
         // The data counted in marks, with the euro as the second currency.
         ControlRecord& c = r.till.controlRecord;
         c.oldCurrencyRate = kMarksPerEuro;
         c.reserved86 = 0;
         c.currencyName = "  mk";
         c.oldCurrencyName = "euro";
         return true;
     }},
    {4.4f, renewCardTables},
    {4.48f,
     [](UpgradeRun& r) {
         r.till.controlRecord.oldCurrencyEndDay = 37315;
         return true;
     }},
    {4.5f, renewCardTables},
    {4.61f,
     [](UpgradeRun& r) {
         changeInvoiceSettings(r.till, [](InvoiceSettingsRecord& s) { s.reserved3 = ""; });
         return true;
     }},
    {4.66f,
     [](UpgradeRun& r) {
         r.till.controlRecord.documentSeriesBX = 0;
         return true;
     }},
    {4.7f,
     [](UpgradeRun& r) {
         recountPartyNumbers(r.till);
         return true;
     }},
    {4.92f,
     [](UpgradeRun& r) {
         if (r.till.controlRecord.oldCurrencyRate < 1) convertMarkMovements(r.till);
         return true;
     }},
    {5.001f,
     [](UpgradeRun& r) {
         r.till.controlRecord.oldCurrencyEndDay = 0;
         return true;
     }},
    {5.047f,
     [](UpgradeRun& r) {
         r.till.controlRecord.lastProductNumber = {};
         return true;
     }},
    {5.049f,
     [](UpgradeRun& r) {
         changeInvoiceSettings(r.till, [](InvoiceSettingsRecord& s) { s.overdueInterest = 0; });
         return true;
     }},
    {5.099f,
     [](UpgradeRun& r) {
         r.till.controlRecord.currencyName = "euro";
         return true;
     }},
    {5.199f, renewCardTables},
    {5.241f,
     [](UpgradeRun& r) {
         if (!platform::listFolder(r.till.dataFolder, "*.0a*").empty()) {
             renameDocumentFiles(r.till);
         }
         return true;
     }},
};

void storeVersion(Till& till, float version) {
    till.controlRecord.dataVersion = version;
    storeControlRecord(till);
}

}  // namespace

bool upgradeData(Till& till) {
    if (till.writeModeDepth < 1) throw std::logic_error("upgradeData needs the write-mode bracket");
    if (!storedVersionBelievable(till)) return false;
    UpgradeRun run{till, till.controlRecord.dataVersion};
    if (run.startVersion >= kCurrentDataVersion) return true;
    for (const UpgradeStep& step : kUpgradeSteps) {
        if (!(step.threshold > till.controlRecord.dataVersion)) continue;
        if (!step.run(run)) return false;
        storeVersion(till, step.threshold);
    }
    storeVersion(till, kCurrentDataVersion);
    return true;
}

}  // namespace core
