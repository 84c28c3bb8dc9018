#pragma once
// The Qt user interface of a run, owned together: the QApplication, the clock, the message
// boxes, the back-end and the Application that owns the forms. The program's main():
//
//     int main(int argc, char** argv) {
//         ui::qt::QtUi ui(argc, argv);
//         core::Till till(registry, ui.clock, ui.boxes);
//         till.app = &ui.app;
//         try {
//             startProgram(till);   // loads the main window, shows the login window modally
//             return ui.exec();
//         } catch (const core::ProgramExit& exit) {
//             return exit.code();
//         }
//     }

#include <QApplication>

#include "platform/clock.h"
#include "ui/application.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_message_boxes.h"

namespace ui::qt {

// Everything but the QApplication, for a process that has one already (the tests).
struct QtParts {
    QtParts();
    QtParts(const QtParts&) = delete;
    QtParts& operator=(const QtParts&) = delete;
    ~QtParts();

    platform::SystemClock clock;
    QtMessageBoxes boxes;
    QtBackend backend;
    Application app{clock, boxes, backend};
};

namespace detail {
// The QApplication first of all, as Qt wants it: before any widget, after every widget.
struct QApplicationOwner {
    QApplicationOwner(int argc, char** argv);
    int argc;
    QApplication application;
};
}  // namespace detail

class QtUi : private detail::QApplicationOwner, public QtParts {
  public:
    QtUi(int argc, char** argv);

    // Runs the event loop until the program ends: returns the exit code of
    // QCoreApplication::exit, or throws on what a handler threw (core::ProgramExit).
    int exec();
};

}  // namespace ui::qt
