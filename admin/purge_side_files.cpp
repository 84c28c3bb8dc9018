/*
 * Carries the files beside the journal and key files through a purge: documents, key information,
 * key extras, supplier memos, card transactions, campaigns and till markers. The constructor lists
 * the folder and opens what is to be carried, so an unreadable file stops the run before anything
 * is written. The passes then write new contents under work names and note replacements and
 * deletions in shared lists, leaving the files in use as they are. rebuildKeyFiles must run before
 * writeKeyInformation, which writes what it gathered, and switchSteps comes last, as it turns the
 * notes of the passes into one ordered list of steps.
 */
#include "admin/purge_side_files.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <utility>

#include "admin/purge_documents.h"
#include "admin/purge_work_file.h"
#include "cards/card_transaction_record.h"
#include "core/index_entry.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till_marker.h"
#include "customers/key_info_record.h"
#include "goodsin/memo_text_record.h"
#include "invoicing/invoice_document_record.h"
#include "platform/file.h"
#include "platform/file_time.h"
#include "platform/text.h"

namespace admin {

using namespace platform::literals;
using platform::File;
using platform::FileError;

namespace {

constexpr const char* kSideKeyInfo = "DALMO.014";
constexpr const char* kSideKeyInfoWork = "DALMO.TM5";
constexpr const char* kSideKeyExtras = "DALMO.018";
constexpr const char* kSideKeyExtrasWork = "DALMO.TM4";
constexpr const char* kSideMemoIndex = "DALMO.019";
constexpr const char* kSideMemoIndexWork = "DALMO.TMK";
constexpr const char* kSideMemoTexts = "DALMO.020";
constexpr const char* kSideMemoTextsWork = "DALMO.TMM";
constexpr const char* kSideCards = "DALMO.013";
constexpr const char* kSideCardsWork = "DALMO.TMW";
constexpr const char* kSideMarkerWork = "DALMO.TMT";
constexpr const char* kSideFullResetFile = "DALMO.015";
// Bytes of one key's record in the extras file. Records follow each other from the start of the
// file, so key 3 begins at byte 78.
constexpr std::size_t kKeyExtraSize = 39;
constexpr int32_t kOrderDigitsRange = 10000;

// The format must take exactly one int. The text is cut at 31 characters, which the short document
// names stay well under.
std::string sideNumbered(const char* format, int32_t number) {
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<int>(number));
    return text;
}

bool sideFilePresent(const std::string& path) {
    return platform::fileExists(platform::resolvePath(path));
}

// Opens a file the run is going to read, so that one it cannot read stops the run at once.
File openSideFileForReading(const std::string& path) {
    return File::openSharedRead(platform::resolvePath(path));
}

std::string readSideFile(const std::string& path) {
    return openSideFileForReading(path).readAll();
}

// A new work file with these bytes; an old one of the name is cut to nothing first. Made at its
// name as spelt: the run started only with no work name of any case in the folder.
void writeSideWorkFile(const std::string& path, std::string_view bytes) {
    File file = File::open(path, platform::Access::ReadWrite, platform::Share::DenyNone,
                           platform::Create::AsSpelt);
    file.truncate(0);
    // Empty bytes still leave a work file of length 0, so it can take its place in a replacement
    // like the others.
    if (!bytes.empty()) file.writeAt(0, bytes);
}

// The documents of the folder matching a pattern, by upper-cased name, each with its work name.
std::map<std::string, PurgeDocument> listSideDocuments(const std::string& folder,
                                                       const char* pattern) {
    std::map<std::string, PurgeDocument> documents;
    for (const std::string& name : platform::listFolder(folder, pattern)) {
        PurgeDocument document;
        document.name = name;
        document.workName = name;
        // The third character from the end is the first of the extension: "K000012.0KL" gets the
        // work name "K000012.1KL". This holds only for patterns with a three-character extension.
        document.workName[name.size() - 3] = '1';
        document.size = platform::fileLength(folder + name);
        // The key is upper-cased because the lookups by key number build upper-case names. Where
        // two names differ only in case, the first one listed is kept.
        documents.emplace(platform::upperCase(name), std::move(document));
    }
    return documents;
}

// The group of a key information record: its last field.
int32_t keyInfoGroup(std::string_view record) {
    // The record must be whole, so callers put a fresh one in place of an empty view before they
    // come here.
    return platform::decodeRecord<customers::KeyInfoRecord>(std::span(record.data(), record.size()))
        .groupRecordNumber;
}

std::string withKeyInfoGroup(std::string record, int32_t group) {
    auto info = platform::decodeRecord<customers::KeyInfoRecord>(
        std::span<const char>(record.data(), record.size()));
    info.groupRecordNumber = group;
    const auto bytes = platform::encodeRecord(info);
    return {bytes.begin(), bytes.end()};
}

std::string freshKeyInfo() {
    const auto bytes = platform::encodeRecord(customers::KeyInfoRecord{});
    return {bytes.begin(), bytes.end()};
}

// Record `number` (from 1) of a file's bytes; "" when the file does not hold it whole.
std::string_view sideRecord(std::string_view bytes, int32_t number, std::size_t size) {
    if (number < 1) return {};
    const auto at = static_cast<std::size_t>(number - 1) * size;
    // With size 39, record 3 needs bytes 78 to 116, so a file of 116 bytes does not hold it. The
    // view returned points into the caller's bytes and must not outlive them.
    if (at + size > bytes.size()) return {};
    return bytes.substr(at, size);
}

// The customer's code of an invoice file, without its type letter: its record 13.
std::string invoiceFileCustomer(const std::string& path) {
    const File file = openSideFileForReading(path);
    std::string record(invoicing::kDocumentRecordSize, ' ');
    const std::size_t read = file.readAt((invoicing::document_record::kCustomerCode - 1) *
                                             static_cast<int64_t>(invoicing::kDocumentRecordSize),
                                         record);
    // A file that ends early gives fewer bytes than asked for, down to none, and the code is then
    // what was read, possibly "".
    record.resize(read);
    return platform::trimRight(record);
}

// The supplier memos carried over: each code's memo once, at its new record, and the entries
// of the new index.
struct CarriedMemos {
    std::vector<core::IndexEntryRecord> entries;
    std::map<std::string, int32_t> stored;  // code -> its new record
    std::string newTexts;

