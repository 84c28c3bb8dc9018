#include "core/startup_check.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data_set_tills.h"
#include "core/first_records.h"
#include "core/md5_digest.h"
#include "core/number_series.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/shell_sort.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/own_state_folder.h"
#include "platform/system_error_text.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

namespace {

constexpr std::size_t kItemLength = users::PersonRecord::kSize;
constexpr std::size_t kEntryLength = IndexEntryRecord::kSize;
constexpr std::size_t kKeyRecordLength = KeyRecord::kSize;
// Records read or written at a time: about a megabyte.
constexpr std::size_t kBlockBytes = 1 << 20;
// What the program does when a first record stands in the way of the repair.
std::string notRebuilt() {
    return "Hakemistoja ei rakenneta uudelleen, jottei vioittunut tietue päädy hakemistoon "
           "toisena tietueena. Ohjelma lopetetaan, eikä tietokantaan kirjoiteta mitään."_w;
}
// A counter above this either way means a purge was cut short.
constexpr int kPurgeInProgress = 100;
// What the check notes in the memory copy of the counter when an index is damaged.
constexpr int16_t kDamageNoted = 2;
// What the stored counter carries while the repair rewrites the indexes, as an insertion's does.
constexpr int16_t kIndexRewrite = 7;

// Calls visit(n, bytes) for every whole record of a file, in order.
template <class Visit>
void forEachRecord(const platform::File& file, std::size_t length, Visit visit) {
    const int32_t count = recordCount(file, length);
    const auto perBlock = static_cast<int32_t>(std::max<std::size_t>(1, kBlockBytes / length));
    std::vector<char> block(static_cast<std::size_t>(std::min(perBlock, count)) * length);
    for (int32_t first = 1; first <= count; first += perBlock) {
        const int32_t inBlock = std::min(perBlock, count - first + 1);
        const std::span<char> bytes(block.data(), static_cast<std::size_t>(inBlock) * length);
        if (file.readAt(static_cast<int64_t>(first - 1) * static_cast<int64_t>(length), bytes) !=
            bytes.size()) {
            throw std::runtime_error(file.path() + ": tiedosto lyheni kesken luvun");
        }
        for (int32_t k = 0; k < inBlock; ++k) {
            visit(first + k, std::span<const char>(bytes).subspan(k * length, length));
        }
    }
}

// Replaces the whole content of a file by the records: written over the old content first and
// cut to length after, so that a write cut short never leaves a file shorter than its records.
template <platform::Record T>
void rewriteFile(platform::File& file, const std::vector<T>& records) {
    std::vector<char> bytes;
    bytes.reserve(records.size() * T::kSize);
    for (const T& record : records) {
        const auto encoded = platform::encodeRecord(record);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    if (!bytes.empty()) file.writeAt(0, bytes);
    file.truncate(static_cast<int64_t>(bytes.size()));
}

// True when the records are in ascending order of key and every record number lies between 1
// and `last`. Equal neighbours are in order.
template <platform::Record T>
bool inOrderWithin(const platform::File& index, int32_t last) {
    bool sound = true;
    T previous{};
    forEachRecord(index, T::kSize, [&](int32_t n, std::span<const char> bytes) {
        const T record = platform::decodeRecord<T>(bytes);
        if ((n > 1 && record.key < previous.key) || record.recordNumber < 1 ||
            record.recordNumber > last) {
            sound = false;
        }
        previous = record;
    });
    return sound;
}

bool wholeRecordsOf(const platform::File& file, std::size_t length, int32_t count) {
    return file.size() == static_cast<int64_t>(count) * static_cast<int64_t>(length);
}

[[noreturn]] void endForSeriousDamage(Till& till) {
    till.boxes.show("Vakava tietokantavaurio - palauta varmistukset", ui::kOkOnly + ui::kIconStop,
                    " VIRHETILANNE");
    till.files.closeAll();
    till.writeModeDepth = 0;
    throw ProgramExit(1);
}

// Without a whole control record there is no counter to trust and none to clear: no rebuild of
// the indexes would make the data set usable again.
void loadStoredControlRecord(Till& till) {
    if (recordCount(till.files.at(kSystemSlot), ControlRecord::kSize) < 1) {
        endForSeriousDamage(till);
    }
    loadControlRecord(till);
}

// The check proper, inside its own bracket: true when the indexes are to be rebuilt.
bool indexesNeedRepair(Till& till) {
    enterWriteMode(till);
    const platform::File& items = till.files.at(kItemSlot);
    const platform::File& itemIndex = till.files.at(kItemIndexSlot);
    const platform::File& keys = till.files.at(kKeySlot);
    const platform::File& keyIndex = till.files.at(kKeyIndexSlot);
    const int32_t itemCount = recordCount(items, kItemLength);
    const int32_t keyCount = recordCount(keyIndex, kKeyRecordLength);

    loadStoredControlRecord(till);
    if (std::abs(till.controlRecord.updateCounter) > kPurgeInProgress) endForSeriousDamage(till);

    // The counter is noted in memory only: the check never writes. A torn last record of the key
    // index is an insertion cut short as much as a missing one.
    if (!wholeRecordsOf(itemIndex, kEntryLength, itemCount) ||
        !wholeRecordsOf(keys, kKeyRecordLength, keyCount) ||
        !wholeRecordsOf(keyIndex, kKeyRecordLength, keyCount) ||
        !inOrderWithin<IndexEntryRecord>(itemIndex, itemCount) ||
        !inOrderWithin<KeyRecord>(keyIndex, keyCount)) {
        till.controlRecord.updateCounter = kDamageNoted;
    }
    leaveWriteMode(till);
    return till.controlRecord.updateCounter != 0;
}

// After a failure anywhere in the check or the repair: every file closed and no bracket open, so
// that the next attempt starts clean.
void dropEverything(Till& till) {
    till.files.closeAll();
    till.writeModeDepth = 0;
}

bool isOtherTill(const std::exception& error) {
    const auto* fileError = dynamic_cast<const platform::FileError*>(&error);
    return fileError != nullptr && fileError->isSharingConflict();
}

// The other tills must let go of the files; anything else that stands in the way is named too,
// since closing tills will not cure it.
bool userWantsRetry(Till& till, const std::exception& error) {
    std::string prompt = " Lievä tietokantavaurio - sulje hetkeksi muut kassat "_w;
    if (!isOtherTill(error)) prompt += "\n" + std::string(error.what());
    return till.boxes.show(prompt, ui::kRetryCancel + ui::kIconExclamation, " VIRHETILANNE") ==
           ui::kAnswerRetry;
}

constexpr std::array kRepairSlots = {kItemSlot, kItemIndexSlot, kKeySlot, kKeyIndexSlot};

// Exclusive opens fail while any other till has one of the files open, for reading too.
void openRepairSet(Till& till) {
    for (int slot : kRepairSlots) till.files.close(slot);
    for (int slot : kRepairSlots) {
        till.files.put(slot,
                       platform::File::openExclusive(till.dataFolder + coreFileName(till, slot)));
    }
}

// Raised already (an insertion cut short), the counter stays as it is until the repair is done.
void markIndexRewrite(Till& till) {
    enterWriteMode(till);
    loadStoredControlRecord(till);
    if (till.controlRecord.updateCounter == 0) {
        till.controlRecord.updateCounter = kIndexRewrite;
        writeRecord(till.files.at(kSystemSlot), 1, till.controlRecord);
    }
    leaveWriteMode(till);
}

void clearUpdateCounter(Till& till) {
    enterWriteMode(till);
    loadStoredControlRecord(till);
    till.controlRecord.updateCounter = 0;
    till.controlRecord.lastCounterChangeTime = till.transactionTime;
    writeRecord(till.files.at(kSystemSlot), 1, till.controlRecord);
    leaveWriteMode(till);
}

// The rebuilt indexes reach the disk before the counter that vouches for them is cleared.
void flushRepairSet(Till& till) {
    for (int slot : kRepairSlots) platform::flushFile(till.files.at(slot).path());
}

[[noreturn]] void endForDamagedFirstRecord(Till& till, const std::string& message) {
    dropEverything(till);
    till.boxes.show(message, ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    throw ProgramExit(1);
}

// A rebuild over a damaged first record of a base file would index it as another record (the
// main user as a product "003"): it is named, and nothing is written, not even the counter of the
// rewrite. A damaged first record of an index itself is what the rebuild replaces from its base.
void refuseRepairOverDamagedFirstRecords(Till& till) {
    std::vector<FirstRecordDamage> damage = findFirstRecordDamage(till.dataFolder);
    std::erase_if(damage, [](const FirstRecordDamage& file) {
        return file.fileName != "DALMO.002" && file.fileName != "DALMO.005";
    });
    if (!damage.empty())
        endForDamagedFirstRecord(till,
                                 firstRecordDamageMessage(till.dataFolder, damage, notRebuilt()));
}

// A repair cut short at any byte leaves the stored counter raised, so the next start repairs
// again: an index rewritten halfway can look sorted, whole and in range and still send a code to
// another item's record.
void repairIndexes(Till& till) {
    for (;;) {
        try {
            refuseRepairOverDamagedFirstRecords(till);
            markIndexRewrite(till);
            openRepairSet(till);
            rebuildItemIndex(till);
            rebuildKeyIndex(till);
            flushRepairSet(till);
            clearUpdateCounter(till);
            return;
        } catch (const FirstRecordDamaged& damaged) {
            endForDamagedFirstRecord(till, damaged.what());
        } catch (const std::exception& error) {
            dropEverything(till);
            if (!userWantsRetry(till, error)) throw ProgramExit(1);
        }
    }
}

bool isNfs(const platform::Mount& mount) {
    return mount.fileSystemType == "nfs" || mount.fileSystemType == "nfs4";
}

bool isSmb(const platform::Mount& mount) {
    return mount.fileSystemType == "cifs" || mount.fileSystemType == "smb3";
}

// FUSE shares whose programs take no byte-range lock to the server: the kernel keeps the locks
// among this machine's processes.
constexpr std::array kLockLocalTypes = {"fuse.sshfs", "fuse.rclone", "fuse.s3fs"};

std::string windowsLocks() {
    return ", joten lukitukset ovat Windowsin tapaan pakottavia ja estävät muita kassoja lukemasta "
           "lukittua kohtaa"_w;
}

void addNfsShortcomings(const platform::Mount& mount, std::vector<std::string>& found) {
    for (const char* option : {"nolock", "local_lock=all", "local_lock=posix"}) {
        if (mount.hasOption(option))
            found.push_back("valinta "_w + option + " pitää lukitukset koneen omina"_w);
    }
    for (const char* option : {"soft", "softerr"}) {
        if (mount.hasOption(option)) {
            found.push_back("valinta "_w + option +
                            " antaa palvelimen viipymisen katkaista kirjoituksen, jolloin "
                            "kirjoitettu voi jäädä palvelimelle viemättä huomaamatta"_w);
        }
    }
}

void addSmbShortcomings(const platform::Mount& mount, std::vector<std::string>& found) {
    if (!mount.hasOption("posix") && !mount.hasOption("unix"))
        found.push_back("liitoksessa ei ole POSIX-laajennuksia (valinta posix tai unix)"_w +
                        windowsLocks());
    if (mount.hasOption("nobrl"))
        found.push_back("valinta nobrl jättää lukitukset lähettämättä palvelimelle"_w);
    for (const char* option : {"forcemand", "forcemandatorylock"}) {
        if (mount.hasOption(option))
            found.push_back("valinta "_w + option + " ohittaa POSIX-lukitukset"_w + windowsLocks());
    }
    if (mount.hasOption("nostrictsync"))
        found.push_back("valinta nostrictsync jättää levylle viennit pyytämättä palvelimelta"_w);
    for (const char* option : {"cache=loose", "cache=singleclient", "cache=ro"}) {
        if (mount.hasOption(option))
            found.push_back("valinta "_w + option +
                            " antaa koneen lukea välimuististaan tietoja, jotka toinen kassa on "
                            "jo muuttanut"_w);
    }
}

// The mount, or why it could not be found out; the folder's real path when it could be found.
struct FolderMount {
    std::optional<platform::Mount> mount;
    std::string unknown;
    std::string realPath;
};

FolderMount mountOfFolder(const Till& till, const std::string& folder) {
    std::error_code error;
    const std::filesystem::path real =
        std::filesystem::canonical(platform::nativePath(folder), error);
    if (error) {
        return {std::nullopt,
                platform::systemErrorText(error.value(), platform::FileStep::Read, folder), ""};
    }
    try {
        std::optional<platform::Mount> mount =
            platform::mountHolding(platform::readMountTable(till.mountTable), real.string());
        if (mount) return {std::move(mount), {}, real.string()};
        return {std::nullopt, "kansiota ei ole liitosten luettelossa "_w + till.mountTable,
                real.string()};
    } catch (const platform::FileError& readError) {
        return {std::nullopt, readError.what(), real.string()};
    }
}

// The other tills that the folder's lock files and markers name.
std::string otherTillsOf(const std::string& folder, const std::vector<std::string>& ownIds) {
    std::set<std::string> tills = tillsNamedInFolder(folder);
    for (const std::string& own : ownIds) tills.erase(platform::upperCase(platform::trim(own)));
    std::string names;
    for (const std::string& id : tills) names += (names.empty() ? "" : ", ") + id;
    return names;
}

// What the till found, as the once-note keeps it: the folder, the mount and its shortcomings.
std::string mountFinding(const std::string& folder, const FolderMount& found,
                         const std::vector<std::string>& shortcomings) {
    if (!found.mount)
        return "Tietokansion "_w + folder + " liitosta ei voitu tarkistaa: "_w + found.unknown +
               ".";
    std::string reasons;
    for (const std::string& reason : shortcomings)
        reasons += (reasons.empty() ? "" : "; ") + reason;
    const platform::Mount& mount = *found.mount;
    return "Tietokansio "_w + folder + " on liitoksessa " +
           platform::toWindows1252(mount.mountPoint) + " (" +
           platform::toWindows1252(mount.fileSystemType) + " " +
           platform::toWindows1252(mount.source) +
           "), joka ei välitä kassojen lukituksia ja levylle vientejä koneelta toiselle: "_w +
           reasons + ".";
}

// Where the user's note of a told finding of the folder lies, by the folder's real path, so that
// a link or another spelling of it finds the same note; empty without a state folder.
std::string findingNotePath(const std::string& folder, const FolderMount& found) {
    const std::string state = platform::userStateFolder();
    if (state.empty()) return {};
    const std::string key = found.realPath.empty() ? folder : found.realPath;
    return state + "tietokansiot/" + md5Hex(key).substr(0, 16) + ".liitos";
}

bool findingToldBefore(const std::string& note, const std::string& finding) {
    if (note.empty()) return false;
    try {
        const platform::OwnFileRead read = platform::readOwnFile(note);
        return read.present && read.notOwn.empty() && read.bytes == finding;
    } catch (const platform::FileError&) {
        // Unreadable, the note is written anew below, and a failure of that is told.
        return false;
    }
}

// Empty when the note is kept; otherwise why it is not.
std::string keepFindingNote(const Till& till, const std::string& note, const std::string& finding) {
    if (note.empty()) return "kassan käyttäjällä ei ole omaa kansiota (HOME puuttuu)"_w;
    try {
        platform::makeOwnFolder(note.substr(0, note.rfind('/') + 1));
        replaceOwnTextFile(till, note, finding);
        return {};
    } catch (const platform::FileError& error) {
        return error.what();
    }
}

}  // namespace

std::vector<std::string> mountShortcomings(const platform::Mount& mount) {
    std::vector<std::string> found;
    if (isNfs(mount)) addNfsShortcomings(mount, found);
    if (isSmb(mount)) addSmbShortcomings(mount, found);
    if (std::ranges::find(kLockLocalTypes, mount.fileSystemType) != kLockLocalTypes.end())
        found.push_back("tiedostojärjestelmä "_w + mount.fileSystemType +
                        " ei vie lukituksia palvelimelle"_w);
    return found;
}

bool dataFolderMountAccepted(Till& till, const std::string& folder,
                             const std::vector<std::string>& ownIds) {
    const FolderMount found = mountOfFolder(till, folder);
    const std::vector<std::string> shortcomings =
        found.mount ? mountShortcomings(*found.mount) : std::vector<std::string>{};
    if (found.mount && shortcomings.empty()) return true;
    const std::string finding = mountFinding(folder, found, shortcomings);
    const std::string others = found.mount ? otherTillsOf(folder, ownIds) : std::string();
    if (!others.empty()) {
        till.boxes.show(finding + "\r\nKansiota käyttää myös kassa "_w + others +
                            ", joten tämä kassa ei liity siihen: kahden kassan yhtäaikaiset "
                            "muutokset voisivat sekoittua tai kadota. Liitä kansio niin, että "
                            "lukitukset ja levylle viennit välittyvät, ja yritä uudelleen."_w,
                        ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        return false;
    }
    // Noted by the real path, the same whichever spelling of the folder met it.
    const std::string noted =
        found.realPath.empty() ? finding : mountFinding(found.realPath, found, shortcomings);
    const std::string note = findingNotePath(folder, found);
    if (findingToldBefore(note, noted)) return true;
    const std::string notKept = keepFindingNote(till, note, noted);
    std::string text = finding;
    text += found.mount ? "\r\nYksi kassa voi käyttää kansiota, mutta toista kassaa ei oteta "
                          "siihen ennen kuin liitos on korjattu."_w
                        : "\r\nJos kansio on verkkolevyllä, varmista, että liitos välittää "
                          "lukitukset ja levylle viennit koneelta toiselle."_w;
    text += notKept.empty() ? " Tämä huomautus näytetään vain kerran."_w
                            : " Huomautusta ei voitu merkitä näytetyksi ("_w + notKept +
                                  "), joten se näytetään uudelleen."_w;
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    return true;
}

void checkDatabaseAtStart(Till& till) {
    // A change that a till dying inside its bracket left half made is taken back first, so that
    // the check below never takes it for damage.
    if (till.writeModeDepth == 0 && bracketLeft(till)) {
        enterWriteMode(till);
        leaveWriteMode(till);
    }
    if (till.registry.get("Kuitit", "Portti").empty()) return;
    if (!till.registry.get("Asiakas", "AvainTest").empty()) return;
    if (till.writeModeDepth != 0) {
        throw std::logic_error("checkDatabaseAtStart runs outside the write-mode bracket");
    }
    bool repair = true;
    try {
        repair = indexesNeedRepair(till);
    } catch (const std::exception&) {
        dropEverything(till);
    }
    if (repair) repairIndexes(till);
}

void rebuildItemIndex(Till& till) {
    if (const auto damage = damagedFirstItem(till.files.at(kItemSlot)))
        throw FirstRecordDamaged(
            firstRecordDamageMessage(till.dataFolder, {*damage}, notRebuilt()));
    std::vector<IndexEntryRecord> entries;
    entries.reserve(static_cast<std::size_t>(recordCount(till.files.at(kItemSlot), kItemLength)));
    forEachRecord(till.files.at(kItemSlot), kItemLength,
                  [&](int32_t n, std::span<const char> bytes) {
                      IndexEntryRecord entry;
                      entry.key = std::string_view(bytes.data(), entry.key.size());
                      entry.recordNumber = n;
                      entry.flag = " ";
                      entries.push_back(entry);
                  });
    shellSort(entries,
              [](const IndexEntryRecord& a, const IndexEntryRecord& b) { return a.key < b.key; });
    rewriteFile(till.files.at(kItemIndexSlot), entries);
}

void rebuildKeyIndex(Till& till) {
    std::vector<KeyRecord> records;
    platform::File& keys = till.files.at(kKeySlot);
    // Renumbering would make a first record's damaged number look sound.
    if (const auto damage = damagedFirstKey(keys))
        throw FirstRecordDamaged(
            firstRecordDamageMessage(till.dataFolder, {*damage}, notRebuilt()));
    records.reserve(static_cast<std::size_t>(recordCount(keys, kKeyRecordLength)));
    forEachRecord(keys, kKeyRecordLength, [&](int32_t n, std::span<const char> bytes) {
        KeyRecord record = platform::decodeRecord<KeyRecord>(bytes);
        record.recordNumber = n;
        records.push_back(record);
    });
    // A torn last record would fail the length test of every later check.
    rewriteFile(keys, records);
    shellSort(records, [](const KeyRecord& a, const KeyRecord& b) { return a.key < b.key; });
    rewriteFile(till.files.at(kKeyIndexSlot), records);
}

}  // namespace core
