#pragma once
// The pages the report program (DAL01.EXE) and the invoice program (DAL03.EXE) print, handed to
// the desktop's printing on the road the till's sheets take (platform/queued_page_print.h): in a
// program of their own, ended at its limit (platform/page_print_program.h), on the named or the
// default queue by its name. The pages are first written whole as `<name>` in the work folder,
// and the hand-over is recorded where only the user writes (companions/line_print_progress.h:
// the pages' digest, the queue and its newest job) before they go. Printed, both go. Surely not
// printed (no answer before anything went, no default queue, a queue that turns jobs away, a
// printing that failed) the pages are kept as a TULOSTE file (platform/kept_printout.h) and named.
// With no answer within the limit the queue is looked in once, after a short check that the print
// system answers at all, so that a stalled print system costs the limit once: a job found there was
// taken; otherwise the user is told it is not known whether the pages printed, and they wait with
// their record.
//
// The program's next run settles what an earlier one left (killed mid-print, or told "not known")
// before its own pages: pages whose hand-over was never recorded never went, and print first; a
// job found in the recorded queue was taken, and the pages go; otherwise the user is asked once
// whether to print them again, and with nobody to ask they are kept as a TULOSTE file and named.
// Nothing is printed twice unasked.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/page_printer.h"
#include "platform/print_queues.h"

namespace companions {

struct PagePrinting {
    platform::PagePrinter& printer;
    platform::PrintQueues& queues;
    // Asks the user a yes-or-no question (Windows-1252); nullopt with nobody to ask.
    std::function<std::optional<bool>(const std::string& question)> ask;
    // How long a print system that ran out its limit is given to answer at all.
    std::chrono::milliseconds check{1000};
    // A print system ran out its limit in this run: before the next call it is given the check.
    bool limitRunOut = false;
    double now = 0;  // names a kept file (a day number)
};

struct PagesDocument {
    std::string folder;      // the work folder, ending with "/"
    std::string name;        // the pages' file there while they are handed over
    std::string nominative;  // as told: "raportti"
    std::string partitive;   // "Raporttia"
    platform::PrinterFont font;
};

struct PagesOutcome {
    enum class Result { Printed, Kept, NotKept, NotKnown, Dropped };
    Result result = Result::NotKept;
    std::string told;  // what the user is told (Windows-1252); empty when nothing
};

// The pages an earlier run left, settled; then `lines` printed (the queue empty: the default). What
// became of each, in order, the earlier first.
std::vector<PagesOutcome> printCompanionPages(const PagesDocument& document,
                                              const std::vector<std::string>& lines,
                                              PagePrinting& printing);

// Holds `path` (created when missing) exclusively, waiting while another run holds it: runs of a
// program take turns at their files. nullopt when it cannot be opened.
std::optional<platform::File> holdTurn(const std::string& path);

// A result's exit status for the program: 0 printed (or nothing left), 3 kept as a file, 4 not
// known, 1 lost; the worst of several.
int pagesExitStatus(const std::vector<PagesOutcome>& outcomes);

}  // namespace companions
