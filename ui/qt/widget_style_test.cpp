// Measures, colours and fonts of the model as Qt shows them.

#include "ui/qt/widget_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPalette>

namespace ui::qt {
namespace {

TEST(WidgetStyle, TwipsBecomeWholePixels) {
    EXPECT_EQ(pixels(15), 1);
    EXPECT_EQ(pixels(1620), 108);
    EXPECT_EQ(pixels(22), 1);
    EXPECT_EQ(pixels(23), 2);
    EXPECT_EQ(pixelRect(75, 90, 11835, 8025), QRect(5, 6, 789, 535));
    EXPECT_EQ(twips(789), 11835);
}

TEST(WidgetStyle, ColoursAreBgrOrFromThePalette) {
    EXPECT_EQ(toQColor(rgb(0x12, 0x34, 0x56)), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(toQColor(0x000000FF), QColor(255, 0, 0));  // the red of a low stock
    EXPECT_EQ(toQColor(*qbColor(9)), QColor(0, 0, 255));
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(toQColor(kColorWindow), palette.color(QPalette::Base));
    EXPECT_EQ(toQColor(kColorWindowText), palette.color(QPalette::Text));
    EXPECT_EQ(toQColor(kColorButtonFace), palette.color(QPalette::Button));
}

TEST(WidgetStyle, ClassicFontsBecomeLiberationFonts) {
    struct Case {
        const char* name;
        const char* family;
    };
    for (const Case c :
         {Case{"Courier New", "Liberation Mono"}, Case{"courier new ", "Liberation Mono"},
          Case{"MS Sans Serif", "Liberation Sans"}, Case{"Arial", "Liberation Sans"},
          Case{"Tahoma", "Liberation Sans"}, Case{"Times New Roman", "Liberation Serif"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fontFamilyFor(c.name), QString::fromLatin1(c.family));
    }
    const QFont receipt = toQFont("Courier New", 9.75, true);
    EXPECT_EQ(receipt.pixelSize(), 13);
    EXPECT_TRUE(receipt.bold());
    EXPECT_EQ(toQFont("MS Sans Serif", 8.25, false).pixelSize(), 11);
}

// A row laid out in the model's columns fits the room the model gives it: 7 pixels a character
// at 8.25 and 9 points, 8 at 9.75 (the classic font's advances). Qt's own advance is kept where it
// is narrower, and taken down to the model's where it is wider.
TEST(WidgetStyle, AFixedPitchRowTakesNoMoreRoomThanTheModelGivesIt) {
    const struct {
        double points;
        int room;
    } cases[] = {{8.25, 7}, {9, 7}, {9.75, 8}, {12, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        for (const bool bold : {false, true}) {
            const QFontMetricsF metrics(toQFont("Courier New", c.points, bold));
            const qreal row = metrics.horizontalAdvance(QString(40, QLatin1Char('M')));
            EXPECT_LE(row, 40 * c.room + 0.01);
            // Not squeezed below the font's own width either.
            EXPECT_GT(row, 40 * (c.room - 1));
        }
    }
}

}  // namespace
}  // namespace ui::qt
