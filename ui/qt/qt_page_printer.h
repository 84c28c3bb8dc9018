#pragma once
// The desktop's printing behind platform::PagePrinter: text lines drawn page after page through
// Qt's print support, the classic fonts mapped as on screen ("Courier New" prints in
// Liberation Mono). Needs the QApplication of the run.

#include <string>

#include "platform/page_printer.h"

namespace ui::qt {

class QtPagePrinter : public platform::PagePrinter {
  public:
    QtPagePrinter() = default;
    // Every document goes to this PDF file (native path) instead of a printer.
    explicit QtPagePrinter(std::string pdfFile) : pdfFile_(std::move(pdfFile)) {}

    // Waits for the print system as long as it takes: the till runs it in a program of its own
    // (ui/qt/page_print_child.h).
    platform::PagePrint printLines(const std::string& queue, const platform::PrinterFont& font,
                                   const std::vector<std::string>& lines) override;
    std::optional<platform::PageMeasure> measurePage(const std::string& queue,
                                                     const platform::PrinterFont& font) override;

  private:
    static bool drawLines(const std::string& pdfFile, const std::string& queue,
                          const platform::PrinterFont& font, const std::vector<std::string>& lines);

    std::string pdfFile_;
};

}  // namespace ui::qt
