/*
 * Renders a form's window into an image, flushing the back-end before looking the window up; a
 * null image makes saveFormScreenshot return false without writing.
 */
#include "ui/qt/screenshot.h"

#include <QWidget>

#include "ui/qt/qt_backend.h"

namespace ui::qt {

QImage grabForm(QtBackend& backend, const Form& form) {
    backend.flush();
    QWidget* window = backend.window(form);
    if (window == nullptr) return QImage();
    return window->grab().toImage();
}

bool saveFormScreenshot(QtBackend& backend, const Form& form, const QString& path) {
    const QImage image = grabForm(backend, form);
    return !image.isNull() && image.save(path, "PNG");
}

}  // namespace ui::qt
