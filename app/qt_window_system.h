#pragma once
// The program on a screen: the forms are Qt widgets and the Qt event loop runs the program.

#include "app/window_system.h"
#include "platform/executable_folder.h"
#include "platform/page_print_program.h"
#include "ui/qt/qt_ui.h"

namespace app {

class QtWindowSystem : public WindowSystem {
  public:
    QtWindowSystem(int argc, char** argv) : ui_(argc, argv), printer_(platform::executableFile()) {}

    platform::Clock& clock() override { return ui_.clock; }
    ui::MessageBoxes& boxes() override { return ui_.boxes; }
    ui::Application& windows() override { return ui_.app; }
    platform::PagePrinter* pagePrinter() override { return &printer_; }
    // Returns when the program ends; core::ProgramExit thrown by a handler comes out of here.
    int runEventLoop() override { return ui_.exec(); }

  private:
    ui::qt::QtUi ui_;
    // The desktop's printing runs in this program started again, within a time limit.
    platform::PagePrintProgram printer_;
};

// True when Qt has a screen to open windows on: a display server, or a platform named
// explicitly (QT_QPA_PLATFORM, "offscreen" included).
bool screenAvailable();

}  // namespace app
