#pragma once
// Placing controls inside their frames and pictures while a form is designed.

#include <string>

namespace ui {

class Control;
class Label;

// Puts the control into the container at the place given in twips.
void place(Control& control, Control& container, int left, int top, int width, int height);
// A one-line label with its caption, 255 twips high.
void placeLabel(Label& control, Control& container, const std::string& caption, int left, int top,
                int width = 1500);

}  // namespace ui
