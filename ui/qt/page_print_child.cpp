#include "ui/qt/page_print_child.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/page_print_request.h"
#include "ui/qt/qt_page_printer.h"
#include "ui/qt/quiet_qt_notes.h"

namespace ui::qt {

bool startedForPagePrint(int argc, char** argv) {
    return argc == 3 && std::strcmp(argv[1], platform::kPagePrintOption) == 0;
}

int runPagePrint(int argc, char** argv) {
    if (!startedForPagePrint(argc, argv)) return 2;
    std::ifstream in(argv[2], std::ios::binary);
    if (!in.is_open()) return 2;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto request = platform::decodePagePrintRequest(bytes);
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
