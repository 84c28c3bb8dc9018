#include "sale/terminal_charge.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "cards/emv_terminal.h"
#include "core/amount_format.h"
#include "core/damaged_data_file.h"
#include "core/data_set_identity.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/journal.h"
#include "core/read_set_open.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/till_state_folder.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/own_state_folder.h"
#include "platform/system_error_text.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/terminal_charge_identity.h"
#include "sale/terminal_record_steps.h"

namespace sale {

using namespace platform::literals;

namespace {

std::string recordName(const core::Till& till) {
    return "DALMO." + till.storeRecord.tillId.str() + "V";
}

std::string folderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('/') + 1);
}

static_assert(kDataSetLength == core::kDataSetIdentityLength);

// A call's identity: drawn, so that no two calls of a till share one however its clock or its
// voucher numbers go.
std::string newCallId() {
    static constexpr std::string_view kSigns = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device source;
    std::string id;
    for (std::size_t n = 0; n < kCallIdLength; ++n) id += kSigns[source() % kSigns.size()];
    return id;
}

// The data set's identity as it stands; one that cannot be read is damaged, never none.
core::DataSetIdentity identityOf(const core::Till& till) {
    try {
        return core::readDataSetIdentity(till);
    } catch (const platform::FileError& error) {
        return {"", "sitä ei voitu lukea: "_w + error.what()};
    }
}

// The folder of every till's records in the user's state folder; empty when the user has none.
std::string recordsRoot() {
    const std::string state = platform::userStateFolder();
    return state.empty() ? std::string() : state + "maksupaate/";
}

// A folder of this till's records, by its name: "<till>-<digest>" or "<till>.<identity>", and
// what follows when it was set aside.
bool ofThisTill(const core::Till& till, const std::string& name) {
    const std::string part = core::tillPart(till);
    return name.size() > part.size() + 1 && name.starts_with(part) &&
           (name[part.size()] == '-' || name[part.size()] == '.');
}

bool setAsideName(const core::Till& till, const std::string& name) {
    return platform::upperCase(name).find(".VIALLINEN", core::tillPart(till).size() + 1) !=
           std::string::npos;
}

// This till's records of a data set: "<till>.<identity>/".
std::string dataSetFolder(const core::Till& till, const std::string& identity) {
    return recordsRoot() + core::tillPart(till) + "." + identity + "/";
}

// Where this till kept its records before the data set had an identity, and keeps those records
// until they go: by the data folder's path.
std::string pathFolder(const core::Till& till) {
    return core::tillStateFolder(till, "maksupaate");
}

// Every folder of this till's records, of any data set or data folder, but those set aside.
std::vector<std::string> tillFolders(const core::Till& till) {
    std::vector<std::string> folders;
    const std::string root = recordsRoot();
    if (root.empty()) return folders;
    for (const std::string& name : platform::listFolder(root, "*", true)) {
        if (ofThisTill(till, name) && !setAsideName(till, name))
            folders.push_back(root + name + "/");
    }
    return folders;
}

// Whether any entry (a file, a folder, a link) stands at the name.
bool entryAt(const std::string& path) {
    return platform::fileExists(path) || platform::notPlainFileAt(path).has_value();
}

TerminalRecord readOwnRecord(const core::Till& till, const std::string& folder) {
    if (const std::optional<std::string> finding = platform::notOwnFinding(folder, true)) {
        return DamagedTerminalRecord{"ei mitään"_w,
                                     "sen kansio ei ole kassan käyttäjän oma: "_w + *finding};
    }
    platform::OwnFileRead read;
    try {
        read = platform::readOwnFile(folder + recordName(till));
    } catch (const platform::FileError& error) {
        return DamagedTerminalRecord{"ei mitään"_w, "sitä ei voitu lukea: "_w + error.what()};
    }
    if (!read.present) return NoTerminalRecord{};
    if (!read.notOwn.empty()) {
        return DamagedTerminalRecord{"ei mitään"_w,
                                     "se ei ole kassan käyttäjän oma: "_w + read.notOwn};
    }
    std::variant<TerminalCharge, DamagedTerminalRecord> decoded = decodeTerminalCharge(read.bytes);
    if (auto* damaged = std::get_if<DamagedTerminalRecord>(&decoded)) return std::move(*damaged);
    return std::get<TerminalCharge>(std::move(decoded));
}

