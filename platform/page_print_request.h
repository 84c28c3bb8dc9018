#pragma once
// A document or a page measure for the desktop's printing, as the till hands it to the program
// that does the printing for it (platform/page_print_program.h) in a file: the kind, the queue,
// the font and the lines, each line with its length so that any byte may stand in it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/page_printer.h"

namespace platform {

// The option that starts a program as the desktop's printing, followed by the request file.
inline constexpr const char* kPagePrintOption = "--sivutuloste";

struct PagePrintRequest {
    bool measure = false;  // the page's measure only; no document
    std::string queue;
    PrinterFont font;
    std::vector<std::string> lines;
};

std::string encodePagePrintRequest(const PagePrintRequest& request);
// nullopt for a file that is not a whole request.
std::optional<PagePrintRequest> decodePagePrintRequest(std::string_view bytes);

// The measure's answer on the program's output: "<height> <line height>".
std::string encodePageMeasure(const PageMeasure& page);
std::optional<PageMeasure> decodePageMeasure(std::string_view answer);

}  // namespace platform
