#include "ui/qt/whole_characters.h"

namespace ui::qt {

QString wholeCharactersWithin(const QString& text, const QFontMetricsF& metrics, qreal width) {
    // The width of a beginning grows with its length: the longest that fits is searched halving.
    qsizetype fits = 0;
    qsizetype tooLong = text.size() + 1;
    while (tooLong - fits > 1) {
        const qsizetype tried = fits + (tooLong - fits) / 2;
        if (metrics.horizontalAdvance(text.left(tried)) <= width) {
            fits = tried;
        } else {
            tooLong = tried;
        }
    }
    return text.left(fits);
}

}  // namespace ui::qt
