#pragma once
// The two files of a serial-numbered product in the data folder, named by its code: the serials
// in stock "<code>.SER", one a line in the order of the sorted working list, deleted when none is
// left, and the movements "<code>.LOG", appended to and never rewritten. The sale, goods receipt
// and the inventory count all move serials through here, each inside a write bracket, so that the
// tills take turns and a movement is found whole or not at all.

#include <string>
#include <string_view>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace products {

// The serials in stock, each line trimmed, blank lines skipped; none when the file is missing.
// Throws platform::FileError when the file is there but cannot be read.
std::vector<std::string> readSerialStock(core::Till& till, std::string_view code);

struct SerialMovement {
    char sign = '+';  // '+' into stock, '-' out of it
    std::string serial;
};

// Replaces the stock whole with the serials in their order (deleting it when there are none) and
// appends the movements to the log in order, each as the reference (record type, voucher, "-",
// line, TAB, date), TAB, the sign, TAB, the serial and CR LF. One flush of the rollback journal
// covers both files. Needs the write bracket. Throws platform::FileError.
void writeSerialMovements(core::Till& till, std::string_view code,
                          const std::vector<std::string>& serials, std::string_view reference,
                          const std::vector<SerialMovement>& movements);

}  // namespace products
