/*
 * Prints a list whose underlying change is already stored, and repeats the attempt until one
 * reports no failure or the user chooses Cancel. An attempt takes its result from a told object or
 * from a caught file error, and what earlier attempts achieved carries over, so a spooled document
 * is not filled in again. A document left waiting for the printer is reported once, after the
 * loop.
 */
#include "admin/print_after_stored_change.h"

#include <vector>

#include "core/print_service.h"
#include "core/print_told_by_caller.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace admin {

using namespace platform::literals;

namespace {

std::vector<std::string> documentLines(const ui::ListBox& list) {
    std::vector<std::string> lines;
    for (int row = 0; row < list.listCount(); ++row) lines.push_back(list.list(row));
    return lines;
}

}  // namespace

bool retryAskedAfterStored(core::Till& till, const std::string& stored, const std::string& missing,
                           const std::string& reason) {
    return till.boxes.show(stored + ", mutta " + missing + ": " + reason +
                               ".\r\nVapauta levytilaa tai korjaa levy ja valitse Uudelleen."_w,
                           ui::kRetryCancel + ui::kIconExclamation,
                           " HUOMAUTUS") == ui::kAnswerRetry;
}

void printAfterStoredChange(core::Till& till, ui::ListBox& list,
                            const PrintAfterStoredTexts& texts) {
    // Copied before the first attempt because the print empties the list; a retry refills it from
    // here.
    const std::vector<std::string> lines = documentLines(list);
    bool spooled = false;
    // The spool the document waits in when its hand-over could not begin, and why.
    std::string waitingIn;
    std::string notHandedOver;
    // Why the print did not go whole; empty when it did.
    const auto print = [&]() -> std::string {
        if (!spooled) {
            list.clear();
            for (const std::string& line : lines) list.addItem(line);
        }
        const core::PrintToldByCaller told(till);
        std::string failure;
        try {
            core::printService(till).dispatchPrintList(till, core::DocumentKind::settings, &list);
            failure = told.notWritten();
        } catch (const platform::FileError& error) {
            failure = error.what();
        }
        // Stays true once an attempt has written the document, so later retries skip the refill
        // and do not spool the same lines twice.
        spooled = spooled || told.written();
        // Overwritten only by a non-empty report, so a wait seen in one attempt survives a retry
        // that reports none.
        if (!told.waitingIn().empty()) {
            waitingIn = told.waitingIn();
            notHandedOver = told.notHandedOver();
        }
        return failure;
    };
    for (std::string failure = print(); !failure.empty(); failure = print()) {
        if (!retryAskedAfterStored(till, texts.stored, spooled ? texts.unmarked : texts.unprinted,
                                   failure)) {
            list.clear();
            break;
        }
    }
    // Reached after Cancel too, so a waiting document is still reported.
    if (waitingIn.empty()) return;
    // In the spool, the document goes out ahead of the next document printed there: printed again
    // now, it would come out twice.
    till.boxes.show(texts.stored + ", mutta " + texts.waiting + " jäi odottamaan tiedostoon "_w +
                        waitingIn + ": " + notHandedOver +
                        ".\r\nSe tulostuu seuraavan tulosteen edellä, kun kirjoitin ja levy "
                        "toimivat. Älä tulosta sitä uudelleen."_w,
                    ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

}  // namespace admin
