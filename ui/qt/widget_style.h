#pragma once
// How the model's measures, colours and fonts look on the screen: twips to pixels, 0x00BBGGRR
// and system colours to QColor, and the classic font names to the Liberation fonts that stand
// in for them.

#include <QColor>
#include <QFont>
#include <QRect>
#include <string_view>

#include "ui/colors.h"

namespace ui {
class Form;
}

namespace ui::qt {

// Twips to whole pixels (15 twips a pixel), rounded to the nearest.
int pixels(int twips);
int twips(int pixels);
QRect pixelRect(int left, int top, int width, int height);

// The border and caption that the model counts in a window's outer size (form.cpp): the inside
// of a top-level window is its outer size less these, whatever frame the window manager draws.
QSize frameAllowance(const Form& form);
// Where the inside of a top-level window begins, from its outer corner, by the same count. The
// inside is placed there whether or not a window manager draws a frame around it, so that a
// window placed by the model over another window's controls (a list over a receipt frame) lies
// over them on any desktop, also on one without a window manager.
QPoint clientOffset(const Form& form);
// A border without a title bar: none at all, or a window with neither a control box nor a caption,
// which the classic desktop draws without its title bar.
bool untitled(const Form& form);

// A system colour takes its value from the application's palette (the window colour is the
// palette's base, button face its button colour ...).
QColor toQColor(Color color);

// "Courier New" and the other fixed-pitch fonts become Liberation Mono, "Times New Roman"
// Liberation Serif, everything else (MS Sans Serif, Arial, Tahoma ...) Liberation Sans.
QString fontFamilyFor(std::string_view fontName);
// Sizes are in pixels at the classic 96 dots an inch, so that text keeps its place among
// controls placed in pixels whatever the screen's resolution.
QFont toQFont(std::string_view fontName, double points, bool bold);

}  // namespace ui::qt
