/*
 * Carries out the larger steps of the data upgrade: recounting party numbers, turning old mark
 * amounts into euros, renaming document files and copying the shipped card tables. Each step works
 * on the open till's record files or its data folder. File replacements and deletions go through
 * the write bracket, so the caller must hold it. Only copyShippedCardTables can report that it was
 * not done, which stops the upgrade at that step.
 */
#include "core/data_upgrade_steps.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/key_record.h"
#include "core/log_record.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

namespace {

// 5.94573 as a ratio of whole numbers, so that no amount goes through a double.
constexpr int64_t kMarkRateNumerator = 100000;
constexpr int64_t kMarkRateDenominator = 594573;

// The counter ends one past the highest number seen, whatever the order: 41 and then 7 leave it at
// 42.
void raiseTo(int32_t& counter, const std::string& digits) {
    const long next = platform::leadingNumber(digits) + 1;
    if (next > counter) counter = static_cast<int32_t>(next);
}

// As an example, 594.573 marks become 100 euros.
platform::Currency inEuros(platform::Currency marks) {
    return platform::scaled(marks, kMarkRateNumerator, kMarkRateDenominator);
}

// The first line of a document file; nullopt when it could not be read (the reader named it).
std::optional<std::string> firstLineOf(Till& till, const std::string& path) {
    const auto lines = readTextLines(till, path);
    if (!lines) return std::nullopt;
    // An empty file gives an empty line and not nullopt, so that renameDocuments does not skip it
    // as unreadable.
    return lines->empty() ? std::string() : lines->front();
}

std::string documentNameOf(const std::string& oldName, const std::string& firstLine,
                           const char* extension) {
    const auto number =
        static_cast<long>(std::nearbyint(platform::leadingDecimal(platform::left(firstLine, 6))));
    char hex[32];
    // The zeros in front guarantee four digits for right(): 255 prints as "0000FF" and gives
    // "00FF". With characters 5 to 8 of the old name, "12345678.0AX" then becomes "00FF5678.0BX".
    std::snprintf(hex, sizeof hex, "0000%lX", number);
    return platform::right(hex, 4) + platform::mid(oldName, 5, 4) + extension;
}

void renameDocuments(Till& till, const char* pattern, const char* extension) {
    // Listed once: a file that keeps its name is not taken again.
    for (const std::string& name : platform::listFolder(till.dataFolder, pattern)) {
        const std::string path = till.dataFolder + name;
        const auto firstLine = firstLineOf(till, path);
        if (!firstLine) continue;
        const std::string target = till.dataFolder + documentNameOf(name, *firstLine, extension);
        // A document already at the new name is not written over; the old file then stays under
        // its old name.
        if (platform::fileExists(target)) continue;
        const std::string content = platform::File::openSharedRead(path).readAll();
        // An empty document is copied as an empty file (an empty replacement would delete it).
        if (content.empty()) {
            openWithBracket(till, target);
        } else {
            replaceWithBracket(till, target, content);
        }
        // Deleted only after the content stands under the new name.
        deleteWithBracket(till, path);
    }
}

}  // namespace

void recountPartyNumbers(Till& till) {
    ControlRecord& control = till.controlRecord;
    // Cleared first because raiseTo only ever raises; a number higher than the keys bear out would
    // otherwise remain. With no numbered key of a kind, its counter stays 0.
    control.lastCustomerNumber = 0;
    control.lastSupplierNumber = 0;
    const platform::File& index = till.files.at(kKeyIndexSlot);
    const int32_t count = recordCount(index, KeyRecord::kSize);
    for (int32_t n = 1; n <= count; ++n) {
        const auto key = readRecord<KeyRecord>(index, n);
        if (!key || key->passiveFlag.view() == "1") continue;
        // Characters 2 to 7 of the key hold the number; a key with "%" among them is not counted.
        const std::string digits = platform::mid(key->key.view(), 2, 6);
        if (digits.find('%') != std::string::npos) continue;
        if (key->type() == KeyType::Customer) raiseTo(control.lastCustomerNumber, digits);
        if (key->type() == KeyType::Supplier) raiseTo(control.lastSupplierNumber, digits);
    }
    storeControlRecord(till);
}

void convertMarkMovements(Till& till) {
    const double euroStart = platform::dayNumber(2002, 1, 1);
    platform::File& journal = till.files.at(kJournalSlot);
    const int32_t count = recordCount(journal, LogRecord::kSize);
    for (int32_t n = 1; n <= count; ++n) {
        auto record = readRecord<LogRecord>(journal, n);
        if (!record || platform::upperCase(record->recordType.view()) != "N") continue;
        // Only movements dated before 1 January 2002 are converted. Nothing in a record tells that
        // it has been converted, so a second run over the same journal would divide the amounts
        // again.
        if (record->eventTime >= euroStart) continue;
        record->amount1 = inEuros(record->amount1);
        record->amount5 = inEuros(record->amount5);
        record->amount2 = inEuros(record->amount2);
        record->amount4 = inEuros(record->amount4);
        // Taken from the two converted amounts and not converted itself, so that rounding cannot
        // break the difference between them. It must therefore come after both.
        record->amount3 = record->amount2 - record->amount4;
        writeRecord(journal, n, *record);
    }
}

void renameDocumentFiles(Till& till) {
    renameDocuments(till, "*.0AX", ".0BX");
    renameDocuments(till, "*.0AT", ".0BT");
}

bool copyShippedCardTables(Till& till) {
    struct Copy {
        const char* shipped;
        const char* stored;
    };
    constexpr Copy kCopies[] = {{"dalmo.ltu", "dalmo.008"}, {"dalmo.kty", "dalmo.009"}};
    // Both tables are looked for before either is copied, so that a missing one leaves the stored
    // pair as it was and not half renewed.
    for (const Copy& copy : kCopies) {
        if (platform::fileExists(till.programFolder + copy.shipped)) continue;
        till.boxes.show("Ohjelman mukana tuleva taulukko "_w + till.programFolder + copy.shipped +
                            " puuttuu. Tietojen päivitys jatkuu, kun tiedosto on paikallaan."_w,
                        ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        return false;
    }
    for (const Copy& copy : kCopies) {
        const std::string content =
            platform::File::openSharedRead(till.programFolder + copy.shipped).readAll();
        replaceWithBracket(till, till.dataFolder + copy.stored, content);
    }
    return true;
}

}  // namespace core
