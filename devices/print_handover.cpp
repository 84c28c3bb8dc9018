#include "devices/print_handover.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/damaged_data_file.h"
#include "core/md5_digest.h"
#include "core/print_told_by_caller.h"
#include "core/record_files.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/handover_record_place.h"
#include "devices/printer_health.h"
#include "devices/spool_file.h"
#include "devices/spool_outcome.h"
#include "devices/unanswered_job.h"
#include "platform/file.h"
#include "platform/own_state_folder.h"
#include "platform/system_error_text.h"
#include "platform/text.h"
#include "platform/whole_file.h"
#include "platform/work_name.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using namespace platform::literals;

std::string recordPath(const core::Till& till, const std::string& spool) {
    return handOverPlace(till, spool).path;
}

std::string recordPath(const core::Till& till) {
    return recordPath(till, till.devices.currentSpoolFile);
}

// The folder a record at `path` lies in, ending with "/".
std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

// A hand-over record: how many bytes of the spool's head went, the digest of those bytes, how many
// of them the printer took, once answered inside a bracket, and the print queue they went to with
// its newest job before them.
struct HandOver {
    std::size_t bytes = 0;
    std::string digest;
    std::optional<std::size_t> taken;
    std::optional<QueuedHandOver> queued;
};

constexpr char kQueueMark = '@';
constexpr const char* kHexDigits = "0123456789ABCDEF";

// "@<job>:<the queue's name in hex>": any byte of a name stays inside its field.
std::string queuedField(const QueuedHandOver& queued) {
    std::string field = kQueueMark + std::to_string(queued.lastKnownJob) + ":";
    for (const char c : queued.queue) {
        const auto byte = static_cast<unsigned char>(c);
        field += kHexDigits[byte >> 4];
        field += kHexDigits[byte & 0xF];
    }
    return field;
}

std::optional<int> hexDigit(char c) {
    const char* at = std::char_traits<char>::find(kHexDigits, 16, c);
    if (at == nullptr) return std::nullopt;
    return static_cast<int>(at - kHexDigits);
}

std::optional<std::size_t> numberOf(const std::string& text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<QueuedHandOver> readQueued(const std::string& field) {
    const std::size_t colon = field.find(':');
    if (field.empty() || field[0] != kQueueMark || colon == std::string::npos) return std::nullopt;
    const auto job = numberOf(field.substr(1, colon - 1));
    const std::string hex = field.substr(colon + 1);
    if (!job || *job > static_cast<std::size_t>(INT32_MAX) || hex.size() % 2 != 0)
        return std::nullopt;
    QueuedHandOver queued{"", static_cast<int>(*job)};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto high = hexDigit(hex[i]);
        const auto low = hexDigit(hex[i + 1]);
        if (!high || !low) return std::nullopt;
        queued.queue.push_back(static_cast<char>(*high * 16 + *low));
    }
    return queued;
}

// The fields after the digest: how many the printer took, then the queue.
bool readLater(const std::vector<std::string>& fields, HandOver& record) {
    for (std::size_t i = 2; i < fields.size(); ++i) {
        if (!fields[i].empty() && fields[i][0] == kQueueMark) {
            record.queued = readQueued(fields[i]);
            if (!record.queued || i + 1 != fields.size()) return false;
            continue;
        }
        record.taken = numberOf(fields[i]);
        if (i != 2 || !record.taken || *record.taken > record.bytes) return false;
    }
    return true;
}

