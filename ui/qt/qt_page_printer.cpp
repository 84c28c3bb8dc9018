#include "ui/qt/qt_page_printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "ui/qt/qt_text.h"
#include "ui/qt/widget_style.h"

namespace ui::qt {

bool QtPagePrinter::printLines(const std::string& queue, const platform::PrinterFont& font,
                               const std::vector<std::string>& lines) {
    QPrinter printer(QPrinter::HighResolution);
    if (!pdfFile_.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdfFile_));
    } else if (!queue.empty()) {
        printer.setPrinterName(toQString(queue));
    }
    if (!printer.isValid()) return false;
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("NoxWin"));

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // In points, not in the screen's pixels: the printer has a resolution of its own.
    QFont printed(fontFamilyFor(font.name));
    printed.setPointSizeF(font.points > 0 ? font.points : 10);
    printed.setBold(font.bold);
    painter.setFont(printed);
    const QFontMetrics metrics = painter.fontMetrics();
    const int pageHeight = painter.viewport().height();
    int baseline = metrics.ascent();
    for (const std::string& line : lines) {
        if (baseline + metrics.descent() > pageHeight) {
            if (!printer.newPage()) {
                painter.end();
                return false;
            }
            baseline = metrics.ascent();
        }
        painter.drawText(0, baseline, toQString(line));
        baseline += metrics.lineSpacing();
    }
    return painter.end();
}

}  // namespace ui::qt
