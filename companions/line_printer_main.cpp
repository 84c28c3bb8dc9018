// DAL02.EXE: puts a spool file of the till on the printer of a port (companions/line_print.h).
// Its argument is the port field (five characters) and the spool's path (a hand-over of the till,
// platform/line_print_handover.h). Exit status, of its own spool: 0 when printed, 3 when the
// document was kept as a TULOSTE file instead (named in a notice on the screen, or on the error
// output without one), 4 when a drawer kick could not be sent (told the same way), 2 for an
// argument it cannot read, 5 when the port's lock could not be had (the spool stays), 6 when the
// print system did not answer about a job it may have taken (told the same way; the spool waits
// for the next companion, which looks for the job first).

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <iostream>
#include <string>

#include "companions/line_print.h"
#include "platform/clock.h"
#include "platform/device_file.h"
#include "platform/kept_printout.h"
#include "platform/print_queues.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "ui/qt/quiet_qt_notes.h"

using namespace platform::literals;

namespace {

constexpr int kKept = 3;
constexpr int kLeft = 4;
constexpr int kNoLock = 5;
constexpr int kWaiting = 6;

// The notice in UTF-8, for the screen or the terminal.
std::string notice(const companions::LinePrintOutcome& outcome) {
    if (outcome.keptAs.empty())
        return "Tulostetta ei voitu tulostaa eikä tallentaa tiedostoon."_utf8;
    return "Tulostetta ei voitu tulostaa. Se on tallessa tiedostossa\n" +
           platform::toUtf8(outcome.keptAs) + "\n" +
           (outcome.labelJob ? platform::keptLabelJobAdvice() : platform::keptPrintoutAdvice());
}

std::string kickNotice(const std::string& port) {
    return "Kassalaatikon avauskoodia ei voitu lähettää: portille "_utf8 + platform::toUtf8(port) +
           " ei ole laitetta eikä tulostusjonoa, joka ottaisi sen vastaan."_utf8;
}

std::string waitingNotice(const std::string& port) {
    return "Tulostusjärjestelmä ei vastannut ajoissa portin "_utf8 + platform::toUtf8(port) +
           " tulosteesta. Jos se ei tulostunut, se tulostuu seuraavan tulosteen mukana; "
           "tulostunutta ei tulosteta uudelleen."_utf8;
}

void tell(int argc, char** argv, const std::string& text) {
    const bool screen =
        std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!screen) {
        std::cerr << text << '\n';
        return;
    }
    ui::qt::keepQtNotesOffTerminal();
    QApplication application(argc, argv);
    QMessageBox::warning(nullptr, QStringLiteral(" HUOMAUTUS"), QString::fromStdString(text));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const auto job = companions::parseLinePrintArgument(platform::toWindows1252(argv[1]));
    if (!job) return 2;
    const platform::Registry registry(platform::Registry::defaultPath());
    platform::CupsPrintQueues queues;
    const auto outcomes = companions::runLinePrintJob(
        *job, registry, queues, platform::SystemClock().now(), platform::kDeviceTimeLimitMs);
    if (outcomes.empty()) return kNoLock;
    int status = 0;
    for (const companions::LinePrintOutcome& outcome : outcomes) {
        switch (outcome.result) {
            case companions::LinePrintOutcome::Result::Printed:
                status = 0;
                break;
            case companions::LinePrintOutcome::Result::Kept:
                tell(argc, argv, notice(outcome));
                status = kKept;
                break;
            case companions::LinePrintOutcome::Result::KickDropped:
                tell(argc, argv, kickNotice(job->port));
                status = kLeft;
                break;
            case companions::LinePrintOutcome::Result::Waiting:
                tell(argc, argv, waitingNotice(job->port));
                status = kWaiting;
                break;
            case companions::LinePrintOutcome::Result::Left:
                status = kLeft;
                break;
        }
    }
    return status;
}
