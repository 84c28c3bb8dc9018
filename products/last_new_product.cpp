/*
 * Keeps the eight values as text lines whose position alone tells what they are, so the writer,
 * the reader and their callers have to agree on one order.
 */
#include "products/last_new_product.h"

#include <algorithm>
#include <cstddef>

#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "ui/message_box.h"

namespace products {

namespace {

const char* const kFileName = "tuote.tmp";

std::string filePath(const core::Till& till) {
    return platform::resolvePath(till.programFolder + kFileName);
}

}  // namespace

std::optional<LastNewProductLines> readLastNewProduct(core::Till& till) {
    const auto read = core::readTextLines(till, filePath(till));
    if (!read) return std::nullopt;
    LastNewProductLines lines;
    // Taking the smaller count lets a three-line file fill elements 0 to 2, and a ninth line is
    // ignored.
    std::copy_n(read->begin(), std::min(read->size(), lines.size()), lines.begin());
    return lines;
}

void writeLastNewProduct(core::Till& till, const LastNewProductLines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    // Other exceptions than FileError go on to the caller.
    try {
        core::replaceTextFile(till, filePath(till), text);
    } catch (const platform::FileError& error) {
        till.boxes.show(std::string(error.what()) + ".", ui::kOkOnly + ui::kIconExclamation,
                        " HUOMAUTUS");
    }
}

}  // namespace products