    // A code stored twice keeps one memo, the later text, as a store over it would.
    void carry(const core::IndexEntryRecord& entry, const goodsin::MemoTextRecord& memo) {
        const auto encoded = platform::encodeRecord(memo);
        // The number is worked out before the insertion, so the first code gets 1. Codes X, Y, X
        // get 1, 2 and 1: a repeat leaves the stored number as it was and added is false.
        const auto [at, added] =
            stored.try_emplace(entry.key.str(), static_cast<int32_t>(stored.size()) + 1);
        const auto offset =
            static_cast<std::size_t>(at->second - 1) * goodsin::MemoTextRecord::kSize;
        // Texts are appended in the order the numbers are given out, so record n starts at (n - 1)
        // * kSize. A repeat can therefore be written over in place, and the index entry already
        // made for it stays right.
        if (added) {
            newTexts.append(encoded.begin(), encoded.end());
            core::IndexEntryRecord kept;
            kept.key = entry.key;
            kept.recordNumber = at->second;
            entries.push_back(kept);
        } else {
            newTexts.replace(offset, encoded.size(), encoded.data(), encoded.size());
        }
    }
};

}  // namespace

PurgeSideFiles::PurgeSideFiles(std::string folder, const PurgeOptions& options, int32_t limitDay)
    : folder_(std::move(folder)), options_(options), limitDay_(limitDay) {
    collectiveLines_ = listSideDocuments(folder_, "*.0KL");
    orderBooks_ = listSideDocuments(folder_, "*.0TT");
    orders_ = listSideDocuments(folder_, "*.0BT");
    offers_ = listSideDocuments(folder_, "*.0BX");
    campaigns_ = listSideDocuments(folder_, "*.0ET");
    for (auto* documents : {&collectiveLines_, &orderBooks_, &campaigns_}) {
        for (const auto& [upper, document] : *documents) {
            // Opened and closed again at once, only to prove that the file can be read; its
            // contents are read later, when the document is rewritten.
            openSideFileForReading(path(document.name));
            bytesToBuild_ += document.size;
        }
    }
    for (auto* documents : {&orders_, &offers_}) {
        for (auto& [upper, document] : *documents) {
            // The orders and offers are read already here because their owner and document number
            // stand inside them, and carryOrders needs both to match and name them.
            const PurgeOrderHead head = purgeOrderHead(readSideFile(path(document.name)));
            document.owner = head.customer;
            document.documentNumber = head.documentNumber;
            bytesToBuild_ += document.size;
        }
    }
    for (const char* pattern : {"*.LKU", "*.LKX", "*.LKY"}) {
        for (const std::string& name : platform::listFolder(folder_, pattern))
            invoiceFiles_.push_back(name);
    }
    // When the accounts are zeroed, the invoice files go whatever their customer, so there is no
    // need to read them.
    if (!options_.zeroAccounts) {
        for (const std::string& name : invoiceFiles_) {
            if (!platform::upperCase(name).ends_with(".LKU")) continue;
            const auto written = platform::fileModified(path(name));
            // A file without a known time, or written no later than the limit, gets no entry in
            // invoiceCustomers_. cutInvoiceFiles takes the lack of an entry as the sign to delete
            // it.
            if (!written || *written <= limitDay_) continue;
            invoiceCustomers_[name] = invoiceFileCustomer(path(name));
        }
    }
    markers_ = platform::listFolder(folder_, "DALMO.??@");
    for (const char* name :
         {kSideKeyInfo, kSideKeyExtras, kSideMemoIndex, kSideMemoTexts, kSideCards}) {
        if (!sideFilePresent(path(name))) continue;
        bytesToBuild_ += openSideFileForReading(path(name)).size();
    }
    hasKeyExtras_ = sideFilePresent(path(kSideKeyExtras));
    hasMemos_ = sideFilePresent(path(kSideMemoIndex));
    hasCards_ = sideFilePresent(path(kSideCards));
}

