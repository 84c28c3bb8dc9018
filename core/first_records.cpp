/*
 * Checks first records in three steps: startOf reads up to one record and the file's length,
 * damageOf sorts out empty and torn files and decodes the rest, and a finding function for that
 * kind of record tells in Finnish what is wrong, or gives nullopt. findFirstRecordDamage runs this
 * over a folder by file name, while damagedFirstItem and damagedFirstKey run it on files the
 * caller holds open. firstRecordsSound turns the list into one message box and a yes or no for the
 * start.
 */
#include "core/first_records.h"

#include <array>
#include <cstdio>
#include <span>
#include <utility>

#include "core/control_record.h"
#include "core/index_entry.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/log_record_shape.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"
#include "users/person_record.h"

namespace core {

using namespace platform::literals;

namespace {

constexpr std::size_t kItemSize = users::PersonRecord::kSize;
// Enough for a whole 13-character key; longer text is cut here and ends in "...".
constexpr std::size_t kShownBytes = 16;

// Bytes as the user can read them: text as it is, control bytes as their code ("<01>").
std::string shownBytes(std::string_view bytes) {
    std::string text = "\"";
    for (const char c : bytes.substr(0, kShownBytes)) {
        // Made unsigned first: where char is signed, a letter above 0x7F would be negative, fall
        // below 0x20 and be shown as a code.
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F) {
            // Room for four characters such as <01> and the closing zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "<%02X>", code);
            text += hex;
        } else {
            text += c;
        }
    }
    return text + (bytes.size() > kShownBytes ? "...\"" : "\"");
}

// The start of a file: up to one record, and the file's length.
struct FileStart {
    std::string bytes;
    int64_t size = 0;
};

FileStart startOf(const platform::File& file, std::size_t recordSize) {
    FileStart start;
    start.size = file.size();
    start.bytes.resize(recordSize);
    // readAt runs while the buffer still has its full size; the outer resize then cuts it to the
    // bytes read. A file of 3 bytes so leaves 3, not a record padded with zeros.
    start.bytes.resize(file.readAt(0, std::span<char>(start.bytes.data(), recordSize)));
    return start;
}

// A file that is not there holds no record; one that is and cannot be read is an error.
FileStart startOf(const std::string& folder, const std::string& name, std::size_t recordSize) {
    try {
        return startOf(platform::File::open(folder + name, platform::Access::Read,
                                            platform::Share::DenyNone, platform::Create::No),
                       recordSize);
    } catch (const platform::FileError& error) {
        // The empty start has size 0, which damageOf passes over without a finding.
        if (error.failure().kind == platform::OpenFailure::Kind::Missing) return {};
        throw;
    }
}

std::optional<std::string> tornFinding(const FileStart& start, std::size_t recordSize) {
    // An empty file would count as torn here too, so damageOf has to sort it out first. For a torn
    // file start.bytes holds what the whole file has, and the message can show it.
    if (start.size >= static_cast<int64_t>(recordSize)) return std::nullopt;
    return "tiedostossa on vain "_w + std::to_string(start.size) +
           " tavua, ei yhtään kokonaista tietuetta (tietue on "_w + std::to_string(recordSize) +
           " tavua): " + shownBytes(start.bytes);
}

// Ten characters of code 1 and a three-character code: the key of a person.
bool isWholePersonKey(std::string_view key) {
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto code = static_cast<unsigned char>(key[i]);
        // The first ten characters must be the mark. Those after it may be anything but a control
        // byte, which also keeps the mark, itself code 1, out of the three-character code.
        if (i < 10 ? key[i] != users::kPersonKeyMark : (code < 0x20 || code == 0x7F)) return false;
    }
    // The loop alone would accept a shorter key, even an empty one.
    return key.size() == 13;
}

// A time the program stamps: none (0), or a day of the calendar. Bytes of text read as a double
// make a number far below one day, or none at all.
bool isStamp(double time) {
    // A NaN, such as eight bytes of 0xFF give, fails both comparisons and is no stamp.
    return time == 0 || (time >= 1 && isCalendarTime(time));
}

