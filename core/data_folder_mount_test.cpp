// The data folder's mount, as the login meets it: which mounts carry the tills' locks and
// flushes between machines, and what a till on one that does not is told or refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/login_initialisation.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/mount_table.h"
#include "platform/own_state_folder.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using namespace platform::literals;
using testing_support::TestTill;
using testing_support::writeBytes;

// One mountinfo line of the type and options at /srv/kassa.
std::string line(const std::string& type, const std::string& options) {
    return "51 27 0:45 / /srv/kassa rw,relatime shared:7 - " + type + " palvelin:/kassa " +
           options + "\n";
}

TEST(MountShortcomings, EachOptionThatKeepsLocksOrFlushesToOneMachineIsNamed) {
    struct Case {
        std::string type;
        std::string options;
        // A word of each shortcoming, in order; none for a mount that carries both.
        std::vector<std::string> named;
    };
    const std::vector<Case> cases = {
        {"ext4", "rw,errors=remount-ro", {}},
        {"xfs", "rw,attr2,inode64", {}},
        {"btrfs", "rw,space_cache=v2", {}},
        {"tmpfs", "rw,size=1024k", {}},
        {"nfs4", "rw,vers=4.2,hard,proto=tcp,local_lock=none", {}},
        {"nfs", "rw,vers=3,hard,proto=tcp,local_lock=none", {}},
        // flock() locks only, which the tills do not take.
        {"nfs4", "rw,vers=4.1,hard,local_lock=flock", {}},
        {"nfs", "rw,vers=3,hard,nolock,local_lock=all", {"nolock", "local_lock=all"}},
        {"nfs4", "rw,vers=4.2,hard,local_lock=posix", {"local_lock=posix"}},
        {"nfs4", "rw,vers=4.2,soft,local_lock=none", {"soft"}},
        {"nfs4", "rw,vers=4.2,softerr,local_lock=none", {"softerr"}},
        {"cifs", "rw,vers=3.1.1,cache=strict,posix", {}},
        {"cifs", "rw,vers=1.0,cache=strict,unix", {}},
        {"smb3", "rw,vers=3.1.1,cache=none,posix", {}},
        {"cifs", "rw,vers=3.0,cache=strict,nounix", {"POSIX"}},
        {"cifs", "rw,vers=3.1.1,posix,nobrl", {"nobrl"}},
        {"cifs", "rw,vers=3.1.1,posix,forcemand", {"forcemand"}},
        {"cifs", "rw,vers=3.1.1,posix,nostrictsync", {"nostrictsync"}},
        {"cifs", "rw,vers=3.1.1,posix,cache=loose", {"cache=loose"}},
        {"cifs", "rw,vers=3.1.1,posix,cache=singleclient", {"cache=singleclient"}},
        {"smb3", "rw,vers=3.1.1,posix,cache=ro", {"cache=ro"}},
        {"cifs", "rw,vers=2.1,nobrl", {"POSIX", "nobrl"}},
        {"fuse.sshfs", "rw,user_id=1000", {"fuse.sshfs"}},
        {"fuse.rclone", "rw,user_id=1000", {"fuse.rclone"}},
        {"fuse.s3fs", "rw,user_id=1000", {"fuse.s3fs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.options);
        const std::vector<platform::Mount> mounts =
            platform::parseMountTable(line(c.type, c.options));
        ASSERT_EQ(mounts.size(), 1u);
        const std::vector<std::string> found = mountShortcomings(mounts[0]);
        ASSERT_EQ(found.size(), c.named.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_NE(found[i].find(c.named[i]), std::string::npos) << found[i];
    }
}

// Till 01 on a shared folder "jaettu kansio" (a blank in its name, as mount points may have),
// its data set in the subfolder KAUPPA, which is its work folder too; the mounts are the test's.
struct SharedTill {
    SharedTill() {
        testing_support::installShippedTables(t->programFolder);
        share = t.folder->subfolder("jaettu kansio");
        t->workFolder = t->dataFolder = t.folder->subfolder("jaettu kansio/KAUPPA");
        t->mountTable = t.folder->file("mountinfo");
        mount("ext4", "ext4", "rw");
        EXPECT_TRUE(prepareDataSetAtLogin(*t));
        EXPECT_TRUE(t.boxes.shown().empty());
        t.boxes.clear();
    }
    // The share's real path with the kernel's escapes, and the data set's.
    static std::string escaped(const std::string& folder) {
        std::string path = std::filesystem::canonical(folder).string();
        std::string text;
        for (char c : path) text += c == ' ' ? std::string("\\040") : std::string(1, c);
        return text;
    }
    // The root on a local disk, the share and the data set's folder on their own mounts.
    void mount(const std::string& shareType, const std::string& folderType,
               const std::string& options) {
        writeBytes(t->mountTable,
                   "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n"
                   "51 27 0:45 / " +
                       escaped(share) + " rw,relatime shared:7 - " + shareType +
                       " palvelin:/kassa " + options + "\n" + "52 51 0:46 / " +
                       escaped(t->dataFolder) + " rw - " + folderType + " palvelin:/kauppa " +
                       options + "\n");
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> shown;
        for (const auto& box : t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }
    bool logsIn() {
        t.boxes.clear();
        return prepareDataSetAtLogin(*t);
    }

    TestTill t;
    std::string share;
};

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(DataFolderMount, ATillAloneOnAMountThatKeepsLocksLocalIsToldOnceForWhatItFound) {
    SharedTill s;
    s.mount("nfs", "nfs", "rw,vers=3,hard,nolock,local_lock=all");
    ASSERT_TRUE(s.logsIn());
    ASSERT_EQ(s.t.boxes.shown().size(), 1u);
    EXPECT_EQ(s.t.boxes.shown()[0].title, " HUOMAUTUS");
    const std::string told = s.prompts()[0];
    for (const std::string& part :
         {s.t->dataFolder, std::filesystem::canonical(s.t->dataFolder).string(),
          std::string("nolock"), std::string("local_lock=all"), "näytetään vain kerran"_w}) {
        EXPECT_TRUE(holds(told, part)) << part << "\n" << told;
    }
    // Its own lock file and day marker stand there now: still the till alone, and told already.
    ASSERT_TRUE(platform::fileExists(s.t->dataFolder + "DALMO.01@"));
    EXPECT_TRUE(s.logsIn());
    EXPECT_TRUE(s.t.boxes.shown().empty()) << s.prompts()[0];
    // Named through a link, it is the same folder, told already.
    const std::string link = s.t.folder->file("linkki");
    std::filesystem::create_directory_symlink(std::filesystem::canonical(s.t->dataFolder), link);
    EXPECT_TRUE(dataFolderMountAccepted(*s.t, link + "/", {"01"}));
    EXPECT_TRUE(s.t.boxes.shown().empty()) << s.prompts()[0];
    // Mounted otherwise, it is told again, once.
    s.mount("nfs4", "nfs4", "rw,vers=4.2,soft,local_lock=none");
    EXPECT_TRUE(s.logsIn());
    ASSERT_EQ(s.t.boxes.shown().size(), 1u);
    EXPECT_TRUE(holds(s.prompts()[0], "soft"));
    EXPECT_TRUE(s.logsIn());
    EXPECT_TRUE(s.t.boxes.shown().empty());
}

TEST(DataFolderMount, ANoteThatCannotBeKeptIsSaidAndTheFindingToldAgain) {
    SharedTill s;
    s.mount("fuse.sshfs", "fuse.sshfs", "rw,user_id=1000");
    // Where the notes' folder would be, a plain file.
    std::filesystem::create_directories(platform::userStateFolder());
    writeBytes(platform::userStateFolder() + "tietokansiot", "");
    for (int login = 0; login < 2; ++login) {
        ASSERT_TRUE(s.logsIn());
        ASSERT_EQ(s.t.boxes.shown().size(), 1u) << login;
        EXPECT_TRUE(holds(s.prompts()[0], "fuse.sshfs"));
        EXPECT_TRUE(holds(s.prompts()[0], "näytetään uudelleen"_w)) << s.prompts()[0];
    }
}

TEST(DataFolderMount, AnotherTillOnTheFolderMakesTheTillRefuseToJoinAndWriteNothing) {
    struct Case {
        const char* otherFile;
        std::string shareType;
        std::string folderType;
        std::string options;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"DALMO.02H", "nfs4", "nfs4", "rw,vers=4.2,hard,local_lock=posix", true},
        {"dalmo.03@", "cifs", "cifs", "rw,vers=3.1.1,cache=strict,nounix", true},
        {"DALMO.02@", "cifs", "cifs", "rw,vers=3.1.1,posix,nobrl", true},
        // The folder's own mount decides, not the one it lies under.
        {"DALMO.02H", "nfs", "ext4", "rw,vers=3,nolock", false},
        {"DALMO.02H", "ext4", "fuse.sshfs", "rw,user_id=1000", true},
        // Shared the way the tills need, several tills are the point.
        {"DALMO.02H", "nfs4", "nfs4", "rw,vers=4.2,hard,local_lock=none", false},
        {"DALMO.02H", "cifs", "smb3", "rw,vers=3.1.1,cache=strict,posix", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.otherFile) + " " + c.folderType + " " + c.options);
        SharedTill s;
        writeBytes(s.t->dataFolder + c.otherFile, "1\r\n");
        s.mount(c.shareType, c.folderType, c.options);
        const testing_support::DataSetBefore before(s.t->dataFolder);
        EXPECT_EQ(s.logsIn(), !c.refused);
        if (!c.refused) {
            EXPECT_TRUE(s.t.boxes.shown().empty()) << s.prompts()[0];
            continue;
        }
        ASSERT_EQ(s.t.boxes.shown().size(), 1u);
        EXPECT_EQ(s.t.boxes.shown()[0].title, " VIRHETILANNE");
        const std::string other = platform::upperCase(std::string(c.otherFile).substr(6, 2));
        EXPECT_TRUE(holds(s.prompts()[0], "kassa " + other)) << s.prompts()[0];
        EXPECT_TRUE(holds(s.prompts()[0], "ei liity"_w)) << s.prompts()[0];
        EXPECT_EQ(before.wrongAfter({}), "");
    }
}

TEST(DataFolderMount, AMountThatCannotBeFoundOutIsToldOnceAndLetsTheTillOn) {
    SharedTill s;
    writeBytes(s.t->dataFolder + "DALMO.02H", "");
    s.t->mountTable = s.t.folder->file("ei-taulua");
    ASSERT_TRUE(s.logsIn());
    ASSERT_EQ(s.t.boxes.shown().size(), 1u);
    EXPECT_TRUE(holds(s.prompts()[0], "liitosta ei voitu tarkistaa"));
    EXPECT_TRUE(holds(s.prompts()[0], "ei-taulua")) << s.prompts()[0];
    EXPECT_TRUE(s.logsIn());
    EXPECT_TRUE(s.t.boxes.shown().empty());
}

}  // namespace
}  // namespace core
