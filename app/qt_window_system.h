#pragma once
// The program on a screen: the forms are Qt widgets and the Qt event loop runs the program.

#include "app/window_system.h"
#include "ui/qt/qt_page_printer.h"
#include "ui/qt/qt_ui.h"

namespace app {

class QtWindowSystem : public WindowSystem {
  public:
    QtWindowSystem(int argc, char** argv) : ui_(argc, argv) {}

    platform::Clock& clock() override { return ui_.clock; }
    ui::MessageBoxes& boxes() override { return ui_.boxes; }
    ui::Application& windows() override { return ui_.app; }
    platform::PagePrinter* pagePrinter() override { return &printer_; }
    // Returns when the program ends; core::ProgramExit thrown by a handler comes out of here.
    int runEventLoop() override { return ui_.exec(); }

  private:
    ui::qt::QtUi ui_;
    ui::qt::QtPagePrinter printer_;
};

// True when Qt has a screen to open windows on: a display server, or a platform named
// explicitly (QT_QPA_PLATFORM, "offscreen" included).
bool screenAvailable();

}  // namespace app