std::optional<std::string> controlFinding(const ControlRecord& control) {
    struct Stamp {
        double time;
        std::string name;
    };
    std::string finding;
    for (const Stamp& stamp : {Stamp{control.lastChangeTime, "viimeisimmän muutoksen aika"_w},
                               Stamp{control.lastPrintDay, "viimeisimmän tulostuksen päivä"_w},
                               Stamp{control.lastCounterChangeTime, "laskurien muutoksen aika"},
                               Stamp{control.settingsChangedTime, "asetusten muutoksen aika"}}) {
        if (isStamp(stamp.time)) continue;
        // The first bad stamp brings the opening word and later ones a comma, so several bad times
        // still make one sentence, which the return below ends.
        finding +=
            (finding.empty() ? std::string("ohjaustietueen ") : std::string(", ")) + stamp.name;
    }
    if (finding.empty()) return std::nullopt;
    return finding + " ei ole päivämäärä"_w;
}

std::optional<std::string> itemIndexFinding(const IndexEntryRecord& entry) {
    // The index entry holds a key of its own, so it is tested apart from the item record: either
    // file can be damaged while the other is whole.
    if (isWholePersonKey(entry.key.view())) return std::nullopt;
    return "ensimmäisen hakemistorivin pitää olla käyttäjän (avain alkaa kymmenellä merkillä "
           "<01>), mutta sen avain on "_w +
           shownBytes(entry.key.view());
}

std::optional<std::string> itemFinding(const users::PersonRecord& record) {
    const std::string_view key = record.personKey.view();
    if (isWholePersonKey(key)) return std::nullopt;
    return "ensimmäisen tietueen pitää olla pääkäyttäjän tai muun käyttäjän (avain alkaa "
           "kymmenellä merkillä <01>), mutta sen avain on "_w +
           shownBytes(key);
}

// An earlier version is a person's or a product's: a key with code 1 in it is a person's whole.
std::optional<std::string> versionFinding(const users::PersonRecord& record) {
    const std::string_view key = record.personKey.view();
    // A key without the mark passes as a product's. With "003" written over a person's key seven
    // marks remain, so it is neither a product's nor a whole person's.
    if (key.find(users::kPersonKeyMark) == std::string_view::npos || isWholePersonKey(key))
        return std::nullopt;
    return "ensimmäisen tietueen avain "_w + shownBytes(key) +
           " ei ole käyttäjän eikä tuotteen avain: siinä on merkkejä <01> muualla kuin "
           "kymmenessä ensimmäisessä merkissä"_w;
}

// The first event of a data set and every person's event carry no voucher and no line.
std::optional<std::string> journalFinding(const LogRecord& record) {
    if (!isCalendarTime(record.eventTime)) return "ensimmäisen tapahtuman aika ei ole päivämäärä"_w;
    // Tested before the type letter is used, so that the checks below work on a known type.
    if (!record.decodable())
        return "ensimmäisen tapahtuman laji "_w + shownBytes(record.recordType.view()) +
               " ei ole mikään tapahtumalaji"_w;
    const char type = record.recordType.view()[0];
    // Events of other types are held to the time and type checks alone.
    if (type != '0' && type != '1' && type != '2') return std::nullopt;
    // "004" written over the start of a "0" event leaves the type as it was but turns the voucher
    // number into "040000", which is caught here.
    if (record.voucherNumber.view() != "000000" || record.lineNumber.view() != "000")
        return "ensimmäisen tapahtuman (laji "_w + shownBytes(record.recordType.view()) +
               ") tositenumeron pitää olla \"000000\" ja rivinumeron \"000\", mutta ne ovat "_w +
               shownBytes(record.voucherNumber.view()) + " ja " +
               shownBytes(record.lineNumber.view());
    // The data set's first event is the only record written with zero bytes for its document
    // text: one of its shape under a person's type letter had its letter written over.
    if (type != '0' && record.documentText.view() == std::string_view("\0\0\0\0\0\0", 6) &&
        record.productChainLink == 0 && leavesMoneyFieldsEmpty(record))
        return "ensimmäinen tapahtuma on tietokannan perustaminen (laji \"0\"), mutta sen lajina "
               "on "_w +
               shownBytes(record.recordType.view());
    return std::nullopt;
}

