#pragma once
// The one crossing between the program's Windows-1252 text and Qt's Unicode: every text that
// goes into a widget or comes out of one passes here.

#include <QString>
#include <string>
#include <string_view>

namespace ui::qt {

QString toQString(std::string_view cp1252);
// Characters that Windows-1252 lacks become "?".
std::string fromQString(const QString& text);

}  // namespace ui::qt
