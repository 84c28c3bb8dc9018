#include "ui/qt/whole_characters.h"

#include <gtest/gtest.h>

#include <QFont>

namespace ui::qt {
namespace {

// Each character is whole or not there: the width of n characters of a fixed-pitch font is n
// advances, and a width short of that by a fraction of a pixel holds one character less.
TEST(WholeCharacters, ARowEndsWithItsLastCharacterThatEndsWithinTheWidth) {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(13);
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('0'));
    const QString row = QStringLiteral("VIRTANEN OY     -25,50  000002");
    const struct {
        qreal width;
        qsizetype shown;
    } cases[] = {
        {0, 0},
        {advance - 0.05, 0},
        {advance, 1},
        {22 * advance, 22},
        {24 * advance - 0.05, 23},
        {24 * advance, 24},
        {30 * advance, 30},
        {1000, 30},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wholeCharactersWithin(row, metrics, c.width), row.left(c.shown)) << c.width;
    }
}

// A proportional font: the narrow and the wide letters are counted as they are.
TEST(WholeCharacters, AProportionalRowIsMeasuredByItsOwnLetters) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    const QFontMetricsF metrics(font);
    const QString row = QStringLiteral("iiiiWWWW");
    const qreal narrow = metrics.horizontalAdvance(QStringLiteral("iiii"));
    const qreal wide = metrics.horizontalAdvance(QStringLiteral("W"));
    EXPECT_EQ(wholeCharactersWithin(row, metrics, narrow + wide - 0.05), QStringLiteral("iiii"));
    EXPECT_EQ(wholeCharactersWithin(row, metrics, narrow + wide), QStringLiteral("iiiiW"));
}

}  // namespace
}  // namespace ui::qt
