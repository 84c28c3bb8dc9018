// The noxwin till program. It runs in its program folder, the current directory, which holds the
// message file DALMO.MSG. `--headless` runs it without a screen.

#include <cstring>
#include <iostream>
#include <string>

#include "app/escaped_error_box.h"
#include "app/program_start.h"
#include "app/window_system.h"
#include "cards/cards_state.h"
#include "core/program_exit.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "platform/card_verifier.h"
#include "platform/file.h"
#include "platform/ing_printer.h"
#include "platform/internet_connection.h"
#include "platform/print_queues.h"
#include "platform/process_launcher.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "reports/report_view.h"
#include "ui/qt/page_print_child.h"
#include "ui/qt/quiet_qt_notes.h"

namespace {

bool hasOption(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The till's own printing, started by the till (platform/page_print_program.h).
    if (ui::qt::startedForPagePrint(argc, argv)) return ui::qt::runPagePrint(argc, argv);
    if (!platform::fileExists("DALMO.MSG")) {
        std::cerr << "noxwin: viestitiedosto DALMO.MSG puuttuu ohjelmakansiosta\n";
        return 1;
    }
    ui::qt::keepQtNotesOffTerminal();
    try {
        const auto windowSystem =
            app::makeWindowSystem(argc, argv, hasOption(argc, argv, "--headless"));
        platform::Registry registry(platform::Registry::defaultPath());
        platform::DesktopLauncher launcher;
        platform::CupsPrintQueues printQueues;
        platform::MachineIngPrinters ingPrinters;
        platform::MachineCardVerifiers cardVerifiers;
        platform::SystemInternetConnection internet;
        core::Till till(registry, windowSystem->clock(), windowSystem->boxes());
        till.app = &windowSystem->windows();
        till.devices.printQueues = &printQueues;
        till.devices.pagePrinter = windowSystem->pagePrinter();
        till.devices.ingPrinterMaker = &ingPrinters;
        till.cards.cardVerifierMaker = &cardVerifiers;
        till.internetConnection = &internet;
        // The printer's page is asked in the background now, so that the first report opened
        // finds it answered and counts its pages as the print program will.
        reports::countPrinterLinesPerPage(till);
        app::startProgram(till, app::processEnvironment(launcher));
        // An error that escaped a window event outside any input of the user is told as theirs
        // are, and the windows go on.
        for (;;) {
            try {
                return windowSystem->runEventLoop();
            } catch (const std::exception&) {
                if (!app::tellEscapedError(till, std::current_exception())) throw;
            }
        }
    } catch (const core::ProgramExit& exit) {
        return exit.code();
    } catch (const std::exception& error) {
        std::cerr << "noxwin: " << platform::toUtf8(error.what()) << '\n';
        return 1;
    }
}
