/*
 * Tries the lock on files in temporary folders: against a second lock in the same process, against
 * a forked child, and with a symbolic link in place of the file; the last test covers the default
 * path with and without the environment variable. Whether the lock is free is found by trying to
 * take it, and such a trial lock is a temporary that lets go again at once.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/file.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

TEST(InstanceLock, SecondLockInOneProcessFailsUntilTheFirstIsGone) {
    TempFolder folder;
    const std::filesystem::path file = folder.file("noxwin.lock");
    std::optional<InstanceLock> first = InstanceLock::tryAcquire(file);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(InstanceLock::tryAcquire(file).has_value());
    // Moving the lock keeps it held.
    std::optional<InstanceLock> moved = std::move(first);
    // The optional still contains the moved-from object; destroying it must not release the lock
    // that moved now holds.
    first.reset();
    EXPECT_FALSE(InstanceLock::tryAcquire(file).has_value());
    moved.reset();
    EXPECT_TRUE(InstanceLock::tryAcquire(file).has_value());
}

// A process that holds the lock keeps others out, and its end releases the lock even when it
// ends without running any destructor.
TEST(InstanceLock, HeldByAnotherProcessUntilThatProcessDies) {
    TempFolder folder;
    const std::filesystem::path file = folder.file("noxwin.lock");
    // The pipes fix the order: the child reports once it has tried the lock, then keeps it until
    // the parent writes to toChild.
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::optional<InstanceLock> lock = InstanceLock::tryAcquire(file);
        const char report = lock ? 'y' : 'n';
        (void)!::write(toParent[1], &report, 1);
        char go = 0;
        (void)!::read(toChild[0], &go, 1);
        ::_exit(0);
    }
    char report = 0;
    // Blocks until the child has made its attempt, so the parent's own attempt cannot come first.
    ASSERT_EQ(::read(toParent[0], &report, 1), 1);
    EXPECT_EQ(report, 'y');
    EXPECT_FALSE(InstanceLock::tryAcquire(file).has_value());
    const char go = 'g';
    ASSERT_EQ(::write(toChild[1], &go, 1), 1);
    int status = 0;
    // Once the child is reaped its descriptors are closed, so the next attempt does not race with
    // its end.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(InstanceLock::tryAcquire(file).has_value());
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
}

TEST(InstanceLock, ALinkInPlaceOfTheLockFileIsRefused) {
    TempFolder folder;
    const std::filesystem::path target = folder.file("elsewhere");
    const std::filesystem::path file = folder.file("noxwin.lock");
    std::filesystem::create_symlink(target, file);
    EXPECT_THROW(InstanceLock::tryAcquire(file), FileError);
    // An open that followed the link would have created the target through O_CREAT.
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(InstanceLock, DefaultPathIsInTheUsersRuntimeFolderElsePerUserInTmp) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied before the variable changes, as the pointer from getenv may not stay valid after
    // setenv.
    const std::optional<std::string> original =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_RUNTIME_DIR", "/run/user/4321", 1);
    EXPECT_EQ(InstanceLock::defaultPath(), std::filesystem::path("/run/user/4321/noxwin.lock"));
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLock::defaultPath(),
              std::filesystem::path("/tmp/noxwin-" + std::to_string(::geteuid()) + ".lock"));
    if (original) ::setenv("XDG_RUNTIME_DIR", original->c_str(), 1);
}

}  // namespace
}  // namespace platform
