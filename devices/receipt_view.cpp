/*
 * Prints list rows into a picture, either a given range or the end of the list.
 */
#include "devices/receipt_view.h"

#include <algorithm>

namespace devices {

void printListLines(ui::PictureBox& picture, const ui::ListBox& list, int first, int last) {
    const int from = std::max(first, 0);
    const int to = std::min(last, list.listCount() - 1);
    for (int line = from; line <= to; ++line) picture.print(list.list(line));
}

void showListEnd(ui::PictureBox& picture, const ui::ListBox& list, int rows, int16_t offset,
                 int16_t keep) {
    if (keep <= 0) {
        picture.cls();
    } else {
        picture.setCurrentX(0);
        picture.setCurrentY(0);
    }
    // With 30 lines, 10 rows and offset 0 this prints rows 20 to 29. A shorter list gives a
    // negative start, which printListLines raises to 0.
    printListLines(picture, list, list.listCount() + offset - rows, list.listCount() - 1);
}

}  // namespace devices
