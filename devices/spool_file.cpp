#include "devices/spool_file.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "core/companion_start.h"
#include "core/damaged_data_file.h"
#include "core/record_files.h"
#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "devices/print_handover.h"
#include "devices/spool_outcome.h"
#include "devices/unprinted_text.h"
#include "platform/file.h"
#include "platform/kept_printout.h"
#include "platform/line_print_handover.h"
#include "platform/system_error_text.h"
#include "platform/whole_file.h"

namespace devices {
namespace {

// What goes to the printer is the spool's own: a file laid at its name with other names too (a
// hard link to a file elsewhere) is refused, or that file's bytes would be printed.
std::string spoolBytes(const core::Till& till) {
    const platform::File spool = platform::File::openSharedRead(spoolPath(till));
    spool.refuseOtherNames();
    return spool.readAll();
}

// The spool as it is now: empty when there is none; nullopt, with why, when one is there but
// cannot be read.
std::optional<std::string> currentSpool(const core::Till& till, SpoolWrite& write) {
    if (!platform::fileExists(spoolPath(till))) return std::string();
    try {
        return spoolBytes(till);
    } catch (const platform::FileError& error) {
        write = {false, error.what()};
        return std::nullopt;
    }
}

// A spool is replaced whole: its new bytes go under a work name that then takes the spool's
// name, so a full disk or a cut leaves the spool as it was and never a part of a document that
// would print later without its end.
SpoolWrite replaceSpoolTold(const core::Till& till, std::string_view bytes) {
    const platform::WholeFileReplace replace =
        platform::replaceFileWhole(platform::resolvePath(spoolPath(till)), bytes, false);
    if (replace.cleared) core::tellWorkNameCleared(till, *replace.cleared);
    return {replace.written, replace.cause};
}

}  // namespace

SpoolInTurn::SpoolInTurn(core::Till& till, const std::string& spool)
    : till_(till), current_(till.devices.currentSpoolFile) {
    till.devices.currentSpoolFile = spool;
}

SpoolInTurn::~SpoolInTurn() {
    till_.devices.currentSpoolFile = current_;
}

std::string spoolPath(const core::Till& till) {
    return till.programFolder + till.devices.currentSpoolFile;
}

std::optional<std::string> readSpool(const core::Till& till) {
    std::string cause;
    return readSpool(till, cause);
}

std::optional<std::string> readSpool(const core::Till& till, std::string& cause) {
    try {
        return spoolBytes(till);
    } catch (const platform::FileError& error) {
        cause = error.what();
        return std::nullopt;
    }
}

SpoolWrite appendToSpool(core::Till& till, std::string_view bytes) {
    SpoolWrite write;
    const auto spool = currentSpool(till, write);
    if (!spool) return write;
    if (!till.rollbackJournal.active()) return replaceSpoolTold(till, *spool + std::string(bytes));
    // The document belongs to the bracket that prints it: a bracket taken back takes its copy out
    // of the spool too, and the run made again spools it anew, so that no copy waits there
    // beside the new one.
    const std::string path = platform::resolvePath(spoolPath(till));
    try {
        core::replaceWithBracket(till, path, *spool + std::string(bytes));
        return write;
    } catch (const platform::FileError& error) {
        platform::deleteFile(path + "~");
        return {false, error.what()};
    }
}

SpoolWrite writeSpoolAfresh(const core::Till& till, std::string_view bytes) {
    return replaceSpoolTold(till, bytes);
}

SpoolWrite makeSpoolLasting(const core::Till& till) {
    const std::string path = platform::resolvePath(spoolPath(till));
    try {
        if (platform::fileExists(path) && !platform::notPlainFileAt(path))
            platform::File::openSharedRead(path).sync();
        platform::flushFolder(till.programFolder);
        return {};
    } catch (const platform::FileError& error) {
        return {false, error.what()};
    }
}

SpoolWrite appendKickToSpool(const core::Till& till, std::string_view kick, std::size_t gone) {
    SpoolWrite write;
    const auto spool = currentSpool(till, write);
    if (!spool) return write;
    const std::string_view waiting = std::string_view(*spool).substr(std::min(gone, spool->size()));
    if (!kick.empty() && waiting.ends_with(kick)) return write;
    return replaceSpoolTold(till, *spool + std::string(kick));
}

bool keepSpoolRest(const core::Till& till, std::size_t sent) {
    return static_cast<bool>(keepSpoolRestTold(till, sent));
}

SpoolWrite keepSpoolRestTold(const core::Till& till, std::size_t sent) {
    SpoolWrite write;
    if (sent == 0) return write;
    const auto spool = currentSpool(till, write);
    if (!spool) return write;
    if (sent < spool->size()) return replaceSpoolTold(till, std::string_view(*spool).substr(sent));
    const std::string path = spoolPath(till);
    if (!platform::deleteFile(path)) {
        const int error = errno;
        if (platform::fileExists(path))
            return {false, platform::systemErrorText(error, platform::FileStep::Delete, path)};
    }
    return write;
}

// The spool's text lines, as ended by CR LF (a lone CR or LF ends a line too).
std::vector<std::string> spoolLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            line.push_back(c);
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void deleteSpool(const core::Till& till) {
    platform::deleteFile(spoolPath(till));
}

// A document that no companion takes is kept whole as a TULOSTE file of the work folder and
// named; a drawer kick (DALMO.KPD) stays in its spool, and the cashier is told once.
void companionNotStarted(core::Till& till, const std::string& portField) {
    if (till.devices.currentSpoolFile == kIngSpool ||
        till.devices.currentSpoolFile == kIngKickSpool) {
        spoolKept(till, portField, 0, PrintFault::NoProgram);
        return;
    }
    const auto bytes = spoolToHandOver(till);
    if (!bytes) return;
    // Kept as text of the till's own letters, not of the printer's code page.
    const std::string text = platform::spoolInTillLetters(till.devices.currentSpoolFile,
                                                          receiptPrinterTakesDos(till), *bytes);
    const bool labelJob = platform::isLabelJob(till.devices.currentSpoolFile);
    const char* advice = labelJob ? platform::keptLabelJobAdvice() : platform::keptPrintoutAdvice();
    if (!keepUnprintedDocument(till, text, advice).empty()) deleteSpool(till);
}

namespace {

// The spool under a hand-over name of its own (platform/line_print_handover.h): from here on the
// companion owns it, and the till's next document goes into a new spool. Empty when the spool
// could not be renamed (it then stays as it is).
std::string renameForCompanion(const core::Till& till, const std::string& portField) {
    const std::string from = platform::resolvePath(spoolPath(till));
    const std::string name =
        platform::nextHandOverName(till.programFolder, till.devices.currentSpoolFile, portField);
    try {
        platform::renameFile(from, till.programFolder + name);
    } catch (const platform::FileError&) {
        return {};
    }
    return till.programFolder + name;
}

// A companion that could not start leaves its hand-over: the spool takes it back, ahead of
// anything the spool got meanwhile, and the document goes as one that no program took.
void takeBackHandOver(core::Till& till, const std::string& handOver, const std::string& portField) {
    try {
        platform::renameFile(handOver, platform::resolvePath(spoolPath(till)));
    } catch (const platform::FileError&) {
        spoolKept(till, portField, 0, PrintFault::NoProgram);
        return;
    }
    companionNotStarted(till, portField);
}

void startCompanion(core::Till& till, const std::string& program, const std::string& portField,
                    const std::string& separator, const std::string& handOver) {
    if (!core::tryStartCompanion(till, program, portField + separator + handOver,
                                 platform::WindowStyle::MinimisedNoFocus)) {
        takeBackHandOver(till, handOver, portField);
    }
}

// The hand-overs of the port that wait for the open bracket's commit; those of a bracket taken
// back are forgotten.
std::vector<platform::LinePrintHandOver> handOversAtCommit(core::Till& till) {
    std::vector<platform::LinePrintHandOver> pending;
    auto& all = till.devices.handOversAtCommit;
    for (auto entry = all.begin(); entry != all.end();) {
        if (entry->second.held.expired()) {
            entry = all.erase(entry);
            continue;
        }
        if (auto handOver = platform::parseLinePrintHandOver(entry->second.name))
            pending.push_back(std::move(*handOver));
        ++entry;
    }
    return pending;
}

// Inside a write bracket the document is the bracket's: the spool takes its hand-over name with
// the commit, as a rename the journal records, and the companion starts after it. So a bracket
// taken back hands nothing over, and its run made again hands the document over once; a till
// that dies after the commit leaves the hand-over to the port's next companion, which prints
// every one waiting before its own. A spool whose hand-over waits already takes the new
// document with it. The name comes after every hand-over of the port waiting or to come.
void handOverAtCommit(core::Till& till, const std::string& program, const std::string& portField,
                      const std::string& separator) {
    const std::string spool = till.devices.currentSpoolFile;
    const auto pending = handOversAtCommit(till);
    if (till.devices.handOversAtCommit.contains(spool)) return;
    uint64_t last = 0;
    for (const auto& waiting : platform::waitingHandOvers(till.programFolder, portField))
        last = std::max(last, waiting.number);
    for (const auto& waiting : pending) {
        if (waiting.port == platform::linePrintPortTag(portField))
            last = std::max(last, waiting.number);
    }
    const std::string name = platform::linePrintHandOverName(spool, portField, last + 1);
    const std::string handOver = till.programFolder + name;
    try {
        core::renameWithBracket(till, spoolPath(till), handOver);
    } catch (const platform::FileError&) {
        spoolKept(till, portField, 0, PrintFault::Unreachable);
        return;
    }
    auto held = std::make_shared<const int>(0);
    till.devices.handOversAtCommit[spool] = {name, held};
    core::runAfterCommit(till, [=](core::Till& committed) {
        (void)held;
        committed.devices.handOversAtCommit.erase(spool);
        // A rename the commit could not make was told, and the document waits in its spool.
        if (!platform::fileExists(handOver)) return;
        // What follows speaks of the spool handed over, whichever the till prints into now.
        const std::string current = committed.devices.currentSpoolFile;
        committed.devices.currentSpoolFile = spool;
        startCompanion(committed, program, portField, separator, handOver);
        committed.devices.currentSpoolFile = current;
    });
}

// Starts the companion on the spool handed over; without a spool there is nothing to print.
void startOnHandOver(core::Till& till, const std::string& program, const std::string& portField,
                     const std::string& separator) {
    if (!platform::fileExists(spoolPath(till))) return;
    if (till.rollbackJournal.active()) {
        handOverAtCommit(till, program, portField, separator);
        return;
    }
    const std::string handOver = renameForCompanion(till, portField);
    if (handOver.empty()) {
        spoolKept(till, portField, 0, PrintFault::Unreachable);
        return;
    }
    startCompanion(till, program, portField, separator, handOver);
}

}  // namespace

// The companions read the port from the first five characters of their argument; DAL02.EXE
// takes the spool's path right after them, DALPR.BAT after a blank.
void startLinePrinterProgram(core::Till& till, const std::string& portField) {
    startOnHandOver(till, till.programFolder + "DAL02.EXE", portField, "");
}

void startLinePrinterCompanion(core::Till& till, const std::string& portField) {
    if (!core::findCompanion(till, till.programFolder + "DALPR.BAT").empty()) {
        startOnHandOver(till, till.programFolder + "DALPR.BAT", portField, " ");
    } else {
        startLinePrinterProgram(till, portField);
    }
}

}  // namespace devices
