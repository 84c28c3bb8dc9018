#pragma once
// A small filesystem that fills, made without privileges: the work runs in a child process with a
// user and mount namespace of its own, where a memory filesystem of the given size is mounted on
// a folder (hiding what the folder held, for the child only). What the child leaves for the test
// to read must be written outside that folder. Where the machine does not allow the namespaces,
// nothing runs and the reason is given, for the test to skip with.
//
//     std::string whyNot;
//     const auto status = runOnSmallFilesystem(folder, 64 * 1024, [&] { ... }, whyNot);
//     if (!status) GTEST_SKIP() << whyNot;

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace testing_support {

// The child's exit status (0 when the work returned), or nullopt when the filesystem could not be
// made.
std::optional<int> runOnSmallFilesystem(const std::string& folder, std::size_t bytes,
                                        const std::function<void()>& work, std::string& whyNot);

}  // namespace testing_support
