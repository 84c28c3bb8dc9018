// DAL01.EXE: prints DALMO.txt of the folder named by its argument as text pages on the desktop's
// printer, from the record its seven digits give (all of it for "0000000", else one page). With
// NOXWIN_PRINT_SPOOL set, the pages are appended to that file instead (an installation without a
// printer, and the tests). Exit status 0 only when the text was printed.

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPrinter>
#include <cstdlib>
#include <span>
#include <string>

#include "companions/companion_argument.h"
#include "companions/line_sort.h"
#include "companions/report_print.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/qt/qt_page_printer.h"
#include "ui/qt/widget_style.h"

namespace {

const platform::PrinterFont kFont{"Courier New", 9, false};

bool appendToSpool(const std::string& spool, const std::string& text) {
    try {
        platform::File file =
            platform::File::open(spool, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                 platform::Create::IfMissing);
        file.writeAt(file.size(), std::span(text.data(), text.size()));
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

int printerLinesPerPage() {
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid()) return companions::kLinesPerPageWithoutPrinter;
    QFont font(ui::qt::fontFamilyFor(kFont.name));
    font.setPointSizeF(kFont.points);
    const QFontMetricsF metrics(font, &printer);
    return companions::linesPerPage(printer.pageRect(QPrinter::DevicePixel).height(),
                                    metrics.lineSpacing());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const auto argument = companions::parseCompanionArgument(platform::toWindows1252(argv[1]), 7);
    if (!argument) return 2;
    const int32_t first = std::stoi(argument->digits);
    const std::string path = companions::fileInFolder(*argument, "DALMO.txt");
    if (!platform::fileExists(path)) return 1;
    std::vector<std::string> lines;
    try {
        lines = companions::splitLines(platform::File::openSharedRead(path).readAll());
    } catch (const platform::FileError&) {
        return 1;
    }

    if (const char* spool = std::getenv("NOXWIN_PRINT_SPOOL"); spool != nullptr && *spool != 0) {
        const int perPage = companions::kLinesPerPageWithoutPrinter;
        return appendToSpool(
                   platform::toWindows1252(spool),
                   companions::spoolText(companions::linesToPrint(lines, first, perPage), perPage))
                   ? 0
                   : 1;
    }
    // A print program needs no screen: without one it draws off screen.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    QApplication application(argc, argv);
    const int perPage = printerLinesPerPage();
    ui::qt::QtPagePrinter printer;
    return printer.printLines("", kFont, companions::linesToPrint(lines, first, perPage)) ? 0 : 1;
}
