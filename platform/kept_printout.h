#pragma once
// A printout that no printer took, kept as a text file of its own so that it is not lost:
// TULOSTE-<yyyymmdd>-<hhmmss>.TXT in the given folder, named by the moment of printing, with a
// number added when two come within one second. The file is for the user to open and print on
// the desktop once the printer works (the program never reads it back), so it is written as the
// desktop reads text: UTF-8, each line ended by a line feed.

#include <string>
#include <string_view>

#include "platform/utf8_literal.h"

namespace platform {

// Writes the printed text (Windows-1252, lines ended by CR LF, a lone CR or LF) into a new file
// of the folder (ending with "/") as UTF-8 with LF line ends, and returns its path; empty when
// it could not be written. Page breaks (form feeds) and tabs stay; other control bytes are the
// printer's commands (start and cutter codes, a drawer kick), which a text file cannot carry, and
// are left out. The path is returned only once the file is on the disk; one that could not be
// written whole is removed.
std::string keepPrintout(const std::string& folder, double now, const std::string& text);
// The same; a part of the file that could not be removed either (the disk failing for deletes
// too) is named in `leftover`, for the caller to remove once the user has been told.
std::string keepPrintout(const std::string& folder, double now, const std::string& text,
                         std::string& leftover);

// The label printer's job file. The till writes a label's letters in the DOS code page, whatever
// printer takes the receipts.
inline constexpr const char* kLabelJobFile = "argox.txt";

// Whether a spool is a label job: its own name compared without regard to case.
bool isLabelJob(std::string_view spoolName);

// A spool's bytes in the till's own letters, for keepPrintout: a label job's and, when the
// receipt printer takes DOS, every other document's are turned from the DOS code page.
std::string spoolInTillLetters(std::string_view spoolName, bool receiptPrinterTakesDos,
                               const std::string& bytes);

// What the user is to do with a kept printout, for every notice that names one (UTF-8).
inline const char* keptPrintoutAdvice() {
    using namespace literals;
    return "Avaa tiedosto tekstieditorilla ja tulosta se työpöydältä, kun tulostin toimii."_utf8;
}

// What the user is to do with a kept label job (UTF-8): the file holds the label printer's
// commands with the labels' texts, which a desktop printer does not print as labels.
inline const char* keptLabelJobAdvice() {
    using namespace literals;
    return "Tiedostossa ovat tarratulostimen komennot: tulosta tarrat uudelleen, kun "
           "tarratulostin toimii."_utf8;
}

}  // namespace platform