bool isKeyTypeLetter(char letter) {
    for (const KeyType type :
         {KeyType::Customer, KeyType::Supplier, KeyType::ProductGroup, KeyType::ProductClass,
          KeyType::CustomerGroup, KeyType::SupplierGroup, KeyType::CustomerBenefit,
          KeyType::HeaderOnly, KeyType::Empty}) {
        if (letter == static_cast<char>(type)) return true;
    }
    return false;
}

std::optional<std::string> keyFinding(const KeyRecord& key) {
    // The number stands at the start of the record, so digits written there show up here: "012"
    // followed by a zero byte reads as the little-endian number 0x323130.
    if (key.recordNumber != 1)
        return "ensimmäisen hakusanan oman numeron pitää olla 1, mutta se on "_w +
               std::to_string(key.recordNumber);
    if (!isKeyTypeLetter(key.key.view()[0]))
        return "ensimmäisen hakusanan "_w + shownBytes(key.key.trimmed()) +
               " alussa ei ole hakusanan lajikirjainta";
    return std::nullopt;
}

// The sorted copy points at the key register's record that holds the same key.
std::optional<std::string> keyIndexFinding(const KeyRecord& first, const FileStart& keys,
                                           const std::string& folder) {
    // Whole records of the key register. When DALMO.005 is missing or empty this is 0, and
    // whatever number the sorted copy holds is then out of range and named.
    const int64_t keyCount = keys.size / static_cast<int64_t>(KeyRecord::kSize);
    if (first.recordNumber < 1 || first.recordNumber > keyCount)
        return "ensimmäinen hakusana viittaa tiedoston DALMO.005 tietueeseen "_w +
               std::to_string(first.recordNumber) + ", jota ei ole";
    // Opened again because the start read earlier holds record 1 at most, while the sorted copy
    // may point at a later one. The range check has shown that the file had that record.
    platform::File registerFile = platform::File::open(folder + "DALMO.005", platform::Access::Read,
                                                       platform::Share::DenyNone);
    std::array<char, KeyRecord::kSize> bytes{};
    // Records count from 1, so record 2 begins one record length into the file. The cast comes
    // before the product to keep it in 64 bits.
    const int64_t at = static_cast<int64_t>(first.recordNumber - 1) * KeyRecord::kSize;
    // The file has become shorter since its length was taken, so there is no record to compare.
    if (registerFile.readAt(at, bytes) < bytes.size()) return std::nullopt;
    const auto pointed = platform::decodeRecord<KeyRecord>(bytes);
    if (pointed.key == first.key) return std::nullopt;
    return "ensimmäinen hakusana "_w + shownBytes(first.key.trimmed()) +
           " viittaa tiedoston DALMO.005 tietueeseen " + std::to_string(first.recordNumber) +
           ", jossa on hakusana " + shownBytes(pointed.key.trimmed());
}

// The information of the empty key "**" is never filled in.
std::optional<std::string> keyInfoFinding(const customers::KeyInfoRecord& info) {
    if (info.infoText.isBlank() && info.notesText.isBlank()) return std::nullopt;
    // Shows the field that has text in it; when both have, the information text.
    const std::string_view text =
        info.infoText.isBlank() ? info.notesText.view() : info.infoText.view();
    return "ensimmäisen tietueen (tyhjän hakusanan \"**\" tiedot) pitää olla tyhjä, mutta siinä on "_w +
           shownBytes(text);
}

template <platform::Record T>
T decodeStart(const FileStart& start) {
    // Needs a whole record in start.bytes, or the span would run past its end. Callers look at
    // start.size first.
    return platform::decodeRecord<T>(std::span<const char>(start.bytes.data(), T::kSize));
}

// The damage of a file's first record as `finding` tells it of the record, once it is whole.
template <platform::Record T, class Finding>
std::optional<FirstRecordDamage> damageOf(const std::string& name, const FileStart& start,
                                          Finding finding) {
    // The order matters: an empty file has nothing to check, a torn one cannot be decoded, and a
    // record is decoded for `finding` only after both are ruled out.
    if (start.size == 0) return std::nullopt;
    std::optional<std::string> found = tornFinding(start, T::kSize);
    if (!found) found = finding(decodeStart<T>(start));
    if (!found) return std::nullopt;
    return FirstRecordDamage{name, *found};
}

