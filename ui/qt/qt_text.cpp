/*
 * Converts text both ways through UTF-8, which both sides understand; lengths are passed along, so
 * nothing here relies on a terminating null.
 */
#include "ui/qt/qt_text.h"

#include "platform/text.h"

namespace ui::qt {

QString toQString(std::string_view cp1252) {
    const std::string utf8 = platform::toUtf8(cp1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string fromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return platform::toWindows1252(std::string_view(utf8.constData(), utf8.size()));
}

}  // namespace ui::qt
