#pragma once
// Qt writes its own notes on the terminal, in English and for a developer: a print that would not
// start ("QPainter::begin(): Returned false"), a missing runtime folder, a platform without some
// feature. The program tells its user of each failure itself, in Finnish, where it happens; the
// notes are kept off the terminal it was started from. Qt's critical and fatal messages still go
// there: they come before a program ends that cannot run at all.

namespace ui::qt {

// Routes Qt's messages from now on; call before the QApplication is made.
void keepQtNotesOffTerminal();

}  // namespace ui::qt