// Depends only on what the constructor listed, so it can be asked for before any pass has run. It
// includes work names that the chosen options may leave unwritten.
std::vector<std::string> PurgeSideFiles::workNames() const {
    std::vector<std::string> names = {kSideKeyInfoWork,   kSideKeyExtrasWork, kSideMemoIndexWork,
                                      kSideMemoTextsWork, kSideCardsWork,     kSideMarkerWork};
    for (const auto* documents :
         {&collectiveLines_, &orderBooks_, &orders_, &offers_, &campaigns_}) {
        for (const auto& [upper, document] : *documents) names.push_back(document.workName);
    }
    return names;
}

void PurgeSideFiles::replaceWith(const std::string& name, const std::string& workName) {
    replacements_.push_back(core::PurgeSwitchStep::replace(name, workName));
    // The set has two uses: freeOrderName does not give a name out twice, and switchSteps does not
    // delete a name that a replacement fills.
    newNames_.insert(platform::upperCase(name));
}

// What the key pass reads once and carries from key to key.
struct PurgeSideFiles::KeyPass {
    bool fullReset = false;
    // Several orders can share one prefix, hence the multimap. The pointers lead into the maps of
    // the object, whose entries stay in place as long as none is erased.
    std::multimap<std::string, PurgeDocument*> ordersByPrefix;
    std::multimap<std::string, PurgeDocument*> offersByPrefix;
    std::string oldInfo;
    std::string oldExtras;
    std::string newExtras;
    std::string fresh;
};

void PurgeSideFiles::rebuildKeyFiles(PurgeKeys& keys, const std::function<void()>& advance) {
    // Under "Myyntitilisaldot" the collective-invoice lines and invoice files go, with
    // "Varastosaldot" too the orders, offers and order books: none of them is carried.
    if (options_.zeroAccounts) {
        deletions_.insert(deletions_.end(), invoiceFiles_.begin(), invoiceFiles_.end());
        // Emptied so that cutInvoiceFiles, run later, finds nothing more to judge.
        invoiceFiles_.clear();
    }
    KeyPass pass = startKeyPass();
    for (int32_t number = 1; number <= keys.oldCount(); ++number) {
        // Called for the keys that went as well, so the steps of this pass add up to oldCount.
        advance();
        const core::KeyRecord& key = keys.oldKey(number);
        const auto found = keys.find(key.key.view());
        // A key missing from the new set went. Its documents are not carried, and switchSteps then
        // deletes them under their old names.
        if (!found) continue;
        const int32_t newNumber = *found;
        // The extra is looked up by the key's place in the old file, the documents by the number
        // stored in the key record itself.
        carryKeyExtra(pass, number, newNumber);
        carryDocuments(pass, key.recordNumber, newNumber);
        carryKeyInformation(keys, pass, key, number, newNumber);
    }
    if (hasKeyExtras_) {
        // Written only after the loop, since a later key may still fill a place further forward.
        writeSideWorkFile(path(kSideKeyExtrasWork), pass.newExtras);
        replaceWith(kSideKeyExtras, kSideKeyExtrasWork);
    }
}

