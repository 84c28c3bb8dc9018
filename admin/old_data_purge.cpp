#include "admin/old_data_purge.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "admin/file_statistics.h"
#include "admin/purge_item_records.h"
#include "admin/purge_kept_codes.h"
#include "admin/purge_keys.h"
#include "admin/purge_limit_check.h"
#include "admin/purge_records.h"
#include "admin/purge_retry.h"
#include "admin/purge_side_files.h"
#include "admin/purge_table.h"
#include "admin/purge_work_file.h"
#include "admin/settings_window.h"
#include "cards/settlement_batch.h"
#include "core/damaged_data_file.h"
#include "core/index_entry.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/purge_switch.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till_marker.h"
#include "customers/key_info_record.h"
#include "goodsin/goodsin_state.h"
#include "platform/day_number.h"
#include "platform/disk_space.h"
#include "platform/text.h"

namespace admin {

using core::LogRecord;
using platform::FileError;
using namespace platform::literals;

namespace {

constexpr int kFirstPurgeBox = 10;
constexpr int kLastPurgeBox = 18;

// The new files, each under its work name until the switch: (data file, work file).
struct PurgeWorkName {
    const char* dataName;
    const char* workName;
};
constexpr PurgeWorkName kPurgeVersions{"DALMO.003", "DALMO.TM1"};
constexpr PurgeWorkName kPurgeJournal{"DALMO.004", "DALMO.TM7"};
constexpr PurgeWorkName kPurgeItems{"DALMO.002", "DALMO.TM8"};
constexpr PurgeWorkName kPurgeItemIndex{"DALMO.001", "DALMO.TM2"};
constexpr PurgeWorkName kPurgeKeys{"DALMO.005", "DALMO.TM3"};
constexpr PurgeWorkName kPurgeKeyIndex{"DALMO.006", "DALMO.TM9"};
constexpr PurgeWorkName kPurgeWorkFiles[] = {kPurgeVersions,  kPurgeJournal, kPurgeItems,
                                             kPurgeItemIndex, kPurgeKeys,    kPurgeKeyIndex};
// A purge that must not start: the message says why, nothing was changed.
class PurgeRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string purgeNumbered(const char* format, int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, format, static_cast<int>(number));
    return text;
}

// Upper-cased names of the folder's files matching a pattern.
std::set<std::string> purgeUpperNamesIn(const std::string& folder, const char* pattern) {
    std::set<std::string> names;
    for (const std::string& name : platform::listFolder(folder, pattern))
        names.insert(platform::upperCase(name));
    return names;
}

// The documents that name keys by their old numbers, looked up once for the key pass.
struct PurgeKeyDocuments {
    std::set<std::string> collectiveInvoiceLines;  // "K000012.0KL"
    std::set<std::string> orderPrefixes;           // "000C" of "000C0001.0BT"
    std::set<std::string> offerPrefixes;
    std::set<std::string> orderBooks;  // "00000040.0TT"

    explicit PurgeKeyDocuments(const std::string& folder)
        : collectiveInvoiceLines(purgeUpperNamesIn(folder, "*.0KL")),
          orderBooks(purgeUpperNamesIn(folder, "*.0TT")) {
        for (const std::string& name : purgeUpperNamesIn(folder, "*.0BT"))
            orderPrefixes.insert(name.substr(0, 4));
        for (const std::string& name : purgeUpperNamesIn(folder, "*.0BX"))
            offerPrefixes.insert(name.substr(0, 4));
    }

