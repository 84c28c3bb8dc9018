#include "ui/qt/page_print_child.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "platform/file.h"
#include "platform/page_print_request.h"
#include "platform/text.h"
#include "ui/qt/qt_page_printer.h"
#include "ui/qt/quiet_qt_notes.h"

namespace ui::qt {

namespace {

// The request as the file layer reads it: without waiting, so that a pipe or a device laid at
// its name cannot hold the printing up, and only from a plain file. What stands there instead is
// named on the error output; the till hears "not printed" from the exit status.
std::optional<std::string> readRequest(const std::string& path) {
    try {
        return platform::File::openSharedRead(path).readAll();
    } catch (const platform::FileError& error) {
        std::cerr << platform::toUtf8(error.what()) << std::endl;
        return std::nullopt;
    }
}

}  // namespace

bool startedForPagePrint(int argc, char** argv) {
    return argc == 3 && std::strcmp(argv[1], platform::kPagePrintOption) == 0;
}

int runPagePrint(int argc, char** argv) {
    if (!startedForPagePrint(argc, argv)) return 2;
    const std::optional<std::string> bytes = readRequest(platform::toWindows1252(argv[2]));
    if (!bytes) return 2;
    const auto request = platform::decodePagePrintRequest(*bytes);
    if (!request) return 2;
    // Printing needs no screen: without one it draws off screen.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A printer that fails is told by the till, which reads the exit status.
    keepQtNotesOffTerminal();
    QApplication application(argc, argv);
    QtPagePrinter printer;
    if (request->measure) {
        const auto page = printer.measurePage(request->queue, request->font);
        if (!page) return 1;
        std::cout << platform::encodePageMeasure(*page) << std::flush;
        return std::cout ? 0 : 1;
    }
    return printer.printLines(request->queue, request->font, request->lines) ==
                   platform::PagePrint::Printed
               ? 0
               : 1;
}

}  // namespace ui::qt
