/*
 * Draws text lines onto a QPrinter, page after page, and measures page and line height in the
 * printer's own pixels. Both public methods go the same way: choose the target, check that it is
 * known, set portrait, then take font metrics of the printer rather than the screen. Each call
 * makes a QPrinter of its own, so only the PDF path is kept between calls.
 */
#include "ui/qt/qt_page_printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "ui/qt/qt_text.h"
#include "ui/qt/widget_style.h"

namespace ui::qt {

namespace {
// The PDF file wins over the queue; with both empty the QPrinter keeps the system's default
// printer.
void choosePrinter(QPrinter& printer, const std::string& pdfFile, const std::string& queue) {
    if (!pdfFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdfFile));
    } else if (!queue.empty()) {
        printer.setPrinterName(toQString(queue));
    }
}

// Whether the print system knows the printer: QPainter::begin on one it does not know fails with
// a note of Qt's own on the terminal, and the caller tells the failure in its own words.
bool printerKnown(const QPrinter& printer) {
    if (!printer.isValid()) return false;
    if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
    return !QPrinterInfo::printerInfo(printer.printerName()).isNull();
}

QFont printerFont(const platform::PrinterFont& font) {
    // In points, not in the screen's pixels: the printer has a resolution of its own.
    QFont printed(fontFamilyFor(font.name));
    // A size of zero or less falls back to 10 points, as QFont takes only sizes above zero.
    printed.setPointSizeF(font.points > 0 ? font.points : 10);
    printed.setBold(font.bold);
    return printed;
}
}  // namespace

std::optional<platform::PageMeasure> QtPagePrinter::measurePage(const std::string& queue,
                                                                const platform::PrinterFont& font) {
    QPrinter printer(QPrinter::HighResolution);
    choosePrinter(printer, pdfFile_, queue);
    if (!printerKnown(printer)) return std::nullopt;
    printer.setPageOrientation(QPageLayout::Portrait);
    const QFontMetrics metrics(printerFont(font), &printer);
    // Pixels at the printer's resolution, the unit the metrics use too, so the two heights can be
    // compared.
    const int height = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    const int line = metrics.height();  // the height of a line of "X"
    if (height <= 0 || line <= 0) return std::nullopt;
    return platform::PageMeasure{height, line};
}

platform::PagePrint QtPagePrinter::printLines(const std::string& queue,
                                              const platform::PrinterFont& font,
                                              const std::vector<std::string>& lines) {
    return drawLines(pdfFile_, queue, font, lines) ? platform::PagePrint::Printed
                                                   : platform::PagePrint::Failed;
}

bool QtPagePrinter::drawLines(const std::string& pdfFile, const std::string& queue,
                              const platform::PrinterFont& font,
                              const std::vector<std::string>& lines) {
    QPrinter printer(QPrinter::HighResolution);
    choosePrinter(printer, pdfFile, queue);
    if (!printerKnown(printer)) return false;
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("NoxWin"));

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setFont(printerFont(font));
    const QFontMetrics metrics = painter.fontMetrics();
    const int pageHeight = painter.viewport().height();
    int baseline = metrics.ascent();
    for (const std::string& line : lines) {
        const bool formFeed = !line.empty() && line.front() == '\f';
        // A form feed turns the page only when something has been placed on it, so one on the
        // first line leaves no blank page. Otherwise the page turns when the line's descent would
        // pass the bottom: with ascent 80, descent 20, spacing 100 and height 1000, the tenth
        // baseline is 980 and just fits (980 + 20), the eleventh, 1080, goes to the next page at
        // 80.
        if ((formFeed && baseline > metrics.ascent()) ||
            baseline + metrics.descent() > pageHeight) {
            if (!printer.newPage()) {
                painter.end();
                return false;
            }
            baseline = metrics.ascent();
        }
        painter.drawText(0, baseline, toQString(formFeed ? line.substr(1) : line));
        baseline += metrics.lineSpacing();
    }
    return painter.end();
}

}  // namespace ui::qt
