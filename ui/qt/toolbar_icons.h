#pragma once
// The pictures of toolbar buttons, drawn here rather than read from image files: a rounded tile
// in a colour of the button's image key, with the first letter of its caption.

#include <QIcon>
#include <string>

namespace ui::qt {

// The classic toolbar's picture size: a button with its caption under the picture fits the
// toolbar's height in the model.
inline constexpr int kToolbarIconPixels = 16;

// The same key and caption always give the same picture.
QIcon toolbarIcon(const std::string& imageKey, const std::string& caption);

}  // namespace ui::qt
