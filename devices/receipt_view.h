#pragma once
// Receipt lines kept in a hidden list, shown in a picture box one line a row: the views of the
// on-screen receipt and of the Kassa window's scratch receipt print a stretch of their list.

#include <cstdint>

#include "ui/controls.h"

namespace devices {

// Prints list lines first to last (both counted from 0 and kept within the list) at the print
// position, in the picture's current colour and weight.
void printListLines(ui::PictureBox& picture, const ui::ListBox& list, int first, int last);

// The end of the list: the last `rows` lines, moved back by -offset lines or on by offset (never
// before the first line). A keep below 1 clears the picture first; otherwise the lines are printed
// from its top over what stands there, so that what is printed after them follows directly.
void showListEnd(ui::PictureBox& picture, const ui::ListBox& list, int rows, int16_t offset,
                 int16_t keep);

}  // namespace devices