// The folder of this till's record of this data set: where it lies (`found`), else where a new
// one goes. Looked for at the data set's own place and at the place of the data folder's path,
// where records made before the data set had an identity lie; then in this till's other folders:
// a record of this data set there (its data folder moved since the record was rewritten in its
// old place), else one that may be this data set's (it carries no identity, or cannot be read),
// which is taken up as a record not this till's own: named, and no new call asked until the
// cashier has settled it. A record made at this very data folder under another identity is such a
// record too: the identity file lies in the shared folder, where anyone may put another, or it
// may have been lost and drawn anew. A record carrying another data set's identity, made at
// another data folder, is that data set's.
struct Place {
    std::string folder;
    bool found = false;
};

Place ownPlace(const core::Till& till, const std::string& identity) {
    if (recordsRoot().empty()) return {};
    const std::string own = identity.empty() ? std::string() : dataSetFolder(till, identity);
    const std::string byPath = pathFolder(till);
    for (const std::string& folder : {own, byPath}) {
        if (!folder.empty() &&
            (platform::notOwnFinding(folder, true) || entryAt(folder + recordName(till))))
            return {folder, true};
    }
    const std::string dataFolder = core::canonicalDataFolder(till);
    std::string mayBeOwn;
    for (const std::string& folder : tillFolders(till)) {
        if (folder == own || folder == byPath) continue;
        const TerminalRecord record = readOwnRecord(till, folder);
        if (std::holds_alternative<NoTerminalRecord>(record)) continue;
        const auto* charge = std::get_if<TerminalCharge>(&record);
        if (charge != nullptr && !identity.empty() && charge->dataSet == identity &&
            charge->till == till.storeRecord.tillId.str())
            return {folder, true};
        if (mayBeOwn.empty() &&
            (charge == nullptr || charge->dataSet.empty() || charge->dataFolder == dataFolder))
            mayBeOwn = folder;
    }
    if (!mayBeOwn.empty()) return {mayBeOwn, true};
    return {own.empty() ? byPath : own, false};
}

// What a record names of its data set: "tietojoukko ..., tietokansio ...".
std::string dataSetNamed(const TerminalCharge& charge) {
    const std::string folder =
        "tietokansio " + platform::withoutControlBytes(charge.dataFolder, false);
    return charge.dataSet.empty() ? folder : "tietojoukko " + charge.dataSet + ", " + folder;
}

// A record of this till's own making that is not of this till or this data set decides nothing:
// what it names is told, as of a damaged record.
std::optional<DamagedTerminalRecord> notThisTillsOwn(const core::Till& till,
                                                     const TerminalCharge& charge,
                                                     const core::DataSetIdentity& identity) {
    const auto refused = [&](const std::string& finding) {
        return DamagedTerminalRecord{"tila " + std::to_string(static_cast<int>(charge.state)) +
                                         ", kassa " +
                                         platform::withoutControlBytes(charge.till, false) + ", " +
                                         describeTerminalCharge(charge),
                                     finding};
    };
    if (charge.till != till.storeRecord.tillId.str()) {
        return refused("se on toisen kassan kirjaus, ei kassan "_w + till.storeRecord.tillId.str());
    }
    if (charge.dataSet.empty()) {
        if (charge.dataFolder == core::canonicalDataFolder(till)) return std::nullopt;
        return refused("se on toisen tietokansion kirjaus ("_w +
                       platform::withoutControlBytes(charge.dataFolder, false) +
                       "), tehty ennen tietojoukkojen tunnuksia, joten kassa ei tiedä, onko se "
                       "tämän tietojoukon"_w);
    }
    if (charge.dataSet == identity.identity) return std::nullopt;
    if (charge.dataFolder == core::canonicalDataFolder(till)) {
        return refused("se on tehty tässä tietokansiossa, mutta tietojoukon tunnuksella "_w +
                       platform::withoutControlBytes(charge.dataSet, false) +
                       ", joka ei ole tietojoukon nykyinen tunnus, joten kassa ei tiedä, onko se "
                       "tämän tietojoukon"_w);
    }
    if (!identity.damaged.empty()) {
        return refused(
            "tämän tietojoukon tunnus ei kelpaa, joten kassa ei tiedä, onko se tämän "
            "tietojoukon ("_w +
            dataSetNamed(charge) + ")");
    }
    return refused("se on toisen tietojoukon kirjaus ("_w + dataSetNamed(charge) + ")");
}

// A clock set back a little since the call (the machine's time corrected) leaves the call its own.
constexpr double kClockSetBack = 5.0 / (24 * 60);

// A record made later than now is a copy or a clock gone wrong: it decides nothing. One of an
// earlier day is the till's own all the same (a charge approved just before midnight, a till
// left open over night) and is settled as today's, named with its day.
std::optional<DamagedTerminalRecord> madeLater(const core::Till& till,
                                               const TerminalCharge& charge) {
    if (charge.time <= till.clock.now() + kClockSetBack) return std::nullopt;
    return DamagedTerminalRecord{
        "tila " + std::to_string(static_cast<int>(charge.state)) + ", " +
            describeTerminalCharge(charge),
        "se on kirjattu myöhemmäksi kuin kassan kello nyt, joten kassa ei voi todeta sitä "
        "omakseen"_w};
}

}  // namespace

