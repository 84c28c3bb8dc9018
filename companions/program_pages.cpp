#include "companions/program_pages.h"

#include <QApplication>
#include <cstdlib>

#include "companions/companion_notices.h"
#include "platform/clock.h"
#include "platform/executable_folder.h"
#include "platform/page_print_program.h"
#include "platform/print_queues.h"
#include "ui/qt/quiet_qt_notes.h"

namespace companions {

int printProgramPages(int& argc, char** argv, const PagesDocument& document,
                      const std::function<std::vector<std::string>(int linesPerPage)>& pages) {
    // A print program needs no screen: without one it draws off screen.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::qt::keepQtNotesOffTerminal();
    QApplication application(argc, argv);
    platform::PagePrintProgram printer(platform::executableFile());
    platform::CupsPrintQueues queues;
    const auto page = printer.measurePageWithin("", document.font);
    const std::vector<std::string> lines = pages(platform::reportLinesPerPage(page.page));
    PagePrinting printing{printer, queues, askUser};
    printing.now = platform::SystemClock().now();
    // A print system that did not answer the measure is given only the short check after it.
    printing.limitRunOut = page.timedOut;
    const std::vector<PagesOutcome> outcomes = printCompanionPages(document, lines, printing);
    for (const PagesOutcome& outcome : outcomes)
        if (!outcome.told.empty()) tellUser(outcome.told);
    return pagesExitStatus(outcomes);
}

}  // namespace companions
