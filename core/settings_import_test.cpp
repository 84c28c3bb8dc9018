#include "core/settings_import.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;
using Fields = std::vector<std::string>;

TEST(ImportFields, AreCutAtCommasAndLineEndsWithQuotedFieldsKeptWhole) {
    struct Case {
        const char* name;
        std::string text;
        Fields fields;
    };
    const std::vector<Case> cases = {
        {"one entry a line",
         "Kuitit,Portti,A4\r\nAsiakas,Sovitus,zuzediz\n",
         {"Kuitit", "Portti", "A4", "Asiakas", "Sovitus", "zuzediz"}},
        {"blanks before a field skipped, after an unquoted one dropped",
         "  Kuitit ,\tPortti,  A4  ",
         {"Kuitit", "Portti", "A4"}},
        {"quoted fields keep commas and blanks",
         "\"Tilit\",\"1910, kassa\",\" 100 \"",
         {"Tilit", "1910, kassa", " 100 "}},
        {"text after a closing quote is ignored", "\"a\"x,b", {"a", "b"}},
        {"empty lines give no field", "a,b,c\r\n\r\n\nd,e,f", {"a", "b", "c", "d", "e", "f"}},
        {"empty fields between commas and at a line end",
         "a,,c\nd,e,\n",
         {"a", "", "c", "d", "e", ""}},
        {"a comma at the very end gives an empty last field", "a,b,", {"a", "b", ""}},
        {"a quoted field runs across lines", "\"two\nlines\",b", {"two\nlines", "b"}},
        {"an unclosed quote ends the reading and is left out",
         "a,b,c\nd,e,\"f, g\nh",
         {"a", "b", "c", "d", "e"}},
        {"CR alone ends a line", "a,b\rc", {"a", "b", "c"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        const ImportFields read = readImportFields(c.text);
        EXPECT_EQ(read.fields, c.fields) << c.name;
        EXPECT_EQ(read.unclosed.empty(), c.text.find("\"f, g") == std::string::npos) << c.name;
    }
    // The field whose quote stays open is named to the end of its line.
    EXPECT_EQ(readImportFields("a,b,c\nd,e,\"f, g\r\nh").unclosed, "\"f, g");
}

class SettingsImport : public testing::Test {
  protected:
    std::string file(const std::string& name) { return t->programFolder + name; }
    std::string value(const std::string& section, const std::string& key) {
        return t->registry.get(section, key, "<none>");
    }

    TestTill t;
};

TEST_F(SettingsImport, StoresEveryEntryOverTheOldValueAndDeletesTheFile) {
    t->registry.set("Kuitit", "Portti", "LPT1");
    writeBytes(
        file("dalmo.cnf"),
        "Kuitit,Portti,A4\r\n\"Asiakas\",\"V\xE4ri\",\"12\"\r\nTilit,\"Kassa, pankki\",1910");
    importRegistrySettings(*t);
    EXPECT_EQ(value("Kuitit", "Portti"), "A4");
    EXPECT_EQ(value("Asiakas", "Väri"_w), "12");
    EXPECT_EQ(value("Tilit", "Kassa, pankki"), "1910");
    EXPECT_FALSE(platform::fileExists(file("dalmo.cnf")));
    EXPECT_TRUE(t.boxes.shown().empty());

    // Imported once: the next login finds nothing and changes nothing.
    t->registry.set("Kuitit", "Portti", "COM2");
    importRegistrySettings(*t);
    EXPECT_EQ(value("Kuitit", "Portti"), "COM2");
}

TEST_F(SettingsImport, AnIncompleteLastEntryIsNotStored) {
    writeBytes(file("DALMO.CNF"), "Kuitit,Portti,A4\nKuitit,Leveys");
    importRegistrySettings(*t);
    EXPECT_EQ(value("Kuitit", "Portti"), "A4");
    EXPECT_FALSE(t->registry.contains("Kuitit", "Leveys"));
    EXPECT_FALSE(platform::fileExists(file("DALMO.CNF")));
    EXPECT_TRUE(t.boxes.shown().empty());
}

// An entry the registry would not give back as written, or one whose quote never closes, keeps
// the whole file out: it is named, nothing is stored and the file stays to be mended.
TEST_F(SettingsImport, AFileWithAnEntryThatCannotBeTakenIsNamedAndKept) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> named;
    };
    const std::vector<Case> cases = {
        {"an unclosed quote", "Kuitit,Portti,A4\nKuitit,Leveys,\"40\n", {"Kuitit, Leveys, \"40"}},
        {"names the registry cannot hold",
         "Kuitit,Portti,A4\n,Avain,1\nKuitit,a=b,2\nKuitit,\"\",3\nKuitit,#k,4\nKuitit,;k,5\n"
         "Kuitit,[k],6\nKuitit,\" k\",7\n\"a\nb\",k,8\nKuitit,\"k\nl\",9\n",
         {"[] Avain", "[Kuitit] a=b", "[Kuitit] #k", "[Kuitit] ;k", "[Kuitit] [k]", "[Kuitit]  k",
          "[a\nb] k", "[Kuitit] k\nl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestTill till;
        writeBytes(till->programFolder + "dalmo.cnf", c.text);
        importRegistrySettings(*till);
        EXPECT_FALSE(till->registry.contains("Kuitit", "Portti"));
        EXPECT_TRUE(platform::fileExists(till->programFolder + "dalmo.cnf"));
        ASSERT_EQ(till.boxes.shown().size(), 1u);
        EXPECT_EQ(till.boxes.shown()[0].title, " HUOMAUTUS");
        for (const std::string& entry : c.named)
            EXPECT_NE(till.boxes.shown()[0].prompt.find(entry), std::string::npos) << entry;
        EXPECT_NE(till.boxes.shown()[0].prompt.find("dalmo.cnf"), std::string::npos);
    }
}

TEST_F(SettingsImport, AFileThatCannotBeStoredStaysForTheNextLogin) {
    writeBytes(file("dalmo.cnf"), "Kuitit,Portti,A4\n");
    std::filesystem::create_directory(t->registry.file());
    importRegistrySettings(*t);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
    EXPECT_TRUE(platform::fileExists(file("dalmo.cnf")));
}

// Keeps a file from being deleted for as long as it lives: a read-only folder stops a user, the
// immutable flag also the superuser. ok() is false where neither can be had.
class Undeletable {
  public:
    Undeletable(const std::string& folder, const std::string& file) : folder_(folder) {
        if (::geteuid() != 0) {
            folderLocked_ = ::chmod(folder_.c_str(), 0555) == 0;
            return;
        }
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            fileLocked_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~Undeletable() {
        if (folderLocked_) ::chmod(folder_.c_str(), 0755);
        int flags = 0;
        if (fileLocked_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0) ::close(fd_);
    }
    Undeletable(const Undeletable&) = delete;
    Undeletable& operator=(const Undeletable&) = delete;
    bool ok() const { return folderLocked_ || fileLocked_; }

  private:
    std::string folder_;
    int fd_ = -1;
    bool folderLocked_ = false;
    bool fileLocked_ = false;
};

// A file left in place would be imported again at every login, over the settings made since:
// the user must hear of it.
TEST_F(SettingsImport, AFileThatCannotBeDeletedIsNamed) {
    struct Case {
        const char* file;
        std::function<void(Till&)> import;
    };
    for (const Case& c :
         {Case{"dalmo.cnf", importRegistrySettings}, Case{"nwtili.txt", importAccountMapping}}) {
        SCOPED_TRACE(c.file);
        TestTill till;
        const std::string folder = till.folder->subfolder("ohjelma");
        till->programFolder = folder;
        writeBytes(folder + c.file, "Kuitit,Portti,A4\n");
        bool stayed = false;
        {
            const Undeletable lock(folder, folder + c.file);
            if (!lock.ok()) GTEST_SKIP() << "no way to keep a file from being deleted here";
            c.import(*till);
            stayed = platform::fileExists(folder + c.file);
        }
        ASSERT_TRUE(stayed);
        ASSERT_EQ(till.boxes.shown().size(), 1u);
        EXPECT_EQ(till.boxes.shown()[0].title, " HUOMAUTUS");
        EXPECT_NE(till.boxes.shown()[0].prompt.find(c.file), std::string::npos);
    }
    // Deleted as it should be, nothing is said.
    writeBytes(file("dalmo.cnf"), "Kuitit,Portti,A4\n");
    importRegistrySettings(*t);
    EXPECT_FALSE(platform::fileExists(file("dalmo.cnf")));
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(SettingsImport, AccountMappingPairsGoToMuuntotaulu) {
    writeBytes(file("nwtili.txt"), "Myynti 24%,3000\r\n\"Kassa, iso\",1910\r\nOrpo");
    importAccountMapping(*t);
    EXPECT_EQ(value("Muuntotaulu", "Myynti 24%"), "3000");
    EXPECT_EQ(value("Muuntotaulu", "Kassa, iso"), "1910");
    EXPECT_EQ(t->registry.section("Muuntotaulu").size(), 2u);
    EXPECT_FALSE(platform::fileExists(file("nwtili.txt")));
}

// An imported file stays gone after a power cut at any flush of the import and of a setting made
// after it, or after the end: the next login imports the file again at most while nothing was set
// since, and never over a later setting. The registry lies outside the program folder here, so
// that its own flushes do not make the removal last.
TEST_F(SettingsImport, APowerCutNeverBringsBackAnImportedFileOverALaterSetting) {
    struct Case {
        const char* file;
        std::function<void(Till&)> import;
        const char* section;
        const char* key;
        const char* imported;
    };
    const std::string folder = t.folder->subfolder("ohjelma");
    t->programFolder = folder;
    for (const Case& c :
         {Case{"dalmo.cnf", importRegistrySettings, "Kuitit", "Portti", "A4"},
          Case{"nwtili.txt", importAccountMapping, "Muuntotaulu", "Kuitit", "Portti"}}) {
        SCOPED_TRACE(c.file);
        for (int flush = 1;; ++flush) {
            SCOPED_TRACE(flush);
            t->registry.remove(c.section, c.key);
            writeBytes(folder + c.file, "Kuitit,Portti,A4\n");
            const bool cut = testing_support::cutPowerAt(flush, t.folder->path(), [&] {
                c.import(*t);
                t->registry.set(c.section, c.key, "COM9");
            });
            const std::string found = value(c.section, c.key);
            c.import(*t);  // the next login
            EXPECT_FALSE(platform::fileExists(folder + c.file));
            EXPECT_EQ(value(c.section, c.key), found == "COM9" ? "COM9" : c.imported);
            if (!cut) break;
        }
    }
}

}  // namespace
}  // namespace core