std::string terminalCallFolder(const core::Till& till) {
    return ownPlace(till, identityOf(till).identity).folder;
}

std::string terminalChargePath(const core::Till& till) {
    const std::string folder = terminalCallFolder(till);
    return folder.empty() ? std::string() : folder + recordName(till);
}

int64_t saleCentsOf(platform::Currency total) {
    return total.rounded(2).raw() / (platform::Currency::kScale / 100);
}

TerminalCharge newTerminalCall(core::Till& till, TerminalCallState state, int32_t cents,
                               int16_t kind, const std::string& reference,
                               platform::Currency saleTotal) {
    return TerminalCharge{state,
                          till.storeRecord.tillId.str(),
                          core::canonicalDataFolder(till),
                          "",
                          newCallId(),
                          voucherToCome(till),
                          reference,
                          cents,
                          kind,
                          saleCentsOf(saleTotal),
                          till.sale.saleLineCount,
                          "",
                          "",
                          till.clock.now()};
}

void recordTerminalCharge(core::Till& till, const TerminalCharge& charge) {
    const core::DataSetIdentity identity = identityOf(till);
    const std::string folder = ownPlace(till, identity.identity).folder;
    if (folder.empty()) {
        throw platform::FileError(
            "Kassan käyttäjällä ei ole omaa kansiota (HOME tai XDG_STATE_HOME puuttuu)"_w,
            platform::OpenFailure{platform::OpenFailure::Kind::Missing, ENOENT, ""});
    }
    // A record made before the data set had an identity was read as this data set's by its data
    // folder: from now on it carries the identity, and stays the data set's wherever it moves.
    TerminalCharge kept = charge;
    if (kept.dataSet.empty()) kept.dataSet = identity.identity;
    platform::makeOwnFolder(folder);
    core::replaceOwnTextFile(till, folder + recordName(till), encodeTerminalCharge(kept));
}

void removeLeftTerminalRecordWork(const core::Till& till) {
    const std::string folder = terminalCallFolder(till);
    if (folder.empty() || !platform::folderExists(folder) || platform::notOwnFinding(folder, true))
        return;
    core::removeLeftReplacementTold(till, folder + recordName(till));
}

TerminalRecord readTerminalRecord(core::Till& till) {
    const core::DataSetIdentity identity = identityOf(till);
    const Place place = ownPlace(till, identity.identity);
    if (!place.found) return NoTerminalRecord{};
    TerminalRecord record = readOwnRecord(till, place.folder);
    const auto* charge = std::get_if<TerminalCharge>(&record);
    if (charge == nullptr) return record;
    if (std::optional<DamagedTerminalRecord> refused = notThisTillsOwn(till, *charge, identity))
        return std::move(*refused);
    // Judged by the journal as it stands, whether the caller holds the data files or not (the
    // start and the menu have let them go).
    const core::ReadSetOpen readable(till);
    if (carriedByVoucher(*charge) && takenByStoredVoucher(till, *charge)) {
        try {
            removeTerminalRecord(till);
        } catch (const platform::FileError&) {
            // The journal shows it taken: it reads as none again, whenever it goes.
        }
        return NoTerminalRecord{};
    }
    if (std::optional<DamagedTerminalRecord> refused = madeLater(till, *charge))
        return std::move(*refused);
    return record;
}

void removeTerminalRecord(const core::Till& till) {
    const std::string path = terminalChargePath(till);
    if (path.empty()) return;
    if (!platform::deleteFile(path)) {
        const int error = errno;
        if (platform::fileExists(path)) {
            throw platform::FileError(
                platform::systemErrorText(error, platform::FileStep::Delete, path),
                platform::OpenFailure{platform::OpenFailure::Kind::Other, error, path});
        }
    }
    // Gone only once the folder says so: a power cut must not bring the record back.
    platform::flushFolder(folderOf(path));
}

std::string bindTerminalChargeToVoucher(core::Till& till, const std::string& voucher) {
    const TerminalRecord record = readTerminalRecord(till);
    const auto* charge = std::get_if<TerminalCharge>(&record);
    if (charge == nullptr || !carriedByVoucher(*charge)) return {};
    if (charge->voucher != voucher) {
        TerminalCharge bound = *charge;
        bound.voucher = voucher;
        recordTerminalCharge(till, bound);
    }
    return charge->callId;
}