// Reads the start of a file of the folder and adds its damage; returns the start read.
template <platform::Record T, class Finding>
FileStart checkFile(std::vector<FirstRecordDamage>& damage, const std::string& folder,
                    const std::string& name, Finding finding) {
    FileStart start = startOf(folder, name, T::kSize);
    if (auto found = damageOf<T>(name, start, finding)) damage.push_back(std::move(*found));
    return start;
}

}  // namespace

std::vector<FirstRecordDamage> findFirstRecordDamage(const std::string& folder) {
    using customers::KeyInfoRecord;
    using users::PersonRecord;
    std::vector<FirstRecordDamage> damage;
    checkFile<ControlRecord>(damage, folder, "DALMO.000", controlFinding);
    checkFile<IndexEntryRecord>(damage, folder, "DALMO.001", itemIndexFinding);
    checkFile<PersonRecord>(damage, folder, "DALMO.002", itemFinding);
    checkFile<PersonRecord>(damage, folder, "DALMO.003", versionFinding);
    checkFile<LogRecord>(damage, folder, "DALMO.004", journalFinding);
    // Kept because the next two checks need it: its length bounds what DALMO.006 may point at, and
    // its first key decides whether DALMO.014 is checked.
    const FileStart keys = checkFile<KeyRecord>(damage, folder, "DALMO.005", keyFinding);
    // A changed key in record 1 of DALMO.005 is also reported for DALMO.006, as the sorted copy
    // then points at a key unlike its own. A changed record number there is not, since just the
    // keys are compared.
    checkFile<KeyRecord>(damage, folder, "DALMO.006", [&](const KeyRecord& first) {
        return keyIndexFinding(first, keys, folder);
    });
    // Record 1 of the information file belongs to key 1: blank when that is the empty key.
    const bool firstKeyEmpty = keys.size >= static_cast<int64_t>(KeyRecord::kSize) &&
                               decodeStart<KeyRecord>(keys).key.trimmed() == "**";
    checkFile<KeyInfoRecord>(damage, folder, "DALMO.014",
                             [&](const KeyInfoRecord& info) -> std::optional<std::string> {
                                 // Information belonging to a real key may be filled in, so it is
                                 // no damage. The same holds when DALMO.005 has no whole record to
                                 // tell by; a torn DALMO.014 is still named, as damageOf tests
                                 // that before asking here.
                                 if (!firstKeyEmpty) return std::nullopt;
                                 return keyInfoFinding(info);
                             });
    return damage;
}

std::optional<FirstRecordDamage> damagedFirstItem(const platform::File& items) {
    // Reads through the caller's file and opens nothing itself; a file without records gives
    // nullopt.
    return damageOf<users::PersonRecord>("DALMO.002", startOf(items, kItemSize), itemFinding);
}

std::optional<FirstRecordDamage> damagedFirstKey(const platform::File& keys) {
    return damageOf<KeyRecord>("DALMO.005", startOf(keys, KeyRecord::kSize), keyFinding);
}

std::string firstRecordDamageMessage(const std::string& folder,
                                     const std::vector<FirstRecordDamage>& damage,
                                     const std::string& state) {
    // The wording is singular for exactly one file and plural otherwise, so callers should come
    // here with at least one finding.
    std::string text = damage.size() == 1
                           ? "Tietokannan tiedoston ensimmäinen tietue on vioittunut kansiossa "_w
                           : "Tietokannan tiedostojen ensimmäiset tietueet ovat vioittuneet "
                             "kansiossa "_w;
    text += folder + ":";
    // A finding carries no full stop of its own; it is added here, one line to a file.
    for (const FirstRecordDamage& file : damage)
        text += "\n" + file.fileName + ": " + file.finding + ".";
    return text + "\n" + state +
           "\nSulje muut kassat ja ota yhteys tukeen: tietue korjataan, tai tiedosto palautetaan "
           "varmistuksesta, jos sen jälkeen ei ole tallennettu mitään."_w;
}

bool firstRecordsSound(Till& till) {
    const std::vector<FirstRecordDamage> damage = findFirstRecordDamage(till.dataFolder);
    // A sound data set shows no box at all.
    if (damage.empty()) return true;
    till.boxes.show(
        firstRecordDamageMessage(till.dataFolder, damage,
                                 "Kirjautuminen keskeytetään, eikä tietokantaan kirjoiteta "
                                 "mitään."_w),
        ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    return false;
}

}  // namespace core
