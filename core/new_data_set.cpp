#include "core/new_data_set.h"

#include <array>
#include <stdexcept>
#include <string>

#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

namespace {

constexpr int32_t kFirstRecord = 1;
constexpr const char* kMainUserCode = "SYS";
constexpr const char* kFirstStore = "01";
constexpr const char* kFirstTill = "01";

StoreRecord defaultStoreRecord() {
    StoreRecord store;
    store.storeId = kFirstStore;
    store.tillId = kFirstTill;
    return store;
}

ReceiptSettingsRecord defaultReceiptSettings() {
    ReceiptSettingsRecord receipt;
    receipt.printTillEvents = 1;
    receipt.printPurchaseEntries = 1;
    receipt.printInventoryEvents = 1;
    receipt.printUserLogSlips = 1;
    receipt.customerDataOnReceipt = 1;
    // The line "@" becomes the seller's name when the text is printed.
    receipt.receiptTextLines = "KIVA KUN KÄVIT\r\nTERVETULOA UUDELLEEN\r\n\r\nSINUA PALVELI\r\n@"_w;
    return receipt;
}

BankSettingsRecord defaultBankSettings() {
    BankSettingsRecord bank;
    bank.blacklistSequence = "000";
    return bank;
}

InvoiceSettingsRecord defaultInvoiceSettings(double now) {
    InvoiceSettingsRecord invoice;
    invoice.savedTime = now;
    return invoice;
}

users::PersonRecord mainUser(double now) {
    auto person = platform::zeroFilledRecord<users::PersonRecord>();
    person.personKey = users::personKeyOf(kMainUserCode);
    person.personName = "PÄÄKÄYTTÄJÄ"_w;
    // Blank until the first login sets it.
    person.scrambledPassword = "";
    person.rights.flags.fill(1);
    person.replacedAt = now;
    person.validFrom = now;
    person.lastTouchedAt = now;
    person.storeId = kFirstStore;
    person.recordedBy = kMainUserCode;
    person.lastLogRecord = kFirstRecord;
    person.previousVersion = 0;
    return person;
}

IndexEntryRecord mainUserIndexEntry(const users::PersonRecord& person) {
    auto entry = platform::zeroFilledRecord<IndexEntryRecord>();
    entry.key = person.personKey;
    entry.recordNumber = kFirstRecord;
    return entry;
}

LogRecord dataSetCreatedRecord(const users::PersonRecord& person, double now) {
    auto record = platform::zeroFilledRecord<LogRecord>();
    record.setType(LogRecordType::DataSetCreated);
    record.voucherNumber = "000000";
    record.lineNumber = "000";
    record.eventTime = now;
    record.storeId = kFirstStore;
    record.tillId = kFirstTill;
    record.userCode = kMainUserCode;
    record.itemCode = person.personKey;
    return record;
}

struct ShippedTable {
    const char* source;  // in the program folder
    const char* target;  // in the data folder
    const char* holds;   // what the user is told is missing
};

constexpr std::array kShippedTables = {
    ShippedTable{"dalmo.vro", "DALMO.012", "maksukorttien estolista"},
    ShippedTable{"dalmo.ltu", "DALMO.008", "pankki- ja liittymätunnukset"_utf8},
    ShippedTable{"dalmo.kty", "DALMO.009", "maksukorttien tunnistetaulukko"},
};

void reportMissingTable(Till& till, const ShippedTable& table) {
    till.boxes.show(
        "Ohjelmakansiosta puuttuu tiedosto "_w + table.source + " ("_w + platform::w(table.holds) +
            ").\nTietokanta luodaan ilman sitä. Kopioi tiedosto tietokansioon nimellä "_w +
            table.target + ".",
        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

// Copies a shipped table over its data-set file. Only a missing source is told and skipped: the
// card functions report the missing file when they need it, and nothing else of the data set
// depends on it.
void copyShippedTable(Till& till, const ShippedTable& table) {
    std::string bytes;
    try {
        bytes = platform::File::openSharedRead(till.programFolder + table.source).readAll();
    } catch (const platform::FileError& error) {
        if (error.failure().kind != platform::OpenFailure::Kind::Missing) throw;
        reportMissingTable(till, table);
        return;
    }
    auto target = openWithBracket(till, till.dataFolder + table.target);
    target.truncate(0);
    target.writeAt(0, bytes);
}

}  // namespace

void createDefaultDatabase(Till& till) {
    if (till.writeModeDepth < 1) {
        throw std::logic_error("createDefaultDatabase needs the write-mode bracket");
    }
    const double now = till.clock.now();

    const users::PersonRecord person = mainUser(now);
    writeRecord(till.files.at(kItemSlot), kFirstRecord, person);
    writeRecord(till.files.at(kItemIndexSlot), kFirstRecord, mainUserIndexEntry(person));
    writeRecord(till.files.at(kJournalSlot), kFirstRecord, dataSetCreatedRecord(person, now));
    for (const auto& table : kShippedTables) copyShippedTable(till, table);

    // The whole data set is made in the caller's bracket: a creation cut short leaves nothing of
    // it, and the next login makes the data set again.
    till.controlRecord = newControlRecord(now);
    till.storeRecord = defaultStoreRecord();
    till.receiptSettings = defaultReceiptSettings();
    till.bankSettings = defaultBankSettings();
    till.invoiceSettings = defaultInvoiceSettings(now);
    platform::File& system = till.files.at(kSystemSlot);
    writeRecord(system, 1, till.controlRecord);
    writeRecord(system, 2, till.storeRecord);
    writeRecord(system, 3, till.receiptSettings);
    writeRecord(system, 4, till.bankSettings);
    writeRecord(system, 5, till.invoiceSettings);
}

}  // namespace core