    bool nameCustomer(int32_t oldNumber) const {
        const std::string hex = "0000" + purgeNumbered("%X", oldNumber);
        const std::string prefix = hex.substr(hex.size() - 4);
        return collectiveInvoiceLines.contains(purgeNumbered("K%06d.0KL", oldNumber)) ||
               orderPrefixes.contains(prefix) || offerPrefixes.contains(prefix);
    }
    bool nameSupplier(int32_t oldNumber) const {
        return orderBooks.contains(purgeNumbered("%08d.0TT", oldNumber));
    }
};

PurgeOptions purgeOptionsOf(const SettingsWindow& window) {
    const auto ticked = [&window](int box) { return window.Chk[box].value() != 0; };
    return {ticked(10), ticked(11), ticked(12), ticked(13), ticked(14),
            ticked(15), ticked(16), ticked(17), ticked(18)};
}

// Work files of a run that is not ours (ours are named in its purge file and gone by now) may be
// the only copy of something: the purge refuses to start and deletes nothing.
void refuseForeignWorkFiles(const std::string& folder) {
    std::string found;
    for (const char* pattern : core::kPurgeWorkPatterns) {
        for (const std::string& name : platform::listFolder(folder, pattern))
            found += (found.empty() ? "" : ", ") + name;
    }
    if (found.empty()) return;
    throw PurgeRefused("Tietokansiossa "_w + folder +
                       " on tiedostoja, joita mikään poistoajo ei ole jättänyt: "_w + found +
                       ".\nPoistoa ei tehty eikä mitään poistettu. Siirrä tiedostot talteen "
                       "ja yritä uudelleen."_w);
}

// Every whole record of a file, for the small registers the run keeps at hand (keys, index).
template <platform::Record T>
std::vector<T> purgeWholeRecordsOf(const platform::File& file) {
    std::vector<T> records;
    core::RecordReader<T> reader(file, 1, core::recordCount(file, T::kSize));
    T record;
    int32_t number = 0;
    while (reader.next(record, number)) records.push_back(record);
    return records;
}

// A step that follows the switch: a file failing in it is kept in `failed` (the first one).
void purgeStepAfterSwitch(std::string& failed, const std::function<void()>& step) {
    try {
        step();
    } catch (const FileError& error) {
        if (failed.empty()) failed = error.what();
    }
}

class PurgeRun {
  public:
    PurgeRun(core::Till& till, SettingsWindow& window)
        : till_(till), window_(window), folder_(till.dataFolder) {}

    // Runs the purge; a failure after its commit that left it made is returned, else empty.
    std::string run();

  private:
    platform::File& slot(int number) { return till_.files.at(number); }
    void draw() { window_.teekuitti(till_); }
    void addRow(const std::string& label, int32_t before) {
        window_.mlylista.addItem(purgeTableRow(label, before));
        draw();
    }
    void completeRow(const std::string& label, int32_t before, int32_t after) {
        window_.mlylista.setList(window_.mlylista.listCount() - 1,
                                 purgeTableRow(label, before, after));
    }
    void advance() {
        ++barValue_;
        // The bar moves in steps of a 256th of its length: a million moves would cost more than
        // the records they count.
        if (barValue_ - barShown_ < barStep_) return;
        barShown_ = barValue_;
        window_.Bar.setValue(std::min(barPosition(), window_.Bar.max()));
    }
    int barPosition() const { return static_cast<int>(std::min<int64_t>(barValue_, INT32_MAX)); }

    // The records each table row starts from.
    struct Counts {
        int32_t persons = 0;
        int32_t products = 0;
        int32_t versions = 0;
        int32_t journal = 0;
    };
    void checkBeforeStart();
    static std::vector<std::string> workNames(const PurgeSideFiles& side);
    // The statistics counted, the table begun, the kept codes and the old keys read.
    Counts startPass();
    void purgeVersionsAndJournal(const Counts& before);
    void keepLatestSessionEvent(int32_t oldBase);
    void purgePersonsAndProducts(const Counts& before);
    void stampControlRecord();
    void startTable();
    void showBar(int32_t versions, int32_t journal, int32_t keys, int32_t entries);
    // A version goes while it is one of the leading ones archived on the limit day or earlier;
    // its archive time is raised to the earliest first, as it is written when it stays.
    template <class Version>
    bool versionStays(Version& version, double Version::*archiveTime, bool& cutting) {
        version.*archiveTime = raisedArchiveTime(version.*archiveTime);
        if (cutting && platform::wholeDay(version.*archiveTime) <= limitDay_) {
            ++droppedVersions_;
            return false;
        }
        cutting = false;
        return true;
    }
    void cutVersions();
    void cutJournal();
    void passKeys();
    void passItems(bool persons);
    void checkRoom(const PurgeSideFiles& side) const;
    void rebuildSideFiles(PurgeSideFiles& side, int32_t keysBefore);
    void passivateUnusedGroupsAndClasses();
    void resetFully(PurgeSideFiles& side);
    void writeKeyFiles();
    void addPurgeMark();
    std::vector<core::PurgeSwitchStep> switchSteps(const PurgeSideFiles& side) const;