PurgeSideFiles::KeyPass PurgeSideFiles::startKeyPass() {
    KeyPass pass;
    pass.fullReset = options_.zeroAccounts && options_.zeroStock;
    if (!pass.fullReset) {
        for (auto& [upper, document] : orders_)
            pass.ordersByPrefix.emplace(upper.substr(0, 4), &document);
        for (auto& [upper, document] : offers_)
            pass.offersByPrefix.emplace(upper.substr(0, 4), &document);
    }
    // Without the old file the string stays empty, and the keys then get fresh records.
    pass.oldInfo =
        sideFilePresent(path(kSideKeyInfo)) ? readSideFile(path(kSideKeyInfo)) : std::string();
    pass.oldExtras = hasKeyExtras_ ? readSideFile(path(kSideKeyExtras)) : std::string();
    pass.fresh = freshKeyInfo();
    return pass;
}

void PurgeSideFiles::carryKeyExtra(KeyPass& pass, int32_t number, int32_t newNumber) {
    const std::string_view extra = sideRecord(pass.oldExtras, number, kKeyExtraSize);
    if (extra.empty()) return;
    const std::size_t at = static_cast<std::size_t>(newNumber - 1) * kKeyExtraSize;
    // The gap is filled with spaces, so keys without an extra read as blank. If new number 3 comes
    // first, the text grows to 117 bytes, the first 78 of them blank.
    if (pass.newExtras.size() < at + kKeyExtraSize) pass.newExtras.resize(at + kKeyExtraSize, ' ');
    pass.newExtras.replace(at, kKeyExtraSize, extra);
}

void PurgeSideFiles::carryDocuments(KeyPass& pass, int32_t oldNumber, int32_t newNumber) {
    const std::string lines = sideNumbered("K%06d.0KL", oldNumber);
    const auto collective = collectiveLines_.find(lines);
    if (!options_.zeroAccounts && collective != collectiveLines_.end()) {
        writeSideWorkFile(
            path(collective->second.workName),
            renumberedCollectiveLines(readSideFile(path(collective->second.name)), newNumber));
        // The work file is named after the old number and the target after the new. When key 42
        // becomes 17, K000042.1KL takes the place of K000017.0KL, whose own lines, if key 17
        // stays, have their own work file.
        replaceWith(sideNumbered("K%06d.0KL", newNumber), collective->second.workName);
    }
    if (pass.fullReset) return;
    const std::string book = sideNumbered("%08d.0TT", oldNumber);
    if (const auto document = orderBooks_.find(book); document != orderBooks_.end()) {
        // Copied byte for byte: for an order book only the name changes with the key's number.
        writeSideWorkFile(path(document->second.workName),
                          readSideFile(path(document->second.name)));
        replaceWith(sideNumbered("%08d.0TT", newNumber), document->second.workName);
    }
    carryOrders(pass.ordersByPrefix, oldNumber, newNumber, ".0BT");
    carryOrders(pass.offersByPrefix, oldNumber, newNumber, ".0BX");
}

