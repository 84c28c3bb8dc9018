#include "core/system_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record_files.h"
#include "core/settings_pages.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {
namespace {

// The widths of the lines as the card table files define them; the terms end in the 11-column
// industry code, which must come back whole from a reload.
constexpr std::size_t kCardTermsWidth = 79;
constexpr std::size_t kBankCodeWidth = 29;
constexpr std::size_t kConnectionTermsWidth = 72;
// Card prefix (10) and usage code (1): one card terms item per pair.
constexpr std::size_t kCardTermsKey = 11;

template <platform::Record T>
void readInto(const platform::File& file, int32_t n, T& copy) {
    if (auto record = readRecord<T>(file, n)) copy = *record;
}

// Record 1 as the shared read set shows it; with the data files closed, from the file itself.
void readControlRecordShared(Till& till) {
    if (till.files.isOpen(kSystemSlot)) {
        readInto(till.files.at(kSystemSlot), 1, till.controlRecord);
        return;
    }
    const std::string path = platform::resolvePath(till.dataFolder + "DALMO.000");
    if (!platform::fileExists(path)) return;
    readInto(platform::File::openSharedRead(path), 1, till.controlRecord);
}

// Whether records 4 and 5 are taken from the data folder: always from the till's own folder, and
// from another one only by a till with a proper number.
bool readsSharedBankAndInvoiceSettings(const Till& till) {
    const bool ownFolder =
        platform::upperCase(till.dataFolder) == platform::upperCase(till.workFolder);
    return ownFolder || platform::leadingNumber(till.storeRecord.tillId.view()) > 0;
}

}  // namespace

void readSystemRecords(Till& till) {
    const platform::File& system = till.files.at(kSystemSlot);
    readInto(system, 1, till.controlRecord);
    readInto(system, 2, till.storeRecord);
    readInto(system, 3, till.receiptSettings);
    readInto(system, 4, till.bankSettings);
    readInto(system, 5, till.invoiceSettings);
}

void refreshSystemRecords(Till& till) {
    readControlRecordShared(till);
    if (till.settingsLoadedTime > 0 &&
        !(till.controlRecord.settingsChangedTime > till.settingsLoadedTime))
        return;
    till.settingsLoadedTime = till.clock.now();

    WriteModeScope bracket(till);
    const platform::File& system = till.files.at(kSystemSlot);
    readInto(system, 1, till.controlRecord);
    if (readsSharedBankAndInvoiceSettings(till)) {
        readInto(system, 4, till.bankSettings);
        readInto(system, 5, till.invoiceSettings);
    }
    fillLookupLists(till);
    reloadSettingsPages(till);
    bracket.commit();
}

void fillLookupLists(Till& till) {
    CardTableLines& cardTerms = till.cardTables.terms;
    CardTableLines& bankCodes = till.cardTables.bankCodes;
    CardTableLines& connectionTerms = till.cardTables.connectionTerms;
    cardTerms.clear();
    bankCodes.clear();
    connectionTerms.clear();

    if (const auto lines = readDataTextLines(till, "DALMO.011")) {
        for (const std::string& line : *lines) {
            if (!line.empty() && platform::isDigit(line[0]))
                cardTerms.add(fittedLine(line, kCardTermsWidth));
        }
    }
    // Of the lines that share a card prefix and usage code, the first in the table's order stays.
    for (std::size_t i = cardTerms.size(); i-- > 1;) {
        if (cardTerms[i].substr(0, kCardTermsKey) == cardTerms[i - 1].substr(0, kCardTermsKey))
            cardTerms.remove(i);
    }
    if (const auto lines = readDataTextLines(till, "DALMO.008")) {
        for (const std::string& line : *lines) {
            if (line.size() >= 3 && line[2] == ':') bankCodes.add(fittedLine(line, kBankCodeWidth));
        }
    }
    if (const auto lines = readDataTextLines(till, "DALMO.010")) {
        for (const std::string& line : *lines) {
            if (line.size() >= 3 && line[2] == ':')
                connectionTerms.add(fittedLine(line, kConnectionTermsWidth));
        }
    }
}

}  // namespace core
