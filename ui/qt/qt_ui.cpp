#include "ui/qt/qt_ui.h"

#include "ui/qt/focus_mark_style.h"

namespace ui::qt {

QtParts::QtParts() {
    backend.attach(app);
}

QtParts::~QtParts() {
    // The forms go before the widgets: nothing may reach them from Qt meanwhile.
    backend.detach();
}

namespace detail {

QApplicationOwner::QApplicationOwner(int argcValue, char** argv)
    : argc(argcValue), application(argc, argv) {
    // One look on every desktop, and one that honours the colours the windows set.
    installProgramStyle();
    // The program decides when it ends, not the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace detail

QtUi::QtUi(int argc, char** argv) : detail::QApplicationOwner(argc, argv) {}

int QtUi::exec() {
    return backend.runMainLoop();
}

}  // namespace ui::qt
