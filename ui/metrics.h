#pragma once
// Measures of the model: positions and sizes are twips, 15 to a pixel. Text metrics are those of
// the fixed-pitch font the receipt views and search lists use; the headless model lays out lines
// and list rows with them, and the Qt back-end maps rows, not pixels, so both agree.

namespace ui {

inline constexpr int kTwipsPerPixel = 15;
// Height of a window's menu bar. A window placed over another window's controls counts with it
// (and with the toolbar's own height), so a back-end draws the bar exactly this tall.
inline constexpr int kMenuBarTwips = 300;

// Height of one text line (a printed line of a picture box, a row of a list box).
// 9.75 points gives 270 twips: the receipt views step six lines back with 1620 twips.
int textHeightTwips(double fontSize);
// Advance of one character of the fixed-pitch font.
int charWidthTwips(double fontSize);

}  // namespace ui
