/*
 * Checks the mount table code against one fixed sample text, so that the results do not depend on
 * the mounts of the machine running the tests. The first test sends the sample through a temporary
 * file and readMountTable, the second through parseMountTable and mountHolding, and the last asks
 * for a file that was not written. The order of the sample's lines matters: the first test
 * compares by position, and the second expects the later of two stacked mounts to win.
 */
#include "platform/mount_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// A machine's table as the kernel writes it: optional fields (shared:, master:) or none before
// the separator, a blank and a backslash in mount points as octal escapes, a mount stacked over
// another at the same point, and lines no kernel writes.
const std::string kTable =
    "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda1 rw,errors=remount-ro\n"
    "40 27 0:38 / /home rw,relatime shared:2 - btrfs /dev/vdb rw,space_cache=v2\n"
    "51 27 0:45 / /srv/kassa rw,relatime shared:7 master:3 - nfs4 palvelin:/kassa "
    "rw,vers=4.2,hard,proto=tcp,local_lock=none,addr=10.0.0.2\n"
    "52 51 0:46 / /srv/kassa/paikallinen rw,nosuid - tmpfs tmpfs rw,size=1024k\n"
    "60 27 0:50 / /mnt/jaettu\\040kansio rw - cifs //palvelin/kassa\\134data "
    "rw,vers=3.1.1,cache=strict,posix\n"
    "61 27 0:51 / /media/tikku rw - vfat /dev/sdb1 rw\n"
    "62 61 0:52 / /media/tikku rw - fuse.sshfs kassa@palvelin:/data rw,user_id=1000\n"
    "70 27 0:60 / /rikki rw shared:9\n"
    "71 27 0:61 / suhteellinen rw - ext4 /dev/vdc rw\n"
    "\n";

// What one Mount should hold. The options form a single list with repeats kept, so "rw" stands
// twice for the root: once from the mount, once from its file system.
struct Expected {
    std::string mountPoint;
    std::string type;
    std::string source;
    std::vector<std::string> options;
};

// Seven mounts are expected. The line for /rikki is dropped because it has no separator, and the
// one for suhteellinen because its mount point does not begin with a slash.
TEST(MountTableTest, ReadsEachMountWithItsTypeSourceAndBothOptionLists) {
    const std::vector<Expected> expected = {
        {"/", "ext4", "/dev/vda1", {"rw", "relatime", "rw", "errors=remount-ro"}},
        {"/home", "btrfs", "/dev/vdb", {"rw", "relatime", "rw", "space_cache=v2"}},
        {"/srv/kassa",
         "nfs4",
         "palvelin:/kassa",
         {"rw", "relatime", "rw", "vers=4.2", "hard", "proto=tcp", "local_lock=none",
          "addr=10.0.0.2"}},
        {"/srv/kassa/paikallinen", "tmpfs", "tmpfs", {"rw", "nosuid", "rw", "size=1024k"}},
        {"/mnt/jaettu kansio",
         "cifs",
         "//palvelin/kassa\\data",
         {"rw", "rw", "vers=3.1.1", "cache=strict", "posix"}},
        {"/media/tikku", "vfat", "/dev/sdb1", {"rw", "rw"}},
        {"/media/tikku", "fuse.sshfs", "kassa@palvelin:/data", {"rw", "rw", "user_id=1000"}},
    };
    testing_support::TempFolder folder;
    // Goes through a real file so that the reading loop is covered along with the parsing.
    testing_support::writeBytes(folder.file("mountinfo"), kTable);
    const std::vector<Mount> mounts = readMountTable(folder.file("mountinfo"));
    // Stops the test on a wrong count, as the loop below indexes both lists with the same number.
    ASSERT_EQ(mounts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].mountPoint);
        EXPECT_EQ(mounts[i].mountPoint, expected[i].mountPoint);
        EXPECT_EQ(mounts[i].fileSystemType, expected[i].type);
        EXPECT_EQ(mounts[i].source, expected[i].source);
        EXPECT_EQ(mounts[i].options, expected[i].options);
    }
    // Index 2 is /srv/kassa, the nfs4 mount.
    EXPECT_TRUE(mounts[2].hasOption("local_lock=none"));
    EXPECT_FALSE(mounts[2].hasOption("local_lock"));
}

// Each mount parsed from the sample has a type of its own, so comparing the type is enough to tell
// which mount was chosen.
TEST(MountTableTest, AFolderBelongsToTheLongestMountPointOnItsWayTheLaterOfEqualOnes) {
    const std::vector<Mount> mounts = parseMountTable(kTable);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/", "ext4"},
        {"/var/kassa", "ext4"},
        {"/srv/kassa", "nfs4"},
        {"/srv/kassa/DATASET", "nfs4"},
        // A name that only begins like the mount point is beside it, not in it.
        {"/srv/kassa2/DATASET", "ext4"},
        {"/srv/kassa/paikallinen", "tmpfs"},
        {"/srv/kassa/paikallinen/DATASET", "tmpfs"},
        {"/mnt/jaettu kansio/DATASET", "cifs"},
        {"/mnt/jaettu", "ext4"},
        // The FUSE share mounted over the stick hides it.
        {"/media/tikku/DATASET", "fuse.sshfs"},
    };
    for (const auto& [path, type] : cases) {
        SCOPED_TRACE(path);
        const std::optional<Mount> mount = mountHolding(mounts, path);
        ASSERT_TRUE(mount.has_value());
        EXPECT_EQ(mount->fileSystemType, type);
    }
    // Needs a table without a root entry, since "/" would hold any absolute path.
    EXPECT_FALSE(
        mountHolding(parseMountTable("40 27 0:38 / /home rw - btrfs /dev/vdb rw\n"), "/srv/kassa")
            .has_value());
}

TEST(MountTableTest, ATableThatCannotBeReadIsAnErrorNamingIt) {
    testing_support::TempFolder folder;
    // Nothing is written to this path, so opening it is expected to fail.
    const std::string missing = folder.file("mountinfo");
    try {
        readMountTable(missing);
        // Reached only when nothing was thrown; without it the test would pass in that case.
        FAIL() << "a missing table was read";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace platform