// One hand-over as its record line holds it; nothing for a line that is not one. Every line the
// till writes names the digest of the bytes it counts: a bare count proves nothing of them.
std::optional<HandOver> readLine(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (const char c : line) {
        if (c == ' ') {
            fields.push_back(std::move(field));
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    fields.push_back(std::move(field));
    if (fields.size() < 2 || fields.size() > 4) return std::nullopt;
    HandOver record;
    const auto bytes = numberOf(fields[0]);
    if (!bytes || fields[1].size() != 32 ||
        fields[1].find_first_not_of(kHexDigits) != std::string::npos)
        return std::nullopt;
    record.bytes = *bytes;
    record.digest = fields[1];
    if (!readLater(fields, record)) return std::nullopt;
    return record;
}

// A record as found: its hand-overs, or why it is not one the till wrote (empty when none is
// there).
struct FoundRecord {
    std::optional<std::vector<HandOver>> records;
    std::string damage;
};

// The record's text, read without following a link and without blocking; what stands there that
// is no plain file of this till's own is damage.
FoundRecord readRecordText(const HandOverPlace& place, std::string& text) {
    struct stat info {};
    if (::lstat(platform::nativePath(place.path).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_nlink > 1)
        return {std::nullopt, "sen nimellä on tiedosto, jolla on muitakin nimiä (kova linkki)"_w};
    if (place.own) {
        if (const auto finding = platform::notOwnFinding(place.folder, true))
            return {std::nullopt, "sen kansio ei ole kassan käyttäjän oma: "_w + *finding};
        const platform::OwnFileRead read = platform::readOwnFile(place.path);
        if (!read.present) return {};
        if (!read.notOwn.empty())
            return {std::nullopt, "se ei ole kassan käyttäjän oma: "_w + read.notOwn};
        text = read.bytes;
        return {};
    }
    if (const auto found = platform::notPlainFileAt(place.path)) {
        return {std::nullopt,
                *found == platform::NotPlainFile::Link
                    ? "sen nimellä on linkki toiseen paikkaan"_w
                    : "sen nimellä on "_w + platform::notPlainFileName(*found) + ", ei tiedosto"};
    }
    if (!platform::fileExists(place.path)) return {};
    text = platform::File::openSharedRead(place.path).readAll();
    return {};
}

// The record as written: a line for each hand-over of the spool, in order (more than one when a
// bracket prints into it more than once), each line ended with CR LF. The record is written
// whole under a work name that then takes its name, so one that cannot be read as such was not
// written by the till.
FoundRecord findRecord(const HandOverPlace& place) {
    std::string text;
    try {
        FoundRecord found = readRecordText(place, text);
        if (!found.damage.empty() || (text.empty() && !platform::fileExists(place.path)))
            return found;
    } catch (const platform::FileError& error) {
        return {std::nullopt, "sitä ei voitu lukea: "_w + error.what()};
    }
    const std::string unreadable =
        "siinä on rivi, joka ei ole kassan kirjoittama: jokaisessa pitää olla kirjoittimelle "
        "annettujen tavujen määrä ja niiden tarkiste"_w;
    if (text.empty() || !text.ends_with("\r\n")) return {std::nullopt, unreadable};
    std::vector<HandOver> records;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        const auto record = readLine(text.substr(at, end - at));
        if (!record) return {std::nullopt, unreadable};
        records.push_back(*record);
        at = end + 2;
    }
    return {std::move(records), {}};
}

// This run's own record, read back to be added to: nothing when there is none that reads whole.
std::optional<std::vector<HandOver>> readRecord(const core::Till& till, const std::string& spool) {
    return findRecord(handOverPlace(till, spool)).records;
}

std::string recordText(const std::vector<HandOver>& records) {
    std::string text;
    for (const HandOver& record : records) {
        text += std::to_string(record.bytes);
        text += " " + record.digest;
        if (record.taken) text += " " + std::to_string(*record.taken);
        if (record.queued) text += " " + queuedField(*record.queued);
        text += "\r\n";
    }
    return text;
}

// The record written whole under a work name that then takes its name, flushed with its folder;
// in the user's own place readable and writable by the user alone.
void writeRecord(const core::Till& till, const std::string& spool,
                 const std::vector<HandOver>& records) {
    const HandOverPlace place = handOverPlace(till, spool);
    if (place.own) platform::makeOwnFolder(place.folder);
    const std::string work = platform::wholeFileWorkName(place.path);
    core::clearWorkNameTold(till, work);
    try {
        platform::File file =
            platform::File::open(work, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                 platform::Create::IfMissing);
        if (place.own) platform::keepToOwner(work, false);
        file.truncate(0);
        file.writeAt(0, recordText(records));
        file.sync();
        platform::renameFile(work, place.path);
        platform::flushFolder(place.folder);
    } catch (const platform::FileError&) {
        platform::deleteFile(work);
        throw;
    }
}

// Removes the record; the system's error in words when it stays, or when its removal could not
// be made sure on the disk (after a power cut it may be back).
std::string removeRecord(const core::Till& till, const std::string& path) {
    if (!platform::fileExists(path)) return {};
    // What became of the spool (sent and deleted, or cut to its rest) on the disk before the
    // record that says what of it went: the record lies in a folder of its own, whose flush does
    // not keep the spool's changes.
    if (folderOf(path) != till.programFolder) {
        try {
            platform::flushFolder(till.programFolder);
        } catch (const platform::FileError& error) {
            return error.what();
        }
    }
    if (!platform::deleteFile(path)) {
        const int error = errno;
        if (platform::fileExists(path))
            return platform::systemErrorText(error, platform::FileStep::Delete, path);
    }
    try {
        platform::flushFolder(folderOf(path));
    } catch (const platform::FileError& error) {
        return error.what();
    }
    return {};
}

using KnownHandOver = DevicesState::KnownHandOver;

// The record of a hand-over answered in this run stays on the disk, for `cause`: this run knows
// what the printer took and never asks, but a till started again finds the record and asks the
// cashier whether the document printed. The cashier hears now what the answer is then.
void tellRecordLeft(core::Till& till, const std::string& cause,
                    const std::optional<KnownHandOver>& handed) {
    const std::string& spool = till.devices.currentSpoolFile;
    const bool kick = till.devices.kickInHand;
    std::string what = kick ? "Kassalaatikon avauskoodi (tiedosto "_w + spool + ")"
                            : "Tiedoston "_w + spool + " tuloste";
    std::string answer;
    if (handed && handed->taken >= handed->bytes) {
        what += kick ? " meni kirjoittimelle." : " on tulostunut.";
        answer = "vastaa Ei.";
    } else if (handed && handed->taken == 0) {
        what += kick ? " ei mennyt kirjoittimelle." : " ei tulostunut.";
        answer = "vastaa Kyllä."_w;
    } else {
        what += " meni kirjoittimelle vain osaksi.";
        answer = "katso paperista, mitä siitä tulostui."_w;
    }
    till.boxes.show(
        "Tulostuksen kirjanpitoa ei saatu levylle: "_w + cause + ".\r\n" + what +
            " Tämä kassa tietää sen eikä kysy sitä. Jos kassa käynnistetään "
            "uudelleen ennen kuin levy on korjattu ja se kysyy, tulostuiko tuloste, "_w +
            answer + " Vapauta levytilaa tai korjaa levy.",
        ui::kOkOnly + ui::kIconExclamation, " Tulostusvirhe ");
}

// The hand-over of `spool` noted in this run and not yet answered, taken out of hand.
std::optional<KnownHandOver> handOverInHand(core::Till& till, const std::string& spool) {
    auto& inHand = till.devices.handOversInHand;
    const auto found = inHand.find(spool);
    if (found == inHand.end()) return std::nullopt;
    KnownHandOver handed = found->second;
    inHand.erase(found);
    return handed;
}

// Whether the current spool still begins with the bytes `handed` over.
bool spoolBeginsWith(const core::Till& till, const KnownHandOver& handed) {
    const auto bytes = platform::fileExists(spoolPath(till)) ? readSpool(till) : std::nullopt;
    return bytes && bytes->size() >= handed.bytes &&
           core::md5Hex(std::string_view(*bytes).substr(0, handed.bytes)) == handed.digest;
}

// Whether the spool begins with the very bytes the record says were handed over.
bool handedBytesThere(const HandOver& record, const std::string& spool) {
    return spool.size() >= record.bytes &&
           core::md5Hex(std::string_view(spool).substr(0, record.bytes)) == record.digest;
}

// Whether the current spool's record is this run's own, answered inside the bracket still open:
// its bytes are out of the spool already, and it goes once the bracket commits. A bracket taken
// back dropped its work for after the commit, and its record is then as a dead till's.
bool answeredInOpenBracket(core::Till& till, const std::string& spool) {
    auto& answered = till.devices.handOversInBracket;
    const auto found = answered.find(spool);
    if (found == answered.end()) return false;
    if (!found->second.expired()) return true;
    answered.erase(found);
    return false;
}

// Whether the queue the hand-over went to holds a job after its newest one before it: the print
// system took the document before the till stopped.
bool jobFoundInQueue(core::Till& till, const HandOver& record) {
    if (!record.queued || !printSystemAnswers(till)) return false;
    const std::optional<int> newest = newestJob(till, record.queued->queue);
    // A print system that ran out its limit here is tried with a short check for the rest of the
    // sign-in, so that the document after the question does not wait it again.
    if (!newest && till.devices.printQueues != nullptr) printerWaited(till, kPrintSystemKey, false);
    return newest && *newest > record.queued->lastKnownJob;
}

// How many bytes of `record`'s hand-over the printer took in this run (none when it never went),
// when its record could not be made to say so; the memory of it goes as it is used.
std::optional<std::size_t> takenKnownInRun(core::Till& till, const std::string& spool,
                                           const HandOver& record) {
    auto found = till.devices.handOversKnownInRun.find(spool);
    if (found == till.devices.handOversKnownInRun.end()) return std::nullopt;
    auto& taken = found->second;
    for (auto it = taken.begin(); it != taken.end(); ++it) {
        if (it->digest != record.digest || it->bytes != record.bytes) continue;
        const std::size_t count = it->taken;
        taken.erase(it);
        if (taken.empty()) till.devices.handOversKnownInRun.erase(found);
        return count;
    }
    return std::nullopt;
}

// Settles, against the current spool's bytes, the hand-overs that a till stopped during (or a
// bracket taken back) left in the record of `spool` at `place`: in order, while the current spool
// begins with the very bytes of each. A taken one is dropped from the spool without a question,
// and so is one its print queue holds; for an unanswered one the cashier, who sees the paper, is
// asked. A record that is not `trusted` (one in the program folder, where anyone who writes that
// folder could have laid it) only asks. What is settled leaves the record, the rest waits for the
// prints of the run made again. Says whether any was settled, and whether the cashier had one
// print again.
struct Settled {
    bool any = false;
    bool printAgain = false;
    // Why the spool could not be cut to what is still to print: it must not go now. Empty when
    // it could.
    std::string blocked;
};

// A record that is not one the till wrote, or claims what its place cannot prove, decides
// nothing: it is set aside under a name of its own and named, and the spool prints whole.
void setRecordAside(core::Till& till, const HandOverPlace& place, const std::string& finding) {
    std::string text = "Tulostuksen kirjanpito "_w + place.path + " ei kelpaa: " + finding +
                       ". Sen mukaan ei tehty mitään, "_w;
    try {
        const std::string aside = platform::firstFreeName(place.path, ".VIALLINEN");
        platform::renameEntry(place.path, aside);
        platform::flushFolder(place.folder);
        text += "vaan se siirrettiin nimelle " + aside + ".";
    } catch (const platform::FileError& error) {
        text += "eikä sitä voitu siirtää pois: "_w + error.what() + ".";
    }
    text += "\r\nTiedoston "_w + till.devices.currentSpoolFile +
            " tuloste tulostuu kokonaan, joten sen alku voi tulostua toiseen kertaan.";
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " Tulostusvirhe ");
}

Settled settleAt(core::Till& till, const HandOverPlace& place, const std::string& spool,
                 bool trusted) {
    const FoundRecord found = findRecord(place);
    if (!found.damage.empty()) {
        setRecordAside(till, place, found.damage);
        return {};
    }
    if (!found.records) return {};
    const std::vector<HandOver>& records = *found.records;
    if (!trusted &&
        std::ranges::any_of(records, [](const HandOver& r) { return r.taken.has_value(); })) {
        setRecordAside(till, place,
                       "se sanoo kirjoittimen ottaneen tulosteen, mutta se on ohjelmakansiossa, "
                       "johon muutkin voivat kirjoittaa, eikä se todista sitä"_w);
        return {};
    }
    std::size_t settled = 0;
    bool printAgain = false;
    for (const HandOver& record : records) {
        const auto bytes = platform::fileExists(spoolPath(till)) ? readSpool(till) : std::nullopt;
        if (record.bytes == 0 || !bytes || !handedBytesThere(record, *bytes)) break;
        ++settled;
        if (const auto taken = record.taken ? record.taken : takenKnownInRun(till, spool, record)) {
            if (const SpoolWrite cut = keepSpoolRestTold(till, *taken); !cut) {
                // Known still, for the print that finds the spool cut at last.
                if (!record.taken) {
                    till.devices.handOversKnownInRun[spool].push_back(
                        {record.digest, record.bytes, *taken});
                }
                return {true, false, cut.cause};
            }
            continue;
        }
        if (trusted && jobFoundInQueue(till, record)) {
            if (const SpoolWrite cut = keepSpoolRestTold(till, record.bytes); !cut)
                return {true, false, cut.cause};
            continue;
        }
        const int answer = till.boxes.show(
            "Kassa pysähtyi kesken tulostuksen, eikä tiedetä, tulostuiko tiedoston "_w + spool +
                " tuloste.\r\n\r\nTulostetaanko se uudelleen?",
            ui::kYesNo + ui::kIconQuestion, " Tulostusvirhe ");
        if (answer == ui::kAnswerYes) {
            printAgain = true;
        } else if (const SpoolWrite cut = keepSpoolRestTold(till, record.bytes); !cut) {
            return {true, false, cut.cause};
        }
    }
    if (settled == 0) return {};
    // A record of the program folder is never written again: what of it is left goes.
    if (settled == records.size() || !trusted) {
        // Left behind, the record no longer matches the spool's head, and goes at its next print.
        removeRecord(till, place.path);
        return {true, printAgain, {}};
    }
    try {
        writeRecord(till, spool,
                    {records.begin() + static_cast<std::ptrdiff_t>(settled), records.end()});
    } catch (const platform::FileError&) {
        // Kept whole, the settled ones would cut a later copy of the same document silently.
        removeRecord(till, place.path);
    }
    return {true, printAgain, {}};
}

// The records of `spool`: the one the program folder held before, then the till's own.
Settled settleRecord(core::Till& till, const std::string& spool) {
    const HandOverPlace own = handOverPlace(till, spool);
    const HandOverPlace before = programFolderPlace(till, spool);
    Settled settled;
    if (before.path != own.path) {
        settled = settleAt(till, before, spool, false);
        if (!settled.blocked.empty()) return settled;
    }
    if (answeredInOpenBracket(till, spool)) return settled;
    // A user without a state folder keeps them in the program folder, which proves nothing.
    const Settled mine = settleAt(till, own, spool, own.own);
    return {settled.any || mine.any, settled.printAgain || mine.printAgain, mine.blocked};
}

// The document stays in the spool and goes with its next print. Inside a bracket the spool's
// copy stands only once the bracket commits: a bracket taken back is told by its own end, and
// then the spool has no copy to wait.
void tellHandOverWaits(core::Till& till, const std::string& cause) {
    if (till.devices.kickInHand) {
        const std::string& spool = till.devices.currentSpoolFile;
        // A kick asked for while the spool's head could not be settled was never written: it
        // goes neither now nor with the spool's next print.
        tellDrawerNotOpened(
            till, "tulostusta ei voitu aloittaa: "_w + cause + ".\r\n" +
                      (till.devices.kickInSpool
                           ? "Avauskoodi odottaa tiedostossa " + spool +
                                 " ja lähtee kirjoittimelle sen seuraavan tulosteen mukana."_w
                           : "Avauskoodia ei kirjoitettu tiedostoon " + spool +
                                 ", eikä se lähde kirjoittimelle myöhemminkään."_w));
        return;
    }
    const std::string stored = till.storedBehindPrint.stored;
    const std::string text = "Tulostusta ei voitu aloittaa: "_w + cause + ".\r\n" +
                             (stored.empty() ? "" : stored + " ") +
                             "Tuloste on tallessa tiedostossa " + till.devices.currentSpoolFile +
                             " ja tulostuu sen seuraavan tulosteen mukana. Älä tulosta sitä "
                             "uudelleen."_w;
    core::runAfterCommit(till, [text](core::Till& committed) {
        committed.boxes.show(text, ui::kOkOnly + ui::kIconStop, " Tulostusvirhe ");
    });
}

}  // namespace

