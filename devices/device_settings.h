#pragma once
// Reading the device settings of registry section "Kuitit": the port field that names a printer
// port, the code lists that hold printer and display bytes, and the whole-number settings with
// the rest times.

#include <cstddef>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// A value of section "Kuitit" (Windows-1252).
std::string deviceSetting(const core::Till& till, const std::string& key,
                          const std::string& defaultValue = "");

// Whether the receipt printer takes its letters in the DOS code page ("Merkistö" DOS; Windows
// otherwise): its spool then holds them so.
bool receiptPrinterTakesDos(const core::Till& till);

// The first five characters of a port setting, padded with blanks to five and upper-cased: its
// first three name the port type, its fourth is the serial port digit.
std::string portField(const std::string& portSetting);
// The serial port number of a port text: its fourth character as a number (0 when none).
int portDigit(const std::string& portText);

// The bytes of a code list such as "027/065/027/100/014": three decimal digits give a byte, then
// the list goes on at its fifth character, while more than `keep` characters remain. A value
// above 255 gives no byte.
std::string codeListBytes(const std::string& list, std::size_t keep = 0);

// A whole-number setting read as its leading number (no number: 0), below 0 taken as 0 and
// above `most` as `most`.
int wholeSetting(const core::Till& till, const std::string& key, const std::string& defaultValue,
                 int most);
// A rest time in seconds ("Viive", "LaatikkoViive", "PuskuriAika"): a whole number from 0 to 59,
// since the waits count only the seconds field of the time passed and could never reach more.
int restSeconds(const core::Till& till, const std::string& key, const std::string& defaultValue);

}  // namespace devices
