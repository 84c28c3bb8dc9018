#pragma once
// The pictures of toolbar buttons, drawn here rather than read from image files: a rounded tile
// in a colour of the button's image key, with the first letter of its caption.

#include <QIcon>
#include <string>

namespace ui::qt {

inline constexpr int kToolbarIconPixels = 24;

// The same key and caption always give the same picture.
QIcon toolbarIcon(const std::string& imageKey, const std::string& caption);

}  // namespace ui::qt
