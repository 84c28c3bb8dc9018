// The tests of the Qt back-end run on Qt's offscreen platform, inside one QApplication.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <cstdlib>

#include "ui/qt/page_print_child.h"

namespace {

// The offscreen platform cannot raise windows and says so each time; nothing else is muted.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    qt_message_output(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    // The tests of the desktop's printing start this program again to print.
    if (ui::qt::startedForPagePrint(argc, argv)) return ui::qt::runPagePrint(argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(quietOffscreenNotes);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
