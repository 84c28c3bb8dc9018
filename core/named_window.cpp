/*
 * Maps a module letter to its window's name. The names are string literals, so the pointer stays
 * valid; letters without a window, such as '8', give null.
 */
#include "core/named_window.h"

namespace core {

const char* moduleWindowName(char module) {
    switch (module) {
        case '0':
            return "cfmyy";
        case '1':
            return "cftuo";
        case '2':
            return "cfost";
        case '3':
            return "cfrap";
        case '4':
            return "cfase";
        case '5':
            return "cfmja";
        case '6':
            return "kassa2";
        case '7':
            return "cflku";
        case '9':
            return "cfkor";
        default:
            return nullptr;
    }
}

}  // namespace core