void closeTerminalChargeAfterVoucher(core::Till& till) {
    // Read, a record the stored voucher carries goes (readTerminalRecord); any other stays.
    readTerminalRecord(till);
}

std::string setTerminalRecordAside(const core::Till& till, const DamagedTerminalRecord& damaged) {
    const std::string folder = terminalCallFolder(till);
    // A folder that is not the user's own goes aside whole; the record inside it is not touched.
    const bool folderNotOwn = platform::notOwnFinding(folder, true).has_value();
    const std::string path =
        folderNotOwn ? folder.substr(0, folder.size() - 1) : folder + recordName(till);
    return core::setAsideDamaged(path,
                                 damaged.finding + " (luettavissa: "_w + damaged.readable + ")",
                                 "Tarkista maksupäätteen omista raporteista, mitä sille kuului."_w)
        .what();
}

std::string describeTerminalCharge(const TerminalCharge& charge) {
    const platform::Currency amount =
        platform::Currency::fromRaw(int64_t{charge.cents} * (platform::Currency::kScale / 100));
    // A call not answered yet has no reference; what the cashier sees of one has no control byte.
    const std::string reference =
        charge.reference.empty()
            ? std::string()
            : ", viite " + platform::withoutControlBytes(charge.reference, false);
    return core::formatTwoDecimals(amount) + " euroa" + reference + ", tosite " + charge.voucher +
           ", " + core::formatDateLong(charge.time) + " klo " + core::formatTime(charge.time);
}

std::string unansweredCallText(const TerminalCharge& charge) {
    const std::string described =
        " (" + describeTerminalCharge(charge) + "), mutta ei sen vastausta";
    const std::string mayNotHaveGone = ": pyyntö ei ehkä ehtinyt maksupäätteelle."_w;
    if (charge.state == TerminalCallState::Asked)
        return "Kassa kirjasi pyytävänsä maksupäätteeltä veloitusta"_w + described + mayNotHaveGone;
    // A refund asked as a transaction of its own is a stored voucher's, for its credit voucher; a
    // charge's refund keeps the charge's kind.
    if (charge.kind == cards::emv_kind::kRefund) {
        return "Kassa kirjasi pyytävänsä maksupäätteeltä tositteen maksun hyvitystä"_w + described +
               " eikä hyvitystositetta"_w + mayNotHaveGone;
    }
    return "Kassa kirjasi pyytävänsä maksupäätteeltä hyvitystä veloituksesta"_w + described +
           mayNotHaveGone;
}

namespace {

// Records set aside and still there: a record in any folder of this till, and a folder set aside.
void noteSetAside(const core::Till& till, std::vector<std::string>& notes) {
    const std::string root = recordsRoot();
    if (root.empty()) return;
    const std::string recordAside = platform::upperCase(recordName(till) + ".VIALLINEN");
    const auto noteEach = [&](const std::string& where, const auto& setAside) {
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(platform::nativePath(where), error)) {
            const std::string name = platform::toWindows1252(entry.path().filename().string());
            if (setAside(name)) {
                notes.push_back("Vioittunut maksupäätteen kirjaus "_w + where + name +
                                " odottaa tarkistusta.");
            }
        }
    };
    for (const std::string& folder : tillFolders(till)) {
        noteEach(folder, [&](const std::string& name) {
            return platform::upperCase(name).starts_with(recordAside);
        });
    }
    noteEach(root, [&](const std::string& name) {
        return ofThisTill(till, name) && setAsideName(till, name);
    });
}

// What a whole record tells that is still to be settled; nothing for a charge refunded.
std::optional<std::string> openStateText(const TerminalCharge& charge) {
    switch (charge.state) {
        case TerminalCallState::Asked:
        case TerminalCallState::RefundAsked:
            return unansweredCallText(charge);
        case TerminalCallState::Approved:
            return "Maksupäätteen veloitus ("_w + describeTerminalCharge(charge) +
                   ") puuttuu tositteista."_w;
        case TerminalCallState::Refunded:
            // A refunded charge is settled; a refunded voucher lacks its credit voucher.
            if (charge.kind == cards::emv_kind::kRefund) {
                return "Maksupääte on hyvittänyt tositteen maksun ("_w +
                       describeTerminalCharge(charge) +
                       "), mutta hyvitystositetta ei tallennettu."_w;
            }
            break;
    }
    return std::nullopt;
}

std::string damagedNote(const std::string& path, const DamagedTerminalRecord& damaged) {
    return "Maksupäätteen tapahtuman kirjaus "_w + path + " ei kelpaa: " + damaged.finding +
           " (luettavissa: "_w + damaged.readable + ").";
}

