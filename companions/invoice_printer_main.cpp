// DAL03.EXE and DAL13.EXE, one program under two names: prints the invoice document DAL03.DAT of
// the work folder that its argument names, the given number of times, as A4 pages on the
// desktop's printer (companions/invoice_print.h). Under the name DAL13.EXE the argument carries a
// customer's "VAT=" text in place of the bank transfer flag. The program holds DAL03.TEE of the
// work folder locked from before it reads the job until the pages are out: the till waits for that
// lock before it replaces the job. With NOXWIN_PRINT_SPOOL set, the pages are appended to that file
// instead (an installation without a printer, and the tests). Pages that cannot be printed are kept
// as a text file in the work folder and named. The pages go as the till's A4 sheets go
// (companions/companion_pages.h): through the program itself started again for the printing,
// ended at its limit, with the hand-over recorded as DAL03.KPS in the work folder, so that a run
// killed mid-print, or one whose printing did not answer, is settled by the next run and never
// printed twice unasked. Exit status 0 when the copies were printed, 1 when there was no job to
// print, 2 for a wrong argument, 3 when the pages were kept instead, 4 when it is not known
// whether they printed.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "companions/companion_pages.h"
#include "companions/invoice_print.h"
#include "companions/program_pages.h"
#include "companions/report_print.h"
#include "invoicing/invoice_document_record.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/invoice_pages.h"
#include "platform/kept_printout.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "ui/qt/page_print_child.h"

using namespace platform::literals;

namespace {

const platform::PrinterFont kInvoiceFont{"Courier New", 9, false};
constexpr int kNoJob = 1;
constexpr int kWrongArgument = 2;
constexpr int kKept = 3;

// The notice in UTF-8, for the screen or the terminal.
std::string keptNotice(const std::string& kept) {
    return kept.empty() ? "Laskua ei voitu tulostaa eikä tallentaa tiedostoon."_utf8
                        : "Laskua ei voitu tulostaa. Se on tallessa tiedostossa\n" +
                              platform::toUtf8(kept) + "\n" + platform::keptPrintoutAdvice();
}

// The pages of a run without a printer, kept and named on the error output.
int keepPages(const std::string& folder, const std::vector<std::string>& lines) {
    const std::string kept =
        platform::keepPrintout(folder, platform::SystemClock().now(), companions::spoolText(lines));
    std::cerr << keptNotice(kept) << '\n';
    return kept.empty() ? kNoJob : kKept;
}

}  // namespace

int main(int argc, char** argv) {
    if (ui::qt::startedForPagePrint(argc, argv)) return ui::qt::runPagePrint(argc, argv);
    if (argc != 2) return kWrongArgument;
    const std::string name =
        platform::upperCase(std::filesystem::path(argv[0]).filename().string());
    const auto argument = companions::parseInvoicePrintArgument(platform::toWindows1252(argv[1]),
                                                                name.starts_with("DAL13"));
    if (!argument) return kWrongArgument;
    // DAL03.TEE, held from before the job is read until the pages are out.
    const auto lock = companions::holdTurn(argument->workFolder + "DAL03.TEE");
    if (!lock) return kNoJob;
    const std::string job = platform::resolvePath(argument->workFolder + "DAL03.DAT");
    std::string bytes;
    try {
        bytes = platform::File::openSharedRead(job).readAll();
    } catch (const platform::FileError&) {
        std::cerr << "Tulostettavaa laskua " << platform::toUtf8(job) << " ei ole.\n";
        return kNoJob;
    }
    const auto records = invoicing::documentRecords(bytes);
    if (argument->copies == 0) return 0;

    if (const char* spool = std::getenv("NOXWIN_PRINT_SPOOL"); spool != nullptr && *spool != 0) {
        const auto lines =
            platform::invoicePages(records, argument->copies, platform::kReportLinesWithoutPrinter,
                                   argument->bankTransfer);
        if (companions::appendToSpool(platform::toWindows1252(spool), companions::spoolText(lines)))
            return 0;
        return keepPages(argument->workFolder, lines);
    }
    return companions::printProgramPages(
        argc, argv, {argument->workFolder, "DAL03.KPS", "lasku", "Laskua", kInvoiceFont},
        [&](int perPage) {
            return platform::invoicePages(records, argument->copies, perPage,
                                          argument->bankTransfer);
        });
}