void PurgeSideFiles::carryKeyInformation(PurgeKeys& keys, const KeyPass& pass,
                                         const core::KeyRecord& key, int32_t number,
                                         int32_t newNumber) {
    constexpr std::size_t kInfoSize = customers::KeyInfoRecord::kSize;
    const int32_t oldNumber = key.recordNumber;
    // The group of the old record p, past the old key file none; a customer or supplier
    // group follows its key to its new number, any other is the empty key "**".
    int32_t group = keyInfoGroup(sideRecord(pass.oldInfo, oldNumber, kInfoSize).empty()
                                     ? std::string_view(pass.fresh)
                                     : sideRecord(pass.oldInfo, oldNumber, kInfoSize));
    // A group outside the old key file counts as none, which also keeps the oldKey call below
    // within range.
    if (group > keys.oldCount() || group < 0) group = 0;
    const std::string groupKey =
        group > 0 ? keys.oldKey(group).key.trimmed() : std::string(1, key.key.view()[0]) + "*";
    int32_t newGroup = 1;
    // Without a group, the key's own type letter decides: a key starting with C looks up the
    // header "C*", while one starting with A gets "A*", fails this test and keeps record 1.
    if (groupKey[0] == 'C' || groupKey[0] == 'G')
        newGroup = group > 0 ? keys.translate(group, "**") : keys.header(groupKey);
    const std::string_view own = sideRecord(pass.oldInfo, number, kInfoSize);
    // New numbers need not come in rising order, so the list grows as needed. Places not filled
    // stay empty strings, which writeKeyInformation replaces with fresh records.
    if (newKeyInfo_.size() < static_cast<std::size_t>(newNumber))
        newKeyInfo_.resize(static_cast<std::size_t>(newNumber));
    newKeyInfo_[static_cast<std::size_t>(newNumber - 1)] =
        withKeyInfoGroup(std::string(own.empty() ? std::string_view(pass.fresh) : own), newGroup);
}

// Orders (offers) whose names begin with the old number's hexadecimal form are the key's only
// when their first line names that number: keys 5 and 65541 share the form "0005".
void PurgeSideFiles::carryOrders(std::multimap<std::string, PurgeDocument*>& byPrefix,
                                 int32_t oldNumber, int32_t newNumber, const char* extension) {
    const auto [first, last] = byPrefix.equal_range(purgeHexPrefix(oldNumber));
    for (auto at = first; at != last; ++at) {
        PurgeDocument& document = *at->second;
        // A document whose head gave no customer goes to the first key with its prefix to get
        // here. The handled mark then keeps a later key with the same prefix from carrying it
        // again.
        if (document.handled || (document.owner && *document.owner != oldNumber)) continue;
        document.handled = true;
        writeSideWorkFile(path(document.workName),
                          renumberedOrder(readSideFile(path(document.name)), newNumber));
        replaceWith(freeOrderName(newNumber, document.documentNumber, extension),
                    document.workName);
    }
}

// The new name, or when a document of the run has it already the next free four digits, which
// the purge table names.
std::string PurgeSideFiles::freeOrderName(int32_t newNumber, int32_t digits,
                                          const char* extension) {
    const std::string wanted = purgeOrderName(newNumber, digits, extension);
    // Only names given out in this run count. An order in the folder under the wanted name is no
    // hindrance, because its contents are either in a work file of their own or due to go.
    if (!newNames_.contains(platform::upperCase(wanted))) return wanted;
    for (int32_t step = 1; step < kOrderDigitsRange; ++step) {
        // If the wanted digits are 12 and both 12 and 13 are given out, step 2 tries 14, and the
        // change is noted in clashes_.
        const std::string name = purgeOrderName(newNumber, digits + step, extension);
        if (newNames_.contains(platform::upperCase(name))) continue;
        clashes_.push_back(" VARATTU " + wanted + " > " + name);
        return name;
    }
    throw FileError("Asiakkaan tilauksille ei ole vapaata nimeä "_w + wanted,
                    platform::OpenFailure{platform::OpenFailure::Kind::Other, 0, wanted});
}

void PurgeSideFiles::writeKeyInformation(const PurgeKeys& keys) {
    const std::string fresh = freshKeyInfo();
    std::string bytes;
    bytes.reserve(keys.records().size() * fresh.size());
    // One record for each new key, in key order, since readers find a record by the key's number.
    // The count is taken from keys at this moment, so no key may be added afterwards or the file
    // would end too early.
    for (std::size_t n = 0; n < keys.records().size(); ++n)
        bytes += n < newKeyInfo_.size() && !newKeyInfo_[n].empty() ? newKeyInfo_[n] : fresh;
    writeSideWorkFile(path(kSideKeyInfoWork), bytes);
    replaceWith(kSideKeyInfo, kSideKeyInfoWork);
}