bool noteHandOver(core::Till& till, std::string_view handed,
                  const std::optional<QueuedHandOver>& queued) {
    const std::string& spool = till.devices.currentSpoolFile;
    const std::string path = recordPath(till);
    try {
        // A bracket that printed into the spool before keeps the record of that hand-over too,
        // until it commits.
        std::vector<HandOver> records;
        if (answeredInOpenBracket(till, spool)) {
            if (auto earlier = readRecord(till, spool)) records = std::move(*earlier);
        }
        records.push_back({handed.size(), core::md5Hex(handed), std::nullopt, queued});
        // The spool's bytes and name on the disk before the record that describes them: after a
        // power cut a record must never name bytes the spool lacks. The record lies in a folder
        // of its own, whose flush does not keep the spool's name.
        platform::flushFile(platform::resolvePath(spoolPath(till)));
        if (handOverPlace(till, spool).folder != till.programFolder)
            platform::flushFolder(till.programFolder);
        writeRecord(till, spool, records);
        till.devices.handOversInHand[spool] = {records.back().digest, handed.size(), 0};
        return true;
    } catch (const platform::FileError& error) {
        // A record left behind would ask at the next print about a hand-over that never went.
        if (!platform::deleteFile(path) && platform::fileExists(path)) {
            till.devices.handOversKnownInRun[spool].push_back(
                {core::md5Hex(handed), handed.size(), 0});
        }
        handOverNotBegun(till, error.what());
        return false;
    }
}

