/*
 * Turns a customer's pending lines into a posted invoice. makeCollectiveInvoice reads the lines
 * inside the bracket, has collectiveInvoiceView check and sum them, then clears the account
 * totals, posts the lines, writes the invoice text, posts the invoice and deletes the pending file
 * before the one commit. Refusals found on the way are kept in variables and told after the
 * bracket has ended. When a file fails, the journal's commit count decides whether the caller
 * hears notMade or made.
 */
#include "invoicing/collective_invoice_making.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/day_close_service.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "invoicing/account_balance.h"
#include "invoicing/collective_invoice_posting.h"
#include "invoicing/collective_lines_file.h"
#include "invoicing/invoice_text_file.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace invoicing {

namespace {

using platform::literals::operator""_w;

constexpr char kCollectiveLinePosting = '$';
constexpr char kCollectiveTotalPosting = '\xA3';  // "£"
// Passed by the total's posting in the argument where a goods line gives its VAT percent.
constexpr int16_t kCollectiveSettlement = 2;

void tellCollectiveInvoiceNotMade(core::Till& till, const std::string& text) {
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

void tellCollectiveInvoiceMadeUnfinished(core::Till& till, const std::string& reason) {
    till.boxes.show(
        "Kokoomalasku on tehty ja kirjattu; tallennuksen viimeistely ei onnistunut: "_w + reason +
            ".",
        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

std::string invoicedLinesFileAdvice() {
    return "Poista tiedosto ennen kuin teet asiakkaalle kokoomalaskun uudelleen, ettei samoja "
           "rivejä laskuteta kahdesti."_w;
}

// The lines' file goes at the commit; one whose delete failed there waits in the journal for the
// next bracket or start, told by it. A commit cut short past its point tells nothing of it: a file
// still standing would be invoiced a second time, and is named.
void tellInvoicedLinesFileLeft(core::Till& till, const std::string& path) {
    if (!platform::fileExists(path)) return;
    till.boxes.show("Kokoomalasku on tehty ja kirjattu, mutta sen rivien tiedostoa "_w + path +
                        " ei voitu poistaa. " + invoicedLinesFileAdvice(),
                    ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

// The last line gets its CR LF too, and no lines give an empty text.
std::string joinedCollectiveLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

// The search is case-sensitive and matches anywhere in the text: "SIS=0%" counts, "SIS=10%" does
// not, and the "*" of a customer without a group gives false.
bool isInternalGroupText(const std::string& groupText) {
    return groupText.find("/SIS") != std::string::npos ||
           groupText.find("SIS=0%") != std::string::npos;
}

void postCollectiveLines(core::Till& till, const CollectiveInvoiceView& view,
                         int32_t keyRecordNumber) {
    // An unset LaskuMuoto posts nothing. The empty check also guards the back() call below, which
    // is undefined on an empty vector.
    if (till.registry.get("Asiakas", "LaskuMuoto", "") != "Lähete"_w || view.postings.empty()) {
        return;
    }
    const core::DayCloseService& dayClose = core::dayCloseService(till);
    for (const CollectiveLinePosting& posting : view.postings) {
        dayClose.postSpecialCustomerInvoiceLine(
            till, posting.itemCode, keyRecordNumber, platform::Currency::fromUnits(1),
            posting.lineTotal, posting.vatPercent, kCollectiveLinePosting, platform::Currency());
    }
    // The total's posting borrows the item code and line total of the last goods line; the
    // invoice's sum travels in the last argument, which the goods lines leave at Currency().
    const CollectiveLinePosting& last = view.postings.back();
    dayClose.postSpecialCustomerInvoiceLine(
        till, last.itemCode, keyRecordNumber, platform::Currency::fromUnits(1), last.lineTotal,
        kCollectiveSettlement, kCollectiveTotalPosting, view.grandTotal);
}

void tellBadCollectiveLine(core::Till& till, const std::string& path,
                           const BadCollectiveLine& bad) {
    till.boxes.show("Kokoomalaskun tiedoston "_w + path + " rivillä "_w +
                        std::to_string(bad.lineNumber) + " on virheellinen ALV-prosentti \""_w +
                        bad.vatText +
                        "\". Laskua ei voi tehdä ennen kuin rivi on korjattu; rivit jäävät "
                        "ennalleen."_w,
                    ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

CollectiveInvoiceMade makeCollectiveInvoice(core::Till& till, const CollectiveInvoiceOrder& order) {
    const std::string path =
        platform::resolvePath(pendingInvoiceLinesPath(till, order.keyRecordNumber));
    // These two outlive the bracket, so that the boxes about them open after it has ended and
    // write mode is not held while the user reads.
    std::optional<BadCollectiveLine> badLine;
    std::optional<std::string> wrongKind;
    // Taken before the bracket opens, so that the catch can tell a failure before the commit point
    // from one after it. With 7 here, 7 there means nothing was committed and 8 means the invoice
    // stands.
    const uint64_t commitsBefore = till.rollbackJournal.commitCount();
    try {
        core::WriteModeScope bracket(till);
        // Anything else at the name is told once the bracket is closed, as a bad line is.
        wrongKind = notCollectiveLinesFile(path);
        // Checked inside the bracket, because another till may have made the invoice just before
        // it began. Nothing has been written yet, so this return leaves nothing to take back.
        if (!wrongKind && !platform::fileExists(path))
            return CollectiveInvoiceMade::alreadyInvoiced;
        // A file of the wrong kind is not opened. The empty list still gives a view, which is why
        // wrongKind has to be tested before reading.view.
        const std::vector<std::string> lines =
            wrongKind ? std::vector<std::string>()
                      : core::splitTextLines(platform::File::openSharedRead(path).readAll());
        const CollectiveInvoiceReading reading = collectiveInvoiceView(lines);
        if (wrongKind) {
            bracket.abandon();
        } else if (!reading.view) {
            // The lines are checked to the end before the first write, so a bad one on the last
            // row still leaves nothing posted.
            bracket.abandon();
            badLine = reading.badLine;
        } else {
            // Runs whatever LaskuMuoto says: the totals are cleared even when postCollectiveLines
            // then posts nothing.
            core::dayCloseService(till).clearAccountTotals(till);
            postCollectiveLines(till, *reading.view, order.keyRecordNumber);
            // Gets the lines as read, with the first one that collectiveInvoiceView skips, and not
            // the rows made for viewing.
            core::replaceWithBracket(till, invoiceTextPath(till), joinedCollectiveLines(lines));
            // The amount is the total with VAT, summed from the same lines that went into the
            // invoice text, so the two agree.
            postCollectiveInvoice(till, reading.view->grandTotal, order.customerName,
                                  isInternalGroupText(order.customerGroup));
            // A file left standing would be invoiced a second time: told with its failed delete.
            core::deleteWithBracket(till, path, invoicedLinesFileAdvice());
            bracket.commit();
        }
    } catch (const platform::FileError& error) {
        // An error without a path of its own is told with the pending file's name.
        const std::string named = error.failure().path.empty() ? path : error.failure().path;
        // The bracket was destroyed while the exception unwound, so the count is final here and
        // the boxes open outside it.
        if (till.rollbackJournal.commitCount() == commitsBefore) {
            tellCollectiveInvoiceNotMade(
                till, "Kokoomalaskua ei tehty: tiedostoa "_w + named +
                          " ei voitu lukea tai kirjoittaa. Mitään ei kirjattu, ja kokoomalaskun "
                          "rivit jäävät ennalleen."_w);
            return CollectiveInvoiceMade::notMade;
        }
        // The leave failed past its commit point: the invoice stands and is not made again.
        tellCollectiveInvoiceMadeUnfinished(till, error.what());
        tellInvoicedLinesFileLeft(till, path);
        // Still made, although something failed: notMade would invite the caller to invoice the
        // same lines again.
        return CollectiveInvoiceMade::made;
    }
    if (wrongKind) {
        tellCollectiveInvoiceNotMade(till, "Kokoomalaskua ei tehty eikä mitään kirjattu: "_w +
                                               *wrongKind + ". " + collectiveLinesFileAdvice());
        return CollectiveInvoiceMade::notMade;
    }
    if (badLine) {
        tellBadCollectiveLine(till, path, *badLine);
        return CollectiveInvoiceMade::notMade;
    }
    return CollectiveInvoiceMade::made;
}

}  // namespace invoicing
