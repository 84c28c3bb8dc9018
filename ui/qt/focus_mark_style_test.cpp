// The focus mark of check boxes, options and buttons, drawn as the program's style draws them.

#include "ui/qt/focus_mark_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

namespace ui::qt {
namespace {

// A control of the kind drawn by the style on white, with or without the focus, as a window
// draws it after the toolkit (not the Tab key) gave it the focus.
QImage drawn(const QStyle& style, QStyle::ControlElement element, bool focused) {
    QImage image(160, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 160, 24);
    option.palette = QApplication::palette();
    option.fontMetrics = QFontMetrics(QApplication::font());
    option.text = QStringLiteral("Passiivinen");
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Off;
    if (focused) option.state |= QStyle::State_HasFocus;
    QPainter painter(&image);
    style.drawControl(element, &option, &painter);
    painter.end();
    return image;
}

TEST(FocusMarkStyle, ACheckBoxAnOptionAndAButtonShowTheFocusTheToolkitGave) {
    const FocusMarkStyle style;
    for (const QStyle::ControlElement element :
         {QStyle::CE_CheckBox, QStyle::CE_RadioButton, QStyle::CE_PushButton}) {
        EXPECT_NE(drawn(style, element, true), drawn(style, element, false)) << element;
    }
}

// What the mark mends: plain Fusion draws a box focused this way as one without the focus.
TEST(FocusMarkStyle, PlainFusionWouldShowNoMark) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(drawn(*fusion, QStyle::CE_CheckBox, true),
              drawn(*fusion, QStyle::CE_CheckBox, false));
}

// A list's frame drawn on white, with or without the focus (an empty list has no row to show it).
QImage drawnFrame(const QStyle& style, const QWidget& list, bool focused) {
    QImage image(120, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionFrame option;
    option.rect = image.rect();
    option.palette = QApplication::palette();
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Sunken;
    if (focused) option.state |= QStyle::State_HasFocus;
    option.lineWidth = 1;
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_Frame, &option, &painter, &list);
    painter.end();
    return image;
}

TEST(FocusMarkStyle, AnEmptyListShowsTheFocusOnItsFrame) {
    const QListWidget list;
    const FocusMarkStyle style;
    EXPECT_NE(drawnFrame(style, list, true), drawnFrame(style, list, false));
    // Plain Fusion draws the two alike.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(drawnFrame(*fusion, list, true), drawnFrame(*fusion, list, false));
    // Another frame is left as Fusion draws it.
    const QWidget plain;
    EXPECT_EQ(drawnFrame(style, plain, true), drawnFrame(*fusion, plain, true));
}

TEST(FocusMarkStyle, ItIsTheProgramsStyleOnceInstalled) {
    QStyle* before = QApplication::style();
    ASSERT_NE(before, nullptr);
    const QString name = before->name();
    installProgramStyle();
    EXPECT_NE(dynamic_cast<FocusMarkStyle*>(QApplication::style()), nullptr);
    QApplication::setStyle(name);
}

}  // namespace
}  // namespace ui::qt