void handOverNotBegun(core::Till& till, const std::string& cause) {
    if (core::notHandedOverToCaller(till, till.devices.currentSpoolFile, cause)) return;
    tellHandOverWaits(till, cause);
}

std::optional<std::string> spoolToHandOver(core::Till& till) {
    if (!platform::fileExists(spoolPath(till))) return std::nullopt;
    std::string unread;
    std::optional<std::string> bytes = readSpool(till, unread);
    if (!bytes) handOverNotBegun(till, unread);
    return bytes;
}

void handOverTaken(core::Till& till, std::size_t taken) {
    const std::string spool = till.devices.currentSpoolFile;
    if (const auto inHand = till.devices.handOversInHand.find(spool);
        inHand != till.devices.handOversInHand.end()) {
        inHand->second.taken = std::min(taken, inHand->second.bytes);
    }
    if (!till.rollbackJournal.active()) return;
    std::optional<std::vector<HandOver>> records = readRecord(till, spool);
    if (!records) return;
    HandOver& record = records->back();
    record.taken = std::min(taken, record.bytes);
    ++till.devices.handOversTakenInBrackets;
    try {
        writeRecord(till, spool, *records);
    } catch (const platform::FileError&) {
        // Should the bracket be taken back and made again in this run, what the printer took is
        // known here and is not printed again; after a stop the record as it was asks the cashier.
        till.devices.handOversKnownInRun[spool].push_back(
            {record.digest, record.bytes, *record.taken});
        return;
    }
    if (answeredInOpenBracket(till, till.devices.currentSpoolFile)) return;
    auto held = std::make_shared<const int>(0);
    till.devices.handOversInBracket[spool] = held;
    const KnownHandOver known{record.digest, record.bytes, *record.taken};
    core::runAfterCommit(till, [spool, held, known](core::Till& committed) {
        committed.devices.handOversInBracket.erase(spool);
        const std::string left = removeRecord(committed, recordPath(committed, spool));
        if (left.empty()) return;
        // The record stays saying what the printer took: this run knows it, and the cashier is
        // told, since a later spool that begins with the same bytes would lose them.
        committed.devices.handOversKnownInRun[spool].push_back(known);
        tellRecordLeft(committed, left, known);
    });
}

