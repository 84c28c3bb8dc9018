#pragma once
// What a till run in a child process (tests/support/bounded_child.h) tells its parent: how the
// run ended, then the text of each box it showed, apart by a separator no text holds.
// Header-only.

#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace testing_support {

inline constexpr char kToldBoxSeparator = '\x1e';

// `ended`, then every box `t` showed.
inline std::string toldBy(const TestTill& t, const std::string& ended) {
    std::string said = ended;
    for (const ui::ShownBox& box : t.boxes.shown()) said += kToldBoxSeparator + box.prompt;
    return said;
}

// The boxes' texts of what toldBy said.
inline std::vector<std::string> boxesOf(const std::string& said) {
    std::vector<std::string> boxes;
    std::size_t at = said.find(kToldBoxSeparator);
    while (at != std::string::npos) {
        const std::size_t next = said.find(kToldBoxSeparator, at + 1);
        boxes.push_back(said.substr(at + 1, next == std::string::npos ? next : next - at - 1));
        at = next;
    }
    return boxes;
}

// The boxes' texts one a line, in UTF-8, for a case's trace.
inline std::string boxesInUtf8(const std::vector<std::string>& boxes) {
    std::string told;
    for (const std::string& box : boxes) told += "\n" + platform::toUtf8(box);
    return told;
}

}  // namespace testing_support
