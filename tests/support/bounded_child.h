#pragma once
// Work that might hang (an open that sleeps in the kernel on a pipe or a device) run where a
// hang fails one case, not the whole run: in a child process, waited for up to a limit far above
// what the work takes, then killed. A case passes by what the child reports, never by how soon.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace testing_support {

// What the child's work said: a line of text (the work's return value), or none when it had not
// ended within `limit` (it is then killed) or died without saying anything.
struct ChildOutcome {
    bool ended = false;
    std::string said;
};

// Runs `work` in a child of this process and waits for it at most `limit`. An exception out of
// `work` is said as "exception: " and its what().
ChildOutcome runInChild(const std::function<std::string()>& work,
                        std::chrono::seconds limit = std::chrono::seconds(60));

}  // namespace testing_support
