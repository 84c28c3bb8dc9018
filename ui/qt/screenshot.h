#pragma once
// Pictures of the windows as they are on the screen, for the documentation and for looking at
// what a test produced.

#include <QImage>
#include <QString>

namespace ui {
class Form;
}

namespace ui::qt {

class QtBackend;

// The form's window as drawn now (an MDI main window with its children); a null image when the
// form has no window.
QImage grabForm(QtBackend& backend, const Form& form);
// Writes the picture as a PNG file; false when there is no window or the file cannot be written.
bool saveFormScreenshot(QtBackend& backend, const Form& form, const QString& path);

}  // namespace ui::qt