    core::Till& till_;
    SettingsWindow& window_;
    const std::string folder_;
    PurgeOptions options_;
    int32_t limitDay_ = 0;
    double start_ = 0;
    int64_t barValue_ = 0;
    int64_t barShown_ = 0;
    int64_t barStep_ = 1;
    std::optional<PurgeKeys> keys_;
    std::unordered_set<std::string> keptCodes_;
    std::unordered_set<std::string> survivingUserCodes_;
    std::optional<PurgeWorkFile> journal_;
    std::optional<PurgeWorkFile> items_;
    std::optional<PurgeWorkFile> itemIndex_;
    std::vector<core::IndexEntryRecord> oldEntries_;
    int32_t droppedVersions_ = 0;
    int32_t droppedJournal_ = 0;
    int32_t personsWritten_ = 0;
    int32_t productsWritten_ = 0;
    // Listed products using each new key number as their group or class.
    std::unordered_map<int32_t, int32_t> productUses_;
    PurgedPointers purged_;
};

void PurgeRun::startTable() {
    window_.mlylista.clear();
    window_.piFrame.setCaption("Kuitti");
    for (const std::string& line : purgeTableHead(till_, start_)) window_.mlylista.addItem(line);
    draw();
}

void PurgeRun::showBar(int32_t versions, int32_t journal, int32_t keys, int32_t entries) {
    const int32_t firstGroup = std::abs(core::findKeyIndexPosition(till_, "R"));
    const int32_t lastClass = std::abs(core::findKeyIndexPosition(till_, "S\xff")) - 1;
    const FileStatistics& counted = window_.fileStatistics;
    const float maximum = static_cast<float>(versions) + static_cast<float>(journal) +
                          2.0F * static_cast<float>(keys) + static_cast<float>(entries) +
                          static_cast<float>(counted[FileStatisticsRow::Campaigns].active()) +
                          static_cast<float>(counted[FileStatisticsRow::Invoices].passive) +
                          static_cast<float>(lastClass - firstGroup) + 1.0F;
    window_.Bar.setMin(0);
    window_.Bar.setValue(0);
    window_.Bar.setMax(static_cast<int>(std::min(maximum, 2.0e9F)));
    barStep_ = std::max(1, window_.Bar.max() / 256);
    window_.Bar.setVisible(true);
}

void PurgeRun::cutVersions() {
    const platform::File& old = slot(core::kItemHistorySlot);
    PurgeWorkFile versions(folder_ + kPurgeVersions.workName);
    core::RecordReader<products::ProductRecord> reader(
        old, 1, core::recordCount(old, products::ProductRecord::kSize));
    std::span<const char> bytes;
    int32_t number = 0;
    bool cutting = limitDay_ > 0;
    while (reader.nextStored(bytes, number)) {
        advance();
        if (isPersonItem(std::string_view(bytes.data(), 1))) {
            auto person = platform::decodeRecord<users::PersonRecord>(bytes);
            if (!versionStays(person, &users::PersonRecord::replacedAt, cutting)) continue;
            renumberPersonVersion(person, droppedVersions_, start_);
            versions.append(person);
        } else {
            auto product = platform::decodeRecord<products::ProductRecord>(bytes);
            if (!versionStays(product, &products::ProductRecord::inventoryDate, cutting)) continue;
            renumberProductVersion(product, droppedVersions_, *keys_, start_);
            versions.append(product);
        }
    }
    versions.writeBuffer();
}

void PurgeRun::cutJournal() {
    const platform::File& old = slot(core::kJournalSlot);
    core::RecordReader<LogRecord> reader(old, 1, core::recordCount(old, LogRecord::kSize));
    LogRecord record;
    int32_t number = 0;
    bool cutting = limitDay_ > 0;
    // Runs of one user's records are many: the set is asked once for each run.
    std::string lastUserCode;
    while (reader.next(record, number)) {
        advance();
        if (cutting && platform::wholeDay(record.eventTime) <= limitDay_) {
            ++droppedJournal_;
            continue;
        }
        cutting = false;
        renumberJournalRecord(record, droppedJournal_, *keys_);
        if (record.userCode.view() != lastUserCode) {
            lastUserCode = record.userCode.str();
            survivingUserCodes_.insert(lastUserCode);
        }
        journal_->append(record);
    }
}

void PurgeRun::passKeys() {
    const PurgeKeyDocuments documents(folder_);
    for (int32_t number = 1; number <= keys_->oldCount(); ++number) {
        advance();
        core::KeyRecord key = keys_->oldKey(number);
        key.lastEventRecord = lowerKeepingSign(key.lastEventRecord, droppedJournal_);
        bool hasDocuments = false;
        switch (key.key.view()[0]) {
            case 'A':
                if (options_.zeroAccounts) {
                    key.amount = platform::Currency();
                    key.lastEventRecord = 0;
                } else {
                    hasDocuments = documents.nameCustomer(number);
                }
                break;
            case 'H':
                hasDocuments = documents.nameSupplier(number);
                break;
            default:
                break;
        }
        if (!keyIsKept(key, options_, hasDocuments)) continue;
        keys_->keep(keys_->findOrCreate(key.key), key);
    }
}

void PurgeRun::passItems(bool persons) {
    const platform::File& old = slot(core::kItemSlot);
    const int32_t itemCount = core::recordCount(old, products::ProductRecord::kSize);
    PurgeItemRecords records(old, oldEntries_, products::ProductRecord::kSize);
    for (std::size_t at = 0; at < oldEntries_.size(); ++at) {
        const core::IndexEntryRecord& entry = oldEntries_[at];
        if (isPersonItem(entry.key.view()) != persons) continue;
        advance();
        if (entry.recordNumber < 1 || entry.recordNumber > itemCount) continue;
        const std::span<const char> bytes = records.recordOf(at);
        if (bytes.empty()) continue;
        core::IndexEntryRecord kept = entry;
        if (persons) {
            auto person = platform::decodeRecord<users::PersonRecord>(bytes);
            if (options_.dropPersons && limitDay_ > 0 &&
                isUserCodeInUse(till_, person.personKey.str(), survivingUserCodes_) == 0)
                continue;
            person.previousVersion = lowerNotBelowZero(person.previousVersion, droppedVersions_);
            person.lastLogRecord = lowerNotBelowZero(person.lastLogRecord, droppedJournal_);
            person.lastTouchedAt = start_;
            items_->append(person);
            ++personsWritten_;
        } else {
            auto product = platform::decodeRecord<products::ProductRecord>(bytes);
            const int64_t previous = int64_t{product.previousVersion} - droppedVersions_;
            const int64_t last = int64_t{product.lastLogRecord} - droppedJournal_;
            if (options_.zeroStock) product.stockQuantity = platform::Currency();
            const bool kept = !options_.dropProducts || limitDay_ <= 0 || previous > 0 ||
                              last > 0 || product.stockQuantity.raw() != 0 ||
                              keptCodes_.contains(product.code.str());
            if (!kept) continue;
            product.previousVersion = static_cast<int32_t>(std::max<int64_t>(previous, 0));
            product.lastLogRecord = static_cast<int32_t>(std::max<int64_t>(last, 0));
            product.groupKeyRecord = keys_->translate(product.groupKeyRecord, "R*");
            product.classKeyRecord = keys_->translate(product.classKeyRecord, "S*");
            if (product.supplierKeyRecord > 0)
                product.supplierKeyRecord = keys_->translate(product.supplierKeyRecord, "H*");
            product.lastTouchedAt = start_;
            if (product.isListed()) {
                ++productUses_[product.groupKeyRecord];
                ++productUses_[product.classKeyRecord];
            }
            items_->append(product);
            ++productsWritten_;
        }
        kept.recordNumber = items_->count();
        itemIndex_->append(kept);
    }
}

void PurgeRun::writeKeyFiles() {
    PurgeWorkFile keys(folder_ + kPurgeKeys.workName);
    for (const core::KeyRecord& key : keys_->records()) keys.append(key);
    keys.writeBuffer();
    PurgeWorkFile keyIndex(folder_ + kPurgeKeyIndex.workName);
    for (const core::KeyRecord& key : keys_->sortedRecords()) keyIndex.append(key);
    keyIndex.writeBuffer();
}

void PurgeRun::checkRoom(const PurgeSideFiles& side) const {
    int64_t needed = side.bytesToBuild();
    for (const PurgeWorkName& file : kPurgeWorkFiles)
        needed += std::max<int64_t>(
            platform::fileLength(platform::resolvePath(folder_ + file.dataName)), 0);
    const std::string shortage = purgeRoomShortage(folder_, needed, platform::freeBytesIn(folder_));
    if (!shortage.empty()) throw PurgeRefused(shortage);
}

// The steps after the record files: every file that names a key by its old number follows the
// new numbers, and the side files are cut by the same day and options.
void PurgeRun::rebuildSideFiles(PurgeSideFiles& side, int32_t keysBefore) {
    const auto step = [this] { advance(); };
    side.rebuildKeyFiles(*keys_, step);
    for (const std::string& clash : side.nameClashes()) window_.mlylista.addItem(clash);
    window_.mlylista.addItem(
        purgeTableRow(" HAKUSANOJA", keysBefore, static_cast<int32_t>(keys_->records().size())));
    window_.mlylista.addItem("");
    draw();
    side.writeKeyInformation(*keys_);
    side.rewriteCampaigns(*keys_, step);
    side.cutInvoiceFiles(*keys_, step);
    // Each memo is stored anew, as a new memo.
    till_.goodsin.supplierMemoRecordNumber = 0;
    side.rebuildSupplierMemos(*keys_);
    if (!(options_.zeroStock && options_.zeroAccounts)) {
        // The batch range keeps naming the same records: it moves down by those dropped.
        const int32_t dropped = side.cutCardTransactions(purged_.control.batchRangeFirst);
        purged_.control.batchRangeFirst = std::max(purged_.control.batchRangeFirst - dropped, 1);
        purged_.control.batchRangeLast = std::max(purged_.control.batchRangeLast - dropped, 0);
    }
    passivateUnusedGroupsAndClasses();
    side.renewTillMarkers(core::hasTillId(till_) ? core::markerName(till_) : std::string(),
                          droppedJournal_,
                          core::recordCount(slot(core::kJournalSlot), LogRecord::kSize));
}

// A product group or class that fewer than two listed products use goes passive; the header
// keys "R*" and "S*" stay as they are.
void PurgeRun::passivateUnusedGroupsAndClasses() {
    for (const core::KeyRecord& key : keys_->sortedRecords()) {
        const char type = key.key.view()[0];
        if (type != 'R' && type != 'S') continue;
        advance();
        if (platform::trimRight(key.key.view().substr(1)) == "*") continue;
        const auto uses = productUses_.find(key.recordNumber);
        if (uses == productUses_.end() || uses->second < 2)
            keys_->newKey(key.recordNumber).passiveFlag = "1";
    }
}

// With both balance options the data set starts again: no card transaction, settlement or
// feedback file, the series and the batch range from the start, the pointers at 1.
void PurgeRun::resetFully(PurgeSideFiles& side) {
    std::vector<std::string> names;
    if (!platform::trim(window_.yrtie[10].text()).empty())
        names.push_back(cards::composeBatchFileName(till_));
    const std::string feedback = platform::trimRight(window_.yrtie[11].text());
    if (!feedback.empty()) names.push_back(feedback);
    side.deleteForFullReset(names);
    core::resetSeriesAfterPurge(purged_.control, till_.clock.now());
    purged_.pointers.baseLogRecord = platform::Currency::fromUnits(1);
    purged_.pointers.lastLogRecord = platform::Currency::fromUnits(1);
}

// The mark that a purge was made: a copy of the till's latest session event at its new place,
// dated now; the till's last record from then on.
void PurgeRun::addPurgeMark() {
    journal_->writeBuffer();
    const auto base = static_cast<int32_t>(purged_.pointers.baseLogRecord.roundedUnits());
    LogRecord mark;
    if (const auto event = core::readRecord<LogRecord>(journal_->file(), base)) {
        mark = *event;
    } else {
        mark.storeId = till_.storeRecord.storeId.view();
        mark.tillId = till_.storeRecord.tillId.view();
        mark.userCode = till_.signIn.sellerCode;
    }
    mark.setType(core::LogRecordType::PurgeMark);
    mark.eventTime = till_.clock.now();
    mark.productChainLink = 0;
    journal_->append(mark);
    journal_->writeBuffer();
    purged_.pointers.lastLogRecord = platform::Currency::fromUnits(journal_->count());
}

std::vector<core::PurgeSwitchStep> PurgeRun::switchSteps(const PurgeSideFiles& side) const {
    std::vector<core::PurgeSwitchStep> steps;
    for (const PurgeWorkName& file : kPurgeWorkFiles)
        steps.push_back(core::PurgeSwitchStep::replace(file.dataName, file.workName));
    const std::vector<core::PurgeSwitchStep> sideSteps = side.switchSteps();
    steps.insert(steps.end(), sideSteps.begin(), sideSteps.end());
    const auto control = platform::encodeRecord(purged_.control);
    steps.push_back(core::PurgeSwitchStep::write("DALMO.000", 0, {control.begin(), control.end()}));
    if (core::hasTillId(till_)) {
        const std::string own = core::tillLockName(till_);
        const auto pointers = platform::encodeRecord(purged_.pointers);
        steps.push_back(core::PurgeSwitchStep::write(own, 0, {pointers.begin(), pointers.end()}));
        for (const std::string& name : platform::listFolder(folder_, "DALMO.??H")) {
            if (platform::upperCase(name) != platform::upperCase(own))
                steps.push_back(core::PurgeSwitchStep::erase(name));
        }
    }
    return steps;
}

// Step 1: what a run of ours left is finished or undone; anything else stops the run, and so
// does a limit day that would leave too little.
void PurgeRun::checkBeforeStart() {
    core::finishLeftPurge(folder_,
                          [this](const std::string& path) { return till_.files.findOpen(path); });
    refuseForeignWorkFiles(folder_);
    limitDay_ = window_.purgeLimitDay();
    if (const std::optional<std::string> refusal = purgeLimitRefusal(till_, limitDay_)) {
        throw PurgeRefused(*refusal + "\nVanhoja tietoja ei poistettu: tiedot ovat ennallaan."_w);
    }
    options_ = purgeOptionsOf(window_);
}

std::vector<std::string> PurgeRun::workNames(const PurgeSideFiles& side) {
    std::vector<std::string> names;
    for (const PurgeWorkName& file : kPurgeWorkFiles) names.push_back(file.workName);
    for (const std::string& name : side.workNames()) names.push_back(name);
    return names;
}

PurgeRun::Counts PurgeRun::startPass() {
    countFileStatistics(till_, window_);
    Counts before;
    before.persons = window_.fileStatistics[FileStatisticsRow::Persons].total;
    before.products = window_.fileStatistics[FileStatisticsRow::Products].total;
    start_ = till_.clock.now();
    till_.transactionTime = start_;
    startTable();
    keptCodes_ = collectKeptCodes(folder_);

    before.versions =
        core::recordCount(slot(core::kItemHistorySlot), products::ProductRecord::kSize);
    before.journal = core::recordCount(slot(core::kJournalSlot), LogRecord::kSize);
    std::vector<core::KeyRecord> oldKeys =
        purgeWholeRecordsOf<core::KeyRecord>(slot(core::kKeySlot));
    oldEntries_ = purgeWholeRecordsOf<core::IndexEntryRecord>(slot(core::kItemIndexSlot));
    showBar(before.versions, before.journal, static_cast<int32_t>(oldKeys.size()),
            static_cast<int32_t>(oldEntries_.size()));

    keys_.emplace(std::move(oldKeys));
    return before;
}

void PurgeRun::purgeVersionsAndJournal(const Counts& before) {
    window_.mlylista.addItem(purgeTableRow(" NIMIKELOKI", before.versions));
    window_.ohje.setCaption("");
    draw();
    cutVersions();
    completeRow(" NIMIKELOKI", before.versions, before.versions - droppedVersions_);
    addRow(" TAPAHTUMIA", before.journal);

    journal_.emplace(folder_ + kPurgeJournal.workName);
    cutJournal();
    passKeys();
    purged_.pointers = core::readTillPointers(till_);
    purged_.control = core::readRecord<core::ControlRecord>(slot(core::kSystemSlot), 1)
                          .value_or(till_.controlRecord);
    const int32_t oldBase = adjustLogPointersAfterPurge(droppedJournal_, purged_);
    if (journal_->count() == 0) keepLatestSessionEvent(oldBase);
    completeRow(" TAPAHTUMIA", before.journal, journal_->count());
}

// Nothing survived: the journal keeps a copy of the till's latest session event, so that it is
// never empty and the pointers have a record to point at.
void PurgeRun::keepLatestSessionEvent(int32_t oldBase) {
    LogRecord copy;
    if (const auto event = core::readRecord<LogRecord>(slot(core::kJournalSlot), oldBase)) {
        copy = *event;
    } else {
        copy.storeId = till_.storeRecord.storeId.view();
        copy.tillId = till_.storeRecord.tillId.view();
    }
    copy.productChainLink = 0;
    journal_->append(copy);
    purged_.pointers.baseLogRecord = platform::Currency::fromUnits(1);
    purged_.pointers.lastLogRecord = platform::Currency::fromUnits(1);
}

void PurgeRun::purgePersonsAndProducts(const Counts& before) {
    addRow(" HENKILÖITÄ"_w, before.persons);

    items_.emplace(folder_ + kPurgeItems.workName);
    itemIndex_.emplace(folder_ + kPurgeItemIndex.workName);
    passItems(true);
    completeRow(" HENKILÖITÄ"_w, before.persons, personsWritten_);
    addRow(" NIMIKKEITÄ"_w, before.products);
    passItems(false);
    completeRow(" NIMIKKEITÄ"_w, before.products, productsWritten_);
    draw();
    items_->writeBuffer();
    itemIndex_->writeBuffer();
}

void PurgeRun::stampControlRecord() {
    purged_.control.invoiceSeriesAtPurge = purged_.control.externalInvoiceSeries;
    purged_.control.lastChangeTime = till_.clock.now();
    // The benefit table names its campaigns' key records by number, which the purge renumbers:
    // the next print of a day, on any till (every login prints), compiles it afresh. The stamp
    // that makes the other tills reload their settings goes with the switch, so that a switch
    // that the next start completes leaves the control record as the whole run does.
    purged_.control.lastPrintDay = 0;
    purged_.control.settingsChangedTime = purged_.control.lastChangeTime;
}

std::string PurgeRun::run() {
    checkBeforeStart();
    // Every file the run reads is looked at, and the room for what it builds, before its first
    // write.
    PurgeSideFiles side(folder_, options_, limitDay_);
    checkRoom(side);
    // From here a till that starts waits, told that a purge runs, until the switch is done.
    core::PurgeSwitch purgeSwitch(folder_, workNames(side));
    if (purgeSwitch.draftCleared()) core::tellWorkNameCleared(till_, *purgeSwitch.draftCleared());

    const Counts before = startPass();
    purgeVersionsAndJournal(before);
    purgePersonsAndProducts(before);

    rebuildSideFiles(side, static_cast<int32_t>(keys_->oldCount()));
    writeKeyFiles();
    window_.Bar.setValue(window_.Bar.max());
    stampControlRecord();
    if (options_.zeroStock && options_.zeroAccounts) resetFully(side);
    addPurgeMark();
    journal_.reset();
    items_.reset();
    itemIndex_.reset();

    const auto openFile = [this](const std::string& path) { return till_.files.findOpen(path); };
    std::string unconfirmed;
    try {
        purgeSwitch.commit(switchSteps(side), openFile);
    } catch (const FileError& error) {
        if (!purgeSwitch.committed()) throw;
        // Past the commit point the purge is made: the rest of the switch is the user's Retry's,
        // or on Cancel the next start's. A switch carried out whose last folder flush failed is
        // told as made, the disk's failure beside it.
        if (!core::purgeFilePresent(folder_)) {
            unconfirmed = error.what();
        } else if (!retryAfterPurge(till_, "poistoa ei saatu vietyä loppuun kansiossa "_w + folder_,
                                    error.what(),
                                    [&] { core::finishLeftPurge(folder_, openFile); })) {
            throw;
        }
    }
    till_.controlRecord = purged_.control;
    till_.tillPointers = purged_.pointers;
    return unconfirmed;
}

}  // namespace

