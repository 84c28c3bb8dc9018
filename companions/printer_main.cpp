// DAL01.EXE: prints DALMO.txt of the folder named by its argument as text pages on the desktop's
// printer, from the record its seven digits give (all of it for "0000000", else the one page that
// shows the record): the report viewer's pages, each headed by the text's header lines with its
// page number. The pages go as the till's A4 sheets go (companions/companion_pages.h): through
// the program itself started again for the printing, ended at its limit, with the hand-over
// recorded as DAL01.KPS beside the text, so that a run killed mid-print, or one whose printing did
// not answer, is settled by the next run and never printed twice unasked. With
// NOXWIN_PRINT_SPOOL set, the pages are appended to that file instead (an installation without a
// printer, and the tests). Pages that cannot be printed are kept as a text file in the folder
// (platform/kept_printout.h) and named in a notice on the screen, or on the error output without
// one. Exit status 0 when the text was printed, 3 when it was kept instead, 4 when it is not known
// whether it printed.

#include <cstdlib>
#include <iostream>
#include <string>

#include "companions/companion_argument.h"
#include "companions/program_pages.h"
#include "companions/report_print.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/kept_printout.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "ui/qt/page_print_child.h"

using namespace platform::literals;

namespace {

const platform::PrinterFont kFont{"Courier New", 9, false};
constexpr int kKept = 3;

std::string keep(const std::string& folder, const std::string& pages) {
    return platform::keepPrintout(folder, platform::SystemClock().now(), pages);
}

// The notice in UTF-8, for the screen or the terminal.
std::string notice(const std::string& kept) {
    return kept.empty() ? "Raporttia ei voitu tulostaa eikä tallentaa tiedostoon."_utf8
                        : "Raporttia ei voitu tulostaa. Se on tallessa tiedostossa\n" +
                              platform::toUtf8(kept) + "\n" + platform::keptPrintoutAdvice();
}

}  // namespace

int main(int argc, char** argv) {
    if (ui::qt::startedForPagePrint(argc, argv)) return ui::qt::runPagePrint(argc, argv);
    if (argc != 2) return 2;
    const auto argument = companions::parseCompanionArgument(platform::toWindows1252(argv[1]), 7);
    if (!argument) return 2;
    const int32_t first = std::stoi(argument->digits);
    const std::string path = companions::fileInFolder(*argument, "DALMO.txt");
    // Held until the pages are out: a report run meanwhile is told to wait rather than rewriting
    // the text under the print.
    const auto text = companions::holdReportText(path);
    if (!text) return 1;

    if (const char* spool = std::getenv("NOXWIN_PRINT_SPOOL"); spool != nullptr && *spool != 0) {
        const int perPage = platform::kReportLinesWithoutPrinter;
        const std::string pages =
            companions::spoolText(companions::printedLines(text->lines, first, perPage));
        if (companions::appendToSpool(platform::toWindows1252(spool), pages)) return 0;
        const std::string kept = keep(argument->folder, pages);
        std::cerr << notice(kept) << '\n';
        return kept.empty() ? 1 : kKept;
    }
    // Paged by the count the report viewer numbers its pages by.
    return companions::printProgramPages(
        argc, argv, {argument->folder, "DAL01.KPS", "raportti", "Raporttia", kFont},
        [&](int perPage) { return companions::printedLines(text->lines, first, perPage); });
}
