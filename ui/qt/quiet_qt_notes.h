#pragma once
// Qt writes its own notes on the terminal, in English and for a developer: a print that would not
// start ("QPainter::begin(): Returned false"), a missing runtime folder, a platform without some
// feature. The program tells its user of each failure itself, in Finnish, where it happens; the
// notes are kept off the terminal it was started from. Qt's critical and fatal messages still go
// there: they come before a program ends that cannot run at all. Header only, so that a companion
// that shows no more than a message box needs no more of the back-end than Qt itself.

#include <QtGlobal>

namespace ui::qt {

// Routes Qt's messages from now on; call before the QApplication is made.
inline void keepQtNotesOffTerminal() {
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) qt_message_output(type, context, text);
        });
}

}  // namespace ui::qt
