/*
 * Starts the sorting program on the detail rows, asks meanwhile whether to print them, and prints
 * once the sort has ended. The file is deleted last, when neither the sorter nor the printing
 * needs it any more.
 */
#include "dayclose/detail_rows_print.h"

#include <string>

#include "core/companion_start.h"
#include "core/companion_wait.h"
#include "core/till.h"
#include "dayclose/detail_rows_file.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/detail_pages.h"
#include "ui/message_box.h"

namespace dayclose {

using namespace platform::literals;

namespace {

constexpr const char* kSorter = "DAL00.EXE";

// The second button is the default, so pressing Enter answers No.
bool userWantsPages(core::Till& till) {
    return till.boxes.show("Tulostetaanko erittelysivut ?",
                           ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2,
                           "Kysymys") == ui::kAnswerYes;
}

void reportUnsortedRows(core::Till& till) {
    till.boxes.show(
        "Erittelyrivien lajittelu ei onnistunut: ohjelma DAL00.EXE ei päättynyt "
        "normaalisti. Erittelysivut tulostuvat lajittelemattomina."_w,
        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

}  // namespace

void printDetailRows(core::Till& till, int16_t level, bool hasRows) {
    if (hasRows) {
        // The rows by party (columns 1 to 17: the party, the seller and the voucher).
        const bool sorting = core::startCompanion(till, kSorter, "001017" + till.programFolder,
                                                  platform::WindowStyle::MinimisedNoFocus);
        // Asked while the sort runs; a sorter that could not start has been reported already.
        bool print = userWantsPages(till);
        // The wait comes first in importance even after a No, because the sorter may still be
        // working on the file that is deleted below.
        if (sorting && core::waitForCompanion(till, kSorter) != core::CompanionEnd::done) {
            reportUnsortedRows(till);
            // Asked again after a Yes, which was given before the rows were known to be unsorted;
            // a No stands.
            if (print) print = userWantsPages(till);
        }
        if (print) reports::printDetailPages(till, level);
    }
    platform::deleteFile(detailRowsPath(till));
}

}  // namespace dayclose
