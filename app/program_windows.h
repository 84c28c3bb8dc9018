#pragma once
// The windows of the subsystems as the folders below them reach them (core/window_service.h):
// the program start sets it as Till::services.windows.

#include "core/window_service.h"

namespace app {

const core::WindowService& programWindowsOfApp();

}  // namespace app