void handOverAnswered(core::Till& till) {
    const std::string spool = till.devices.currentSpoolFile;
    const std::optional<KnownHandOver> handed = handOverInHand(till, spool);
    if (answeredInOpenBracket(till, spool)) return;
    // A spool that could not be cut after the printer took its head still begins with what
    // printed: cut now, or the record stays to say so, and this run drops those bytes at the
    // spool's next print.
    std::string left;
    if (handed && handed->taken > 0 && spoolBeginsWith(till, *handed)) {
        if (const SpoolWrite cut = keepSpoolRestTold(till, handed->taken); !cut) left = cut.cause;
    }
    if (left.empty()) left = removeRecord(till, recordPath(till));
    if (left.empty()) return;
    if (handed) till.devices.handOversKnownInRun[spool].push_back(*handed);
    tellRecordLeft(till, left, handed);
}

bool handOverRecorded(const core::Till& till) {
    const std::string& spool = till.devices.currentSpoolFile;
    return platform::fileExists(recordPath(till)) ||
           platform::fileExists(programFolderPlace(till, spool).path);
}

std::size_t spoolHeadKnownGone(core::Till& till) {
    const auto found = till.devices.handOversKnownInRun.find(till.devices.currentSpoolFile);
    if (found == till.devices.handOversKnownInRun.end()) return 0;
    for (const KnownHandOver& known : found->second) {
        if (spoolBeginsWith(till, known)) return known.taken;
    }
    return 0;
}