void PurgeSideFiles::rewriteCampaigns(const PurgeKeys& keys, const std::function<void()>& advance) {
    const PurgeKeyLookup newNumberOf = [&keys](int32_t old) { return keys.findOld(old); };
    for (const auto& [upper, document] : campaigns_) {
        advance();
        writeSideWorkFile(path(document.workName),
                          renumberedCampaign(readSideFile(path(document.name)), newNumberOf));
        // A campaign keeps its own name, and no option is looked at here: each one listed is
        // rewritten.
        replaceWith(document.name, document.workName);
    }
}

void PurgeSideFiles::cutInvoiceFiles(const PurgeKeys& keys, const std::function<void()>& advance) {
    for (const std::string& name : invoiceFiles_) {
        if (!platform::upperCase(name).ends_with(".LKU")) continue;
        advance();
        const auto customer = invoiceCustomers_.find(name);
        // A file stays only if it was written after the limit and its customer's key survives. The
        // code was stored without its type letter, so "A" is put back for the lookup.
        if (customer == invoiceCustomers_.end() || !keys.find("A" + customer->second))
            deletions_.push_back(name);
    }
}

void PurgeSideFiles::rebuildSupplierMemos(PurgeKeys& keys) {
    if (!hasMemos_) return;
    const File index = openSideFileForReading(path(kSideMemoIndex));
    const std::string texts =
        sideFilePresent(path(kSideMemoTexts)) ? readSideFile(path(kSideMemoTexts)) : std::string();
    CarriedMemos memos;
    core::RecordReader<core::IndexEntryRecord> reader(
        index, 1, core::recordCount(index, core::IndexEntryRecord::kSize));
    core::IndexEntryRecord entry;
    int32_t number = 0;
    while (reader.next(entry, number)) {
        // The index holds codes without the type letter. A memo whose supplier went is left out of
        // both new files.
        const auto supplier = keys.find("H" + entry.key.trimmed());
        if (!supplier) continue;
        const std::string_view bytes =
            sideRecord(texts, entry.recordNumber, goodsin::MemoTextRecord::kSize);
        if (bytes.empty()) continue;  // an entry past the end of the texts
        goodsin::MemoTextRecord memo =
            platform::decodeRecord<goodsin::MemoTextRecord>(std::span(bytes.data(), bytes.size()));
        // Copied into a string of its own before memoText is assigned, because the view reads from
        // that same field.
        const std::string text = platform::trimRight(memo.memoText.view());
        memo.code = entry.key.view();
        memo.memoText = text;
        memos.carry(entry, memo);
        // The supplier's new key holds the length of its memo text as its amount, so this pass
        // must run before the new keys are written. For a code stored twice the later length
        // stands, in step with the later text.
        keys.newKey(*supplier).amount =
            platform::Currency::fromUnits(static_cast<int64_t>(text.size()));
    }
    // Only the index is put in code order. The texts stay where they are, as each entry carries
    // the number of its record.
    std::stable_sort(memos.entries.begin(), memos.entries.end(),
                     [](const core::IndexEntryRecord& a, const core::IndexEntryRecord& b) {
                         return a.key.view() < b.key.view();
                     });
    PurgeWorkFile newIndex(path(kSideMemoIndexWork));
    for (const core::IndexEntryRecord& kept : memos.entries) newIndex.append(kept);
    newIndex.writeBuffer();
    writeSideWorkFile(path(kSideMemoTextsWork), memos.newTexts);
    replaceWith(kSideMemoIndex, kSideMemoIndexWork);
    replaceWith(kSideMemoTexts, kSideMemoTextsWork);
}

