#pragma once
// Text pages on a printer through the desktop's printing (the classic printer object): one
// document of lines in one font, top to bottom, a new page when one is full.

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct PrinterFont {
    std::string name;  // Windows-1252, as the settings give it
    double points = 10;
    bool bold = false;

    bool operator==(const PrinterFont&) const = default;
};

// A page of the printer in its own units: the printable height and the height of one line of
// "X" in the font asked about.
struct PageMeasure {
    int printableHeight = 0;
    int lineHeight = 0;
};

// Report lines on a printed page, as the report viewer numbers its pages and the print program
// breaks them: the printable height over the height of a line, less ten for the margins; this
// many when the printer cannot be asked or its page would hold no line.
inline constexpr int kReportLinesWithoutPrinter = 74;
inline int reportLinesPerPage(const std::optional<PageMeasure>& page) {
    if (!page || page->lineHeight < 1) return kReportLinesWithoutPrinter;
    const int lines = page->printableHeight / page->lineHeight - 10;
    return lines < 1 ? kReportLinesWithoutPrinter : lines;
}

// What became of a document handed to the desktop's printing. One without an answer may still
// come out (the print system may have taken it after the limit).
enum class PagePrint { Printed, Failed, NoAnswer };

class PagePrinter {
  public:
    virtual ~PagePrinter() = default;
    // Prints the lines (Windows-1252) in portrait as one document on the queue (empty: the
    // default printer); a line beginning with a form feed begins a new page.
    virtual PagePrint printLines(const std::string& queue, const PrinterFont& font,
                                 const std::vector<std::string>& lines) = 0;
    // The page of the queue (empty: the default printer) in the font; nullopt when the printer
    // cannot be asked (or, for a printer that answers in the background, has not answered yet).
    virtual std::optional<PageMeasure> measurePage(const std::string& queue,
                                                   const PrinterFont& font) = 0;
};

}  // namespace platform
