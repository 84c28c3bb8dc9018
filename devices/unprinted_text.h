#pragma once
// A printout that no printer took (the sheet printer failed or there is none, or the till has no
// receipt printer for a document asked for by hand) is kept as a text file in the work folder,
// TULOSTE-<date>-<time>.TXT, and a notice names the file once, so that nothing printed is lost in
// silence and the work goes on.

#include <string>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// Keeps the lines in a new file of the work folder, as a desktop reads text
// (platform/kept_printout.h), and tells where and what to do with it; when even the file cannot
// be written, the notice says so. Nothing is kept of an empty printout. Returns the file's path;
// empty when nothing was kept.
std::string keepUnprintedText(core::Till& till, const std::vector<std::string>& lines);
// The same of a document's bytes (a spool that no program took), told with the advice given
// (UTF-8, platform/kept_printout.h).
std::string keepUnprintedDocument(core::Till& till, const std::string& text, const char* advice);

}  // namespace devices
