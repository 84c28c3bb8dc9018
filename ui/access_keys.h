#pragma once
// The underlined letters of captions: "&Tulosta kopio" is pressed by Alt+T. "&&" stands for an
// ampersand and underlines nothing.

#include <string>
#include <string_view>

namespace ui {

class Control;

// The character after the caption's single "&", upper-cased as Windows-1252 does; 0 when the
// caption underlines nothing.
char accessKeyOf(std::string_view caption);

// The caption of a control that shows one (buttons, tick boxes, options, labels, frames); empty
// for the others.
std::string captionOf(const Control& control);

// Whether the key (a key code of key_codes.h) with the shift state is the one that types the
// access key `key` (as accessKeyOf gives it) together with Alt.
bool pressesAccessKey(int keyCode, int shift, char key);

}  // namespace ui
