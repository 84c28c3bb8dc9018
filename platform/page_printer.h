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

class PagePrinter {
  public:
    virtual ~PagePrinter() = default;
    // Prints the lines (Windows-1252) in portrait as one document on the queue (empty: the
    // default printer); false when nothing could be printed.
    virtual bool printLines(const std::string& queue, const PrinterFont& font,
                            const std::vector<std::string>& lines) = 0;
    // The page of the queue (empty: the default printer) in the font; nullopt when the printer
    // cannot be asked.
    virtual std::optional<PageMeasure> measurePage(const std::string& queue,
                                                   const PrinterFont& font) = 0;
};

}  // namespace platform
