/*
 * Installs a process-wide message handler that hands critical and fatal messages to Qt's own
 * output and drops the rest.
 */
#include "ui/qt/quiet_qt_notes.h"

#include <QtGlobal>

namespace ui::qt {
namespace {

void passOnlyWhatEndsTheProgram(QtMsgType type, const QMessageLogContext& context,
                                const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) qt_message_output(type, context, text);
}

}  // namespace

void keepQtNotesOffTerminal() {
    qInstallMessageHandler(passOnlyWhatEndsTheProgram);
}

}  // namespace ui::qt
