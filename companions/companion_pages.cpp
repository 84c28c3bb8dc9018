/*
 * Prints a document's lines through the desktop's print queue so that a run cut short can be
 * settled by the next one. printCompanionPages takes the turn lock, settles the pages file an
 * earlier run left, writes the new pages whole and passes them to handOut, which records the
 * hand-over before the pages go. The pages file and its progress record are the state shared
 * between runs: pages without a record never went, and pages with one may have. Within a run,
 * limitRunOut in PagePrinting remembers a print system that did not answer, so later calls try the
 * short check first.
 */
#include "companions/companion_pages.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "companions/companion_notices.h"
#include "companions/line_print_progress.h"
#include "platform/file.h"
#include "platform/kept_printout.h"
#include "platform/queued_page_print.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "platform/whole_file.h"

namespace companions {
namespace {

using namespace platform::literals;
using Result = PagesOutcome::Result;
using Outcome = platform::QueuedPagePrint::Outcome;

// Ends each line with CR LF, the last one too, which lets pageLines give back the same lines,
// empty ones included.
std::string pagesText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<std::string> pageLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without its line end is taken up to the end of the text. For "A\r\nB" the
        // second round finds no line end, takes "B" up to 4, and at becomes 6, which ends the
        // loop.
        const std::size_t end = std::min(text.find("\r\n", at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The pages first, then their record: a kill between leaves a record without pages, which the
// next pages' hand-over drops; never pages without the record that says they went.
void drop(const std::string& path) {
    platform::deleteFile(path);
    dropProgress(path);
}

// Whether the print system answers, given only the short check once it ran out its limit.
bool printSystemAnswers(PagePrinting& printing) {
    if (!printing.limitRunOut) return true;
    if (!printing.queues.answersWithin(printing.check)) return false;
    // An answer clears the mark, so later calls go without the check until a limit runs out again.
    printing.limitRunOut = false;
    return true;
}

// Whether the queue holds a job after `lastJob`; nullopt when the print system does not answer.
std::optional<bool> jobAfter(PagePrinting& printing, const std::string& queue, int lastJob) {
    if (!printSystemAnswers(printing)) return std::nullopt;
    const std::optional<int> newest = platform::newestQueueJob(printing.queues, queue);
    if (!newest) printing.limitRunOut = true;
    if (!newest) return std::nullopt;
    // Only a higher number counts: with lastJob 41, a newest job 41 was there before the
    // hand-over, while 42 came after it.
    return *newest > lastJob;
}

// The pages kept as a TULOSTE file in the work folder, as they would have printed; the user is
// told `why` and where they are. Kept, they are dropped from their hand-over (`handedOver`); not,
// they wait there for the next run.
PagesOutcome keep(const PagesDocument& document, const std::string& text, const std::string& why,
                  PagePrinting& printing, bool handedOver = true) {
    const std::string kept = platform::keepPrintout(document.folder, printing.now, text);
    // The callers pass handedOver as false when the file at this path does not hold these pages;
    // dropping it would then delete another run's pages or earlier ones still waiting.
    if (!kept.empty() && handedOver) drop(document.folder + document.name);
    if (kept.empty())
        return {Result::NotKept, why + " Sitä ei voitu tallentaa tiedostoonkaan."_utf8};
    return {Result::Kept, why + " Se on tallessa tiedostossa\n" + platform::toUtf8(kept) + "\n" +
                              platform::keptPrintoutAdvice()};
}

std::string notPrinted(const PagesDocument& document, const std::string& cause) {
    return document.partitive + " ei voitu tulostaa" + cause + ".";
}

std::string causeOf(const platform::QueuedPagePrint& sent) {
    switch (sent.outcome) {
        case Outcome::Silent:
            return ": tulostusjärjestelmä ei vastannut ajoissa"_utf8;
        case Outcome::NoDefaultQueue:
            return ": kirjoitinta ei ole nimetty, eikä tulostusjärjestelmässä ole "
                   "oletuskirjoitinta. Aseta oletuskirjoitin, esimerkiksi komennolla lpoptions "
                   "-d JONO (lpstat -e luettelee jonot)"_utf8;
        case Outcome::NoPrintSystem:
            return ": tulostusjärjestelmä (CUPS) ei ole käynnissä. Käynnistä se, esimerkiksi "
                   "komennolla systemctl start cups"_utf8;
        case Outcome::Refused:
            return ": kirjoitin " + platform::toUtf8(sent.queue) +
                   " ei ottanut tulostetta vastaan"_utf8;
        case Outcome::NotNoted:
            return ": tulostuksen kirjausta ei voitu tallentaa"_utf8;
        // These add no cause, so after a failed printing the sentence simply ends. handOut deals
        // with Printed and Unanswered before it asks for a cause.
        case Outcome::Printed:
        case Outcome::Failed:
        case Outcome::Unanswered:
            break;
    }
    return {};
}

// A queue that holds its jobs without printing them is named, with what to do.
std::string pausedQueueNotice(const PagesDocument& document, PagePrinting& printing,
                              const std::string& queue) {
    // An unknown state, when the queue gives no answer, compares unequal to true and brings no
    // notice.
    if (queue.empty() || printing.queues.paused(queue) != true) return {};
    const std::string name = platform::toUtf8(queue);
    const std::string& what = document.nominative;
    // "raportti" becomes "Raportti" to open the sentence. The nominative must not be empty, since
    // substr(1) would throw.
    return platform::upperCase(what.substr(0, 1)) + what.substr(1) + " on kirjoittimen " + name +
           " tulostusjonossa, mutta jono on pysäytetty, eikä se tulosta. Se tulostuu, kun jono "
           "otetaan käyttöön, esimerkiksi komennolla cupsenable "_utf8 +
           name + ". Älä tulosta sitä uudelleen."_utf8;
}

// The pages of the file `text` came from on the default queue, their hand-over recorded first.
PagesOutcome handOut(const PagesDocument& document, const std::string& text,
                     PagePrinting& printing) {
    const std::string path = document.folder + document.name;
    if (!printSystemAnswers(printing)) {
        return keep(document, text, notPrinted(document, causeOf({Outcome::Silent, {}, {}})),
                    printing);
    }
    // Records the text's digest and, when the newest job is known, the queue with that job number.
    // The two are set together because a job number is compared only within its own queue. The
    // write's result goes back to the printing call, which reports an unsaved record as NotNoted.
    const auto note = [&](const std::string& queue, const std::optional<int>& before) {
        LinePrintProgress progress = progressOf(text);
        if (before) {
            progress.queue = queue;
            progress.lastJob = *before;
        }
        return writeProgress(path, progress, true);
    };
    const platform::QueuedPagePrint sent = platform::printPagesOnQueue(
        printing.printer, &printing.queues, "", document.font, pageLines(text), note);
    if (sent.outcome == Outcome::Printed) {
        drop(path);
        // A paused queue still counts as printed, because it holds the job; the notice keeps the
        // user from printing a second copy.
        return {Result::Printed, pausedQueueNotice(document, printing, sent.queue)};
    }
    // Past this point only Unanswered remains. The other outcomes mean the pages did not print, so
    // they can be kept as a file without risking a double.
    if (sent.outcome != Outcome::Unanswered) {
        if (sent.outcome == Outcome::Silent) printing.limitRunOut = true;
        return keep(document, text, notPrinted(document, causeOf(sent)), printing);
    }
    // Set before looking in the queue, so that jobAfter makes the short check first instead of
    // waiting out a full limit again.
    printing.limitRunOut = true;
    // Both "no newer job" and "no answer" fall through to NotKnown. The pages and their record
    // then stay in place for the next run's settleEarlier.
    if (sent.lastKnownJob && jobAfter(printing, sent.queue, *sent.lastKnownJob) == true) {
        drop(path);
        return {Result::Printed, {}};
    }
    return {Result::NotKnown,
            "Ei tiedetä, tulostuiko "_utf8 + document.nominative +
                ": tulostusjärjestelmä ei vastannut ajoissa. Jos se ehti ottaa sen, se tulostuu "
                "vielä. Seuraava tulostus katsoo tulostusjonosta, tulostuiko se, ja kysyy, ellei "
                "jono kerro. Älä tulosta sitä uudelleen."_utf8};
}

// What an earlier run left of its pages.
PagesOutcome settleEarlier(const PagesDocument& document, PagePrinting& printing) {
    const std::string path = document.folder + document.name;
    std::string text;
    try {
        text = platform::File::openSharedRead(path).readAll();
    } catch (const platform::FileError& error) {
        // The unread file stays where it is, so printCompanionPages finds it again and keeps the
        // new pages apart instead of overwriting it.
        return {Result::NotKept, "Edellisen tulostuksen sivuja ei voitu lukea: "_utf8 +
                                     platform::toUtf8(error.what())};
    }
    const std::optional<LinePrintProgress> progress = earlierProgress(path, text);
    // Never recorded as handed over (by a record that can be believed): they never went.
    if (!progress) {
        dropProgress(path);
        return handOut(document, text, printing);
    }
    // A record without a queue cannot be looked up and goes straight to the question.
    if (progress->queue && jobAfter(printing, *progress->queue, progress->lastJob) == true) {
        drop(path);
        return {Result::Printed, {}};
    }
    const std::string question = "Edellinen tulostus keskeytyi, eikä tiedetä, tulostuiko "_utf8 +
                                 document.nominative + ".\n\nTulostetaanko se uudelleen?";
    // An empty ask counts as nobody to ask; calling it would throw.
    const std::optional<bool> again = printing.ask ? printing.ask(question) : std::nullopt;
    if (!again) {
        return keep(document, text,
                    "Edellinen tulostus keskeytyi, eikä tiedetä, tulostuiko "_utf8 +
                        document.nominative + ". Älä tulosta sitä, jos se tulostui."_utf8,
                    printing);
    }
    if (!*again) {
        drop(path);
        return {Result::Dropped, {}};
    }
    // The old record goes before the new hand-over. If the run is killed before the new record is
    // written, the pages count as never sent and the next run prints them without asking.
    dropProgress(path);
    return handOut(document, text, printing);
}

// Orders the results from harmless to worst. The numbers are also indexes into kStatus in
// pagesExitStatus, so both must change together.
int rank(Result result) {
    switch (result) {
        case Result::Printed:
        case Result::Dropped:
            return 0;
        case Result::Kept:
            return 1;
        case Result::NotKnown:
            return 2;
        case Result::NotKept:
            return 3;
    }
    // Reached only by a value outside the enum, which is treated as the worst.
    return 3;
}

}  // namespace

std::vector<PagesOutcome> printCompanionPages(const PagesDocument& document,
                                              const std::vector<std::string>& lines,
                                              PagePrinting& printing) {
    const std::string path = document.folder + document.name;
    std::vector<PagesOutcome> outcomes;
    // Two runs at once take turns at the pages' file.
    const std::optional<platform::File> lock = holdTurn(path + ".LCK");
    if (!lock) {
        outcomes.push_back(keep(document, pagesText(lines),
                                notPrinted(document, ": tiedostoa "_utf8 + platform::toUtf8(path) +
                                                         ".LCK ei voitu avata"_utf8),
                                printing, false));
        return outcomes;
    }
    // The earlier outcome goes in first. At most two outcomes are returned, one for the earlier
    // pages and one for these lines.
    if (platform::fileExists(path)) outcomes.push_back(settleEarlier(document, printing));
    const std::string text = pagesText(lines);
    // The earlier pages could not be settled: these are kept rather than put in their place.
    if (platform::fileExists(path)) {
        outcomes.push_back(keep(
            document, text,
            notPrinted(document, ": edellisen tulostuksen sivut odottavat yhä tiedostossa "_utf8 +
                                     platform::toUtf8(path)),
            printing, false));
        return outcomes;
    }
    // A record left without its pages says nothing of these.
    dropProgress(path);
    // The pages must be on disk before handOut: a run killed during the printing then leaves them
    // for the next one to settle.
    const platform::WholeFileReplace replace = platform::replaceFileWhole(path, text, true);
    tellCleared(replace.cleared);
    if (!replace.written) {
        outcomes.push_back(keep(
            document, text, notPrinted(document, causeOf({Outcome::NotNoted, {}, {}})), printing));
        return outcomes;
    }
    outcomes.push_back(handOut(document, text, printing));
    return outcomes;
}

std::optional<platform::File> holdTurn(const std::string& path) {
    // Tries again every 50 ms with no upper limit, as long as another holder is the reason. Any
    // other error, such as a missing folder, ends the wait at once. The caller must keep the
    // returned file alive for as long as it needs the turn.
    for (;;) {
        try {
            return platform::File::openExclusive(path);
        } catch (const platform::FileError& error) {
            if (!error.isSharingConflict()) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

int pagesExitStatus(const std::vector<PagesOutcome>& outcomes) {
    // Indexed by rank, not by severity of the number: one kept and one lost document give max(1,
    // 3) = 3, hence status 1. With no outcomes the status is 0.
    constexpr int kStatus[] = {0, 3, 4, 1};
    int worst = 0;
    for (const PagesOutcome& outcome : outcomes) worst = std::max(worst, rank(outcome.result));
    return kStatus[worst];
}

}  // namespace companions
