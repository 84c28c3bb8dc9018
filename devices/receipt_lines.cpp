/*
 * Reads amounts out of text and copies receipt lines between lists.
 */
#include "devices/receipt_lines.h"

#include "ui/controls.h"

namespace devices {

platform::Currency amountOfText(std::string_view text) {
    return platform::Currency::parse(std::string(text)).value_or(platform::Currency{});
}

// The two lists must differ: the count is read again on each pass, so a list appended to itself
// would never end.
void appendListLines(ui::ListBox& to, const ui::ListBox& from) {
    for (int row = 0; row < from.listCount(); ++row) to.addItem(from.list(row));
}

}  // namespace devices
