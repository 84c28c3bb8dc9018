#pragma once
// A list row wider than its list is cut at the last character that the list shows whole. The
// rows of the fixed-pitch lists are laid out in columns for the list's width: what the user is to
// read stands in the columns that fit, and a key the list hands back on a pick (a record number,
// a product code) stands beyond them. Qt's characters are a fraction of a pixel narrower than the
// classic ones (7.8 pixels for 8 in "Courier New" 9.75 points), so the first character of the key
// would show at the edge, cut in half, as if it were a column of its own.

#include <QFontMetricsF>
#include <QString>

namespace ui::qt {

// The longest beginning of the text whose characters all end within the width.
QString wholeCharactersWithin(const QString& text, const QFontMetricsF& metrics, qreal width);

}  // namespace ui::qt
