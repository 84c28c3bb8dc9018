// DAL02.EXE: puts a spool file of the till on the printer of a port (companions/line_print.h).
// Its argument is the port field (five characters) and the spool's path. Exit status 0 when
// printed, 3 when the document was kept as a TULOSTE file instead (named in a notice on the
// screen, or on the error output without one), 4 when a drawer kick stayed in its spool, 2 for
// an argument it cannot read.

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <iostream>
#include <string>

#include "companions/line_print.h"
#include "platform/clock.h"
#include "platform/device_file.h"
#include "platform/print_queues.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"

using namespace platform::literals;

namespace {

constexpr int kKept = 3;
constexpr int kLeft = 4;

// The notice in UTF-8, for the screen or the terminal.
std::string notice(const std::string& kept) {
    return kept.empty() ? "Tulostetta ei voitu tulostaa eikä tallentaa tiedostoon."_utf8
                        : "Tulostetta ei voitu tulostaa. Se on tallessa tiedostossa\n" +
                              platform::toUtf8(kept);
}

void tell(int argc, char** argv, const std::string& text) {
    const bool screen =
        std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!screen) {
        std::cerr << text << '\n';
        return;
    }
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
    const companions::LinePrintOutcome outcome = companions::printOnLinePrinter(
        *job, registry, queues, platform::SystemClock().now(), platform::kDeviceTimeLimitMs);
    switch (outcome.result) {
        case companions::LinePrintOutcome::Result::Printed:
            return 0;
        case companions::LinePrintOutcome::Result::Kept:
            tell(argc, argv, notice(outcome.keptAs));
            return kKept;
        case companions::LinePrintOutcome::Result::Left:
            return kLeft;
    }
    return kLeft;
}