// The records of this till in its other folders: another data set's open call is named with its
// data set, never taken into this data set's vouchers; any other record there (one more that may
// be this data set's, or one that cannot be read) is named as not valid here.
void noteRecordsElsewhere(const core::Till& till, const std::string& ownFolder,
                          const core::DataSetIdentity& identity, std::vector<std::string>& notes) {
    const std::string dataFolder = core::canonicalDataFolder(till);
    for (const std::string& folder : tillFolders(till)) {
        if (folder == ownFolder) continue;
        const std::string path = folder + recordName(till);
        const TerminalRecord record = readOwnRecord(till, folder);
        if (const auto* damaged = std::get_if<DamagedTerminalRecord>(&record)) {
            notes.push_back(damagedNote(path, *damaged));
            continue;
        }
        const auto* charge = std::get_if<TerminalCharge>(&record);
        if (charge == nullptr) continue;
        const bool anotherDataSet = !charge->dataSet.empty() && identity.damaged.empty() &&
                                    charge->dataSet != identity.identity &&
                                    charge->dataFolder != dataFolder &&
                                    charge->till == till.storeRecord.tillId.str();
        if (!anotherDataSet) {
            const std::optional<DamagedTerminalRecord> refused =
                notThisTillsOwn(till, *charge, identity);
            notes.push_back(damagedNote(
                path, refused.value_or(DamagedTerminalRecord{
                          describeTerminalCharge(*charge),
                          "kassalla on tämän tietojoukon kirjaus jo toisessa kansiossa, joten "
                          "tätä ei käytetä"_w})));
            continue;
        }
        if (const std::optional<std::string> open = openStateText(*charge)) {
            notes.push_back("Toisen tietojoukon ("_w + dataSetNamed(*charge) +
                            ") maksupäätteen kirjaus "_w + path + ": " + *open +
                            " Kassa ei ota sitä tämän tietojoukon tositteisiin eikä hyvitä sitä: "
                            "se hoidetaan siinä tietojoukossa."_w);
        }
    }
}

// A record in the work or data folder, where it once lay, may be anyone's: it is never read, and
// named so that what it tells is checked on the terminal.
void noteRecordsLeftInSharedFolders(const core::Till& till, std::vector<std::string>& notes) {
    std::vector<std::string> folders{till.workFolder};
    if (platform::upperCase(till.dataFolder) != platform::upperCase(till.workFolder))
        folders.push_back(till.dataFolder);
    for (const std::string& folder : folders) {
        const std::string path = platform::resolvePath(folder + recordName(till));
        if (folder.empty() || !platform::fileExists(path)) continue;
        notes.push_back("Kansiossa on maksupäätteen tapahtuman kirjaus "_w + path +
                        ", jota kassa ei käytä, koska muutkin voivat kirjoittaa sinne: se ei "
                        "hyvitä eikä tallenna mitään. Tarkista maksupäätteen raportista, onko "
                        "siinä mainittu tapahtuma hoidettu, ja poista tiedosto."_w);
    }
}

}  // namespace

std::optional<std::string> openTerminalRecordNotice(core::Till& till) {
    std::vector<std::string> notes;
    const core::DataSetIdentity identity = identityOf(till);
    // Where the record lay before it was read: one its voucher took goes as it is read.
    const std::string ownFolder = terminalCallFolder(till);
    if (!identity.damaged.empty()) {
        notes.push_back("Tietojoukon tunnus "_w + core::dataSetIdentityPath(till) +
                        " ei kelpaa: " + identity.damaged +
                        ". Maksupäätteellä ei voi maksaa ennen kuin se on korjattu."_w);
    }
    const TerminalRecord record = readTerminalRecord(till);
    if (const auto* charge = std::get_if<TerminalCharge>(&record)) {
        if (std::optional<std::string> open = openStateText(*charge))
            notes.push_back(std::move(*open));
    } else if (const auto* damaged = std::get_if<DamagedTerminalRecord>(&record)) {
        notes.push_back(damagedNote(terminalChargePath(till), *damaged));
    }
    noteRecordsElsewhere(till, ownFolder, identity, notes);
    noteSetAside(till, notes);
    noteRecordsLeftInSharedFolders(till, notes);
    if (notes.empty()) return std::nullopt;
    std::string text;
    for (const std::string& note : notes) text += note + "\r\n";
    return text +
           "Tarkista maksupäätteen viimeisestä kuitista tai raportista, mitä tapahtui, ja "
           "ratkaise "
           "asia, kun seuraavan kerran maksat maksupäätteellä."_w;
}

}  // namespace sale