int32_t PurgeSideFiles::cutCardTransactions(int32_t batchRangeFirst) {
    // Made even when there is no card file, so the replacement below then gives an empty one.
    PurgeWorkFile kept(path(kSideCardsWork));
    int32_t dropped = 0;
    if (hasCards_) {
        const File cards = openSideFileForReading(path(kSideCards));
        const std::string limit = purgeDateDigits(limitDay_);
        core::RecordReader<cards::CardTransactionRecord> reader(
            cards, 1, core::recordCount(cards, cards::CardTransactionRecord::kSize));
        cards::CardTransactionRecord record;
        int32_t number = 0;
        while (reader.next(record, number)) {
            // From the open batch's first record on nothing is settled yet.
            if (number < batchRangeFirst &&
                cardTransactionDate(record.archiveReference.view()) <= limit) {
                ++dropped;
                continue;
            }
            kept.append(record);
        }
    }
    kept.writeBuffer();
    replaceWith(kSideCards, kSideCardsWork);
    // The records dropped all lie before the open batch, so its start moves down by exactly this
    // count: 50 becomes 20 after 30 were dropped.
    return dropped;
}

void PurgeSideFiles::renewTillMarkers(const std::string& ownMarker, int32_t droppedRecords,
                                      int32_t oldJournalCount) {
    // The till's own marker is listed for deletion too. If a replacement for it is noted at the
    // end, switchSteps leaves the deletion out; if the function returns early, the marker goes
    // with the rest.
    deletions_.insert(deletions_.end(), markers_.begin(), markers_.end());
    if (ownMarker.empty() || !sideFilePresent(path(ownMarker))) return;
    // The open day keeps its records: its start moves down with them. A start in what goes
    // leaves the day beginning with the new journal.
    const std::string text = readSideFile(path(ownMarker));
    const std::optional<int32_t> start =
        core::markedDayStart(text.substr(0, text.find_first_of("\r\n")), oldJournalCount);
    if (!start) return;
    // With 1000 records dropped, a start of 1200 becomes 200 and a start of 800 becomes 0.
    writeSideWorkFile(path(kSideMarkerWork),
                      std::to_string(std::max(*start - droppedRecords, 0)) + "\r\n");
    replaceWith(ownMarker, kSideMarkerWork);
}

void PurgeSideFiles::deleteForFullReset(const std::vector<std::string>& names) {
    // This takes effect only if cutCardTransactions has not noted a replacement for the same name,
    // since a replacement wins over a deletion.
    deletions_.push_back(kSideCards);
    deletions_.push_back(kSideFullResetFile);
    deletions_.insert(deletions_.end(), names.begin(), names.end());
}

std::vector<core::PurgeSwitchStep> PurgeSideFiles::switchSteps() const {
    // Every replacement first: a name that a replacement gives is never deleted, so the list can
    // be carried out again from its start after a stop.
    std::vector<core::PurgeSwitchStep> steps = replacements_;
    std::set<std::string> deleted;
    const auto erase = [&](const std::string& name) {
        const std::string upper = platform::upperCase(name);
        // Compared in upper case, so spelling does not matter, and a name listed twice is erased
        // once. If key 42 became 17 and no key took 42, K000042.0KL is erased while K000017.0KL,
        // now filled by a replacement, is left.
        if (newNames_.contains(upper) || !deleted.insert(upper).second) return;
        steps.push_back(core::PurgeSwitchStep::erase(name));
    };
    // The documents of keys that went, and every old name that no document keeps.
    for (const auto* documents : {&collectiveLines_, &orderBooks_, &orders_, &offers_}) {
        for (const auto& [upper, document] : *documents) erase(document.name);
    }
    for (const std::string& name : deletions_) erase(name);
    return steps;
}

std::string purgeRoomShortage(const std::string& folder, int64_t needed, int64_t available) {
    // A negative amount of free space gives no message, so it does not stop the run.
    if (available < 0 || available >= needed) return "";
    constexpr int64_t kMegabyte = 1024 * 1024;
    // The need is rounded up and the free space down, so the message cannot show two equal
    // figures: a need one byte over 5 Mt with exactly 5 Mt free reads as 6 and 5.
    return "Tietokansion "_w + folder + " levyllä ei ole tilaa poistoajolle: se tarvitsee "_w +
           std::to_string((needed + kMegabyte - 1) / kMegabyte) + " Mt, vapaana on "_w +
           std::to_string(available / kMegabyte) +
           " Mt.\nMitään ei poistettu. Vapauta levytilaa ja yritä uudelleen."_w;
}

}  // namespace admin
