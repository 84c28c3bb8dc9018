#pragma once
// The receipt spool file named by Till::devices.currentSpoolFile in the program folder: written by
// the receipt printing and the drawer kick, read and deleted by the back-end that sends it. A
// spool that a failed send left behind is appended to, so it goes out ahead of the next print.
// Every change writes the spool whole under a work name that then replaces it: a disk that fills
// leaves the spool as it was, never with a part of a document in it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kept_printout.h"

namespace core {
struct Till;
}  // namespace core

namespace devices {

// The spool names of the port types.
inline constexpr const char* kSerialSpool = "DALMO.KPC";
inline constexpr const char* kRawSpool = "DALMO.KPX";
inline constexpr const char* kDriverSpool = "DALMO.KPZ";
inline constexpr const char* kIngSpool = "DALMO.KPD";
// The drawer kick's spool of every other port type is DALMO.KPD; an ING till prints its receipts
// from that file, so its kick waits in one of its own and never goes into a receipt's text.
inline constexpr const char* kIngKickSpool = "DALMO.KPL";
inline constexpr const char* kFirstLineSpool = "DALMO.KPA";
inline constexpr const char* kSecondLineSpool = "DALMO.KPB";
// An A4 sheet for the desktop's printing, while it is handed over.
inline constexpr const char* kSheetSpool = "DALMO.KPS";
// The label printer's job, sent as a spool of its own.
inline constexpr const char* kLabelJob = platform::kLabelJobFile;
// Every spool the till writes in the program folder.
inline constexpr const char* kEverySpool[] = {kSerialSpool,     kRawSpool,     kDriverSpool,
                                              kIngSpool,        kIngKickSpool, kFirstLineSpool,
                                              kSecondLineSpool, kSheetSpool,   kLabelJob};
// Every line of a spool ends in CR LF.
inline const std::string kLineEnd = "\r\n";

// Makes `spool` the current spool for as long as it lives, the one current before it after.
class SpoolInTurn {
  public:
    SpoolInTurn(core::Till& till, const std::string& spool);
    SpoolInTurn(const SpoolInTurn&) = delete;
    SpoolInTurn& operator=(const SpoolInTurn&) = delete;
    ~SpoolInTurn();

  private:
    core::Till& till_;
    const std::string current_;
};

std::string spoolPath(const core::Till& till);
// The whole spool file; nullopt when it cannot be read.
std::optional<std::string> readSpool(const core::Till& till);
// The same, with the system's error in words in `cause` when it cannot be read.
std::optional<std::string> readSpool(const core::Till& till, std::string& cause);
// What became of a write of the spool: false, with the system's error in words, when the file
// could not be read or written.
struct SpoolWrite {
    bool written = true;
    std::string cause;
    explicit operator bool() const { return written; }
};
// Inside a write bracket the append is part of it (see devices/print_handover.h).
SpoolWrite appendToSpool(core::Till& till, std::string_view bytes);
SpoolWrite writeSpoolAfresh(const core::Till& till, std::string_view bytes);
// The spool's bytes and name made to last on the disk (the file and the program folder flushed),
// so that a mark owing what the spool holds can go: a power cut then keeps the document waiting
// whole. False, with the system's error in words, when the disk did not confirm it.
SpoolWrite makeSpoolLasting(const core::Till& till);
// Puts a drawer kick behind whatever waits in the spool, so that a document left by a failed send
// goes out first and is never overwritten by the kick; a kick already waiting at the end of the
// spool is not added again, so failed kicks do not pile up. The spool's first `gone` bytes went to
// the printer already (their cut failed): a kick among them waits for nothing, and the new one is
// added. Not written, with the system's error, when the spool cannot be read or written; the
// spool is then as it was.
SpoolWrite appendKickToSpool(const core::Till& till, std::string_view kick, std::size_t gone);
void deleteSpool(const core::Till& till);
// The spool's text lines, as ended by CR LF (a lone CR or LF ends a line too).
std::vector<std::string> spoolLines(const std::string& bytes);
// After a send that the printer took `sent` bytes of before it stopped: only the rest stays, so
// what was printed is not printed again. false when the spool could not be changed.
bool keepSpoolRest(const core::Till& till, std::size_t sent);
// The same, with the system's error in words when the spool could not be changed.
SpoolWrite keepSpoolRestTold(const core::Till& till, std::size_t sent);

// Hands the spool to the line printer program DAL02.EXE of the program folder, without waiting:
// the spool is renamed to a hand-over of its own first (platform/line_print_handover.h), so the
// companion never reads a spool the till still writes, and the companions print one at a time,
// in order. A document that no program takes is kept as a TULOSTE file and named
// (devices/unprinted_text.h); a drawer kick stays in its spool. Inside a write bracket the spool
// takes its hand-over name with the commit, and the program starts after it: a bracket taken back
// hands nothing over, so that its run made again prints the document once.
void startLinePrinterProgram(core::Till& till, const std::string& portField);

// Hands the spool to the line-printer companion of the installation, without waiting:
// DALPR.BAT when the program folder has it, otherwise DAL02.EXE.
void startLinePrinterCompanion(core::Till& till, const std::string& portField);

}  // namespace devices
