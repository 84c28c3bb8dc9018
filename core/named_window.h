#pragma once
// The name of a module window by its module letter, for the search lists that still write into
// the calling window's fields by name. Everything else reaches the module windows through
// core/window_views.h.

namespace core {

// The module window of a module letter (Till::currentModule): "0" cfmyy, "1" cftuo, "2" cfost,
// "3" cfrap, "4" cfase, "5" cfmja, "6" kassa2, "7" cflku, "9" cfkor; null for the menu, the day
// close and any other letter.
const char* moduleWindowName(char module);

}  // namespace core