int16_t isUserCodeInUse(const core::Till& till, const std::string& personKey,
                        const std::unordered_set<std::string>& survivingUserCodes) {
    const std::string code =
        personKey.size() >= 3 ? personKey.substr(personKey.size() - 3) : personKey;
    if (code == "SYS" || code == till.signIn.sellerCode || survivingUserCodes.contains(code))
        return -1;
    return 0;
}

int32_t adjustLogPointersAfterPurge(int32_t removed, PurgedPointers& purged) {
    const auto lowered = [removed](platform::Currency pointer) {
        return platform::Currency::fromUnits(
            std::max<int64_t>(pointer.roundedUnits() - removed, 1));
    };
    const auto oldBase = static_cast<int32_t>(purged.pointers.baseLogRecord.roundedUnits());
    purged.pointers.baseLogRecord = lowered(purged.pointers.baseLogRecord);
    purged.pointers.lastLogRecord = lowered(purged.pointers.lastLogRecord);
    purged.control.accountEventSeries =
        lowerNotBelowZero(purged.control.accountEventSeries, removed);
    purged.control.lastCounterChangeTime = 0;
    return oldBase;
}

void purgeOldData(core::Till& till, SettingsWindow& window) {
    std::string failure;
    std::string failedAfter;
    bool switched = false;
    try {
        failedAfter = PurgeRun(till, window).run();
        switched = true;
    } catch (const PurgeRefused& refusal) {
        failure = refusal.what();
    } catch (const FileError& error) {
        failure =
            std::string(error.what()) + ".\nVanhoja tietoja ei poistettu: tiedot ovat ennallaan."_w;
        if (core::purgeSwitchCommitted(till.dataFolder))
            failure = std::string(error.what()) + ".\nPoisto jäi kesken kansiossa "_w +
                      till.dataFolder +
                      ". Se viedään loppuun, kun kassa seuraavan kerran käynnistyy."_w;
    }
    if (!switched) {
        till.boxes.show(failure, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        window.Bar.setVisible(false);
        core::leaveWriteMode(till);
        return;
    }
    // Step 29: the caller's bracket ends here, its files closed and the new set opened. The purge
    // is made by now: a file that fails from here on is told, and the steps after it still run.
    purgeStepAfterSwitch(failedAfter, [&] { core::leaveWriteMode(till); });
    window.Bar.setVisible(false);
    for (const std::string& line : purgeTableEnd(till.clock.now())) window.mlylista.addItem(line);
    window.teekuitti(till);
    printPurgeTable(till, window.mlylista);
    for (int box = kFirstPurgeBox; box <= kLastPurgeBox; ++box) window.Chk[box].setValue(0);
    window.luesivut(till);
    purgeStepAfterSwitch(failedAfter, [&] {
        core::enterWriteMode(till);
        core::leaveWriteMode(till);
    });
    if (!failedAfter.empty()) {
        till.boxes.show(
            "Vanhat tiedot on poistettu, mutta levy ei vahvistanut kaikkea: "_w + failedAfter +
                ".\r\nPoistoa ei pidä tehdä uudelleen. Vapauta levytilaa tai korjaa levy."_w,
            ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
}

}  // namespace admin