bool settleInterruptedHandOver(core::Till& till) {
    const std::string& spool = till.devices.currentSpoolFile;
    const Settled own = settleRecord(till, spool);
    if (!own.blocked.empty()) {
        handOverNotBegun(till, own.blocked);
        return false;
    }
    bool settled = own.any;
    // The device copies alternate between two spools: a bracket made again may spool its
    // document into the other one than the hand-over it repeats.
    std::string other;
    if (spool == kFirstLineSpool) other = kSecondLineSpool;
    if (spool == kSecondLineSpool) other = kFirstLineSpool;
    if (!other.empty()) {
        const Settled otherSpool = settleRecord(till, other);
        if (!otherSpool.blocked.empty()) {
            handOverNotBegun(till, otherSpool.blocked);
            return false;
        }
        if (otherSpool.any) settled = true;
    }
    // A record of the spool none of whose hand-overs the spool begins with belongs to documents
    // taken back and not made again, and goes; unless the other spool's matched: the run made
    // again prints its documents into the spools the other way round, and this one's waits.
    if (settled) return true;
    removeRecord(till, programFolderPlace(till, spool).path);
    if (!answeredInOpenBracket(till, spool)) removeRecord(till, recordPath(till, spool));
    return true;
}

void removeLeftSpoolWork(core::Till& till) {
    core::removeLeftWorkNameTold(
        till, platform::wholeFileWorkName(platform::resolvePath(spoolPath(till))));
    const std::string& spool = till.devices.currentSpoolFile;
    core::removeLeftWorkNameTold(till,
                                 platform::wholeFileWorkName(programFolderPlace(till, spool).path));
    // Nothing is touched in a folder that is not the user's own.
    const HandOverPlace own = handOverPlace(till, spool);
    if (own.own && platform::folderExists(own.folder) && !platform::notOwnFinding(own.folder, true))
        core::removeLeftWorkNameTold(till, platform::wholeFileWorkName(own.path));
}

bool settleHandOverAtStart(core::Till& till) {
    return settleRecord(till, till.devices.currentSpoolFile).printAgain;
}

}  // namespace devices
