/*
 * Swaps single bytes in its own copy of the text; since none of the bytes it writes is one it
 * looks for, a second pass changes nothing.
 */
#include "core/code_pages.h"

namespace core {

std::string ansiToDos(std::string text) {
    for (char& c : text) {
        // Where char is signed, byte 196 reads as -60 and would match no case without this cast.
        switch (static_cast<unsigned char>(c)) {
            case 196:
                c = static_cast<char>(142);
                break;
            case 228:
                c = static_cast<char>(132);
                break;
            case 214:
                c = static_cast<char>(153);
                break;
            case 246:
                c = static_cast<char>(148);
                break;
            case 197:
                c = static_cast<char>(143);
                break;
            case 229:
                c = static_cast<char>(134);
                break;
            case 160:
                c = ' ';
                break;
            default:
                break;
        }
    }
    return text;
}

}  // namespace core
