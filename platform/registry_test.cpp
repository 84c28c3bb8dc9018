#include "platform/registry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using namespace literals;

TEST(Registry, KeepsValuesInAUtf8FileAndGivesDefaultsForMissingOnes) {
    testing_support::TempFolder folder;
    Registry registry(folder.file("sub/registry.ini"));
    EXPECT_EQ(registry.get("Asiakas", "Desimaalit", "2"), "2");
    registry.set("Asiakas", "Väri"_w, "9");
    registry.set("Asiakas", "Lähtö"_w, "C:\\kassa\nrivi"_w);
    registry.set("Kuitit", "Portti", "A4");
    // Names compare without regard to case; values keep their bytes.
    EXPECT_EQ(registry.get("ASIAKAS", "väri"_w), "9");
    EXPECT_EQ(Registry(folder.file("sub/registry.ini")).get("asiakas", "LÄHTÖ"_w),
              "C:\\kassa\nrivi"_w);
    const std::string text = testing_support::readBytes(folder.file("sub/registry.ini"));
    EXPECT_NE(text.find("Väri=9"), std::string::npos);
    registry.remove("Asiakas", "Väri"_w);
    EXPECT_FALSE(registry.contains("Asiakas", "Väri"_w));
    EXPECT_EQ(registry.section("Kuitit").size(), 1u);
}

TEST(Registry, AnUnreadableFileCountsAsEmpty) {
    testing_support::TempFolder folder;
    testing_support::writeBytes(folder.file("r.ini"), "\xFF\xFE garbage [ = \n=x\n[Asiakas\n");
    Registry registry(folder.file("r.ini"));
    EXPECT_EQ(registry.get("Asiakas", "AvainTest", "def"), "def");
    Registry directory(folder.path());  // a folder cannot be read as a file
    EXPECT_EQ(directory.get("Asiakas", "X", "d"), "d");
    EXPECT_THROW(directory.set("Asiakas", "X", "1"), std::runtime_error);
}

// Whatever the program stores comes back exactly, through a registry that reads the file anew;
// a name the file cannot keep is refused before anything is written.
TEST(Registry, KeepsAwkwardNamesAndValuesExactlyOrRefusesThem) {
    testing_support::TempFolder folder;
    const std::vector<Registry::Setting> kept = {
        {"#Osa", "a[b", "  reunat  "},
        {";Osa", "a]b", "kaksi\nriviä"_w},
        {"[Osa", "a#b", "\r\n"},
        {"Osa]", "a;b", "\"lainattu\""},
        {"O=sa", "K", "\""},
        {" Osa ", "K", "C:\\kassa\\n"},
        {"Osa", "Tyhjä"_w, ""},
        {"Osa", "Väli"_w, " "},
        {"Osa", "Tab", "\tx\t"},
        {"Osa", "Kenoja", "\\\\n\\"},
        {"Osa", "Merkit", "\x80\x81\x9D\xFF"},
    };
    Registry writer(folder.file("registry.ini"));
    writer.set(kept);
    Registry reader(folder.file("registry.ini"));
    for (const Registry::Setting& s : kept)
        EXPECT_EQ(reader.get(s.section, s.key, "<none>"), s.value) << s.section << " " << s.key;

    struct Refused {
        const char* section;
        const char* key;
    };
    for (const Refused& r :
         {Refused{"", "K"}, Refused{"a\nb", "K"}, Refused{"a\rb", "K"}, Refused{"Osa", ""},
          Refused{"Osa", "a=b"}, Refused{"Osa", "#k"}, Refused{"Osa", ";k"}, Refused{"Osa", "[k"},
          Refused{"Osa", " k"}, Refused{"Osa", "k\t"}, Refused{"Osa", "k\nl"}}) {
        EXPECT_THROW(writer.set({{"Osa", "Hyvä"_w, "1"}, {r.section, r.key, "2"}}),
                     std::invalid_argument)
            << r.section << " " << r.key;
    }
    EXPECT_FALSE(reader.contains("Osa", "Hyvä"_w));  // all or nothing
}

TEST(Registry, AHandEditedFileReadsAndWritesOneSectionOfEachName) {
    testing_support::TempFolder folder;
    testing_support::writeBytes(folder.file("r.ini"),
                                "\xEF\xBB\xBF; asetukset\r\n[Asiakas]\r\nVäri = 9 \r\n"
                                "# toinen kerta\n[Kuitit]\nPortti=A4\n[ASIAKAS]\nväri=12\n"
                                "Sovitus = \"  zuzediz \"\nPolku=C:\\kassa\\\n");
    Registry registry(folder.file("r.ini"));
    EXPECT_EQ(registry.get("Asiakas", "Väri"_w), "12");  // the later line, as a reader expects
    EXPECT_EQ(registry.get("Asiakas", "Sovitus"), "  zuzediz ");
    EXPECT_EQ(registry.get("Asiakas", "Polku"), "C:\\kassa\\");  // a lone backslash is itself
    // The section written twice is named, once, as first spelled, so that the user can be told.
    EXPECT_EQ(registry.repeatedSections(), std::vector<std::string>{"Asiakas"});
    registry.set("asiakas", "VÄRI"_w, "3");
    EXPECT_EQ(registry.get("Asiakas", "Väri"_w), "3");
    EXPECT_EQ(registry.section("Asiakas").size(), 3u);
    const std::string text = testing_support::readBytes(folder.file("r.ini"));
    EXPECT_EQ(text.find("[ASIAKAS]"), std::string::npos) << text;
    EXPECT_EQ(text.find("12"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(folder.file("r.ini.bad")));
    // Written again, the file holds each section once.
    EXPECT_TRUE(registry.repeatedSections().empty());
}

TEST(Registry, NamesEachSectionWrittenMoreThanOnceOnce) {
    testing_support::TempFolder folder;
    testing_support::writeBytes(folder.file("r.ini"),
                                "[Kuitit]\nA=1\n[Asiakas]\nB=2\n[kuitit]\nA=3\n[Asiakas]\n"
                                "[KUITIT]\nC=4\n[Laitteet]\nD=5\n");
    const Registry registry(folder.file("r.ini"));
    EXPECT_EQ(registry.repeatedSections(), (std::vector<std::string>{"Kuitit", "Asiakas"}));
    EXPECT_EQ(registry.get("Kuitit", "A"), "3");
}

// The lines that could not be read are the user's: the first write keeps the file beside the
// new one and says where.
TEST(Registry, AFileThatCannotBeParsedIsKeptBesideTheNewOne) {
    for (const std::string damage :
         {"[Rikki\n", "ilman yhtäsuuruutta\n", "=tyhjä nimi\n", "\xFF\xFE\n", "[]\n"}) {
        testing_support::TempFolder folder;
        const std::string original = std::string("[Asiakas]\nVäri=9\n") + damage + "Portti=A4\n";
        testing_support::writeBytes(folder.file("r.ini"), original);
        Registry registry(folder.file("r.ini"));
        EXPECT_EQ(registry.get("Asiakas", "Väri"_w), "9");
        testing::internal::CaptureStderr();
        registry.set("Asiakas", "Lähtö"_w, "x");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing_support::readBytes(folder.file("r.ini.bad")), original);
        EXPECT_NE(said.find(folder.file("r.ini.bad")), std::string::npos) << said;
        EXPECT_EQ(registry.get("Asiakas", "Lähtö"_w), "x");
        EXPECT_EQ(registry.get("Asiakas", "Väri"_w), "9");
        // The new file reads cleanly: the next write keeps no copy.
        std::filesystem::remove(folder.file("r.ini.bad"));
        registry.set("Asiakas", "Lähtö"_w, "y");
        EXPECT_FALSE(std::filesystem::exists(folder.file("r.ini.bad")));
    }
}

// Reads are served from the parsed file until the file changes: a value written by another
// registry of the same file, or by hand, is seen at once.
TEST(Registry, SeesEveryChangeOfTheFile) {
    testing_support::TempFolder folder;
    Registry first(folder.file("r.ini"));
    Registry second(folder.file("r.ini"));
    first.set("Asiakas", "AutoSala", "5");
    EXPECT_EQ(second.get("Asiakas", "AutoSala"), "5");
    second.set("Asiakas", "AutoSala", "6");
    EXPECT_EQ(first.get("Asiakas", "AutoSala"), "6");
    first.set("Asiakas", "Muu", "1");  // the write starts from the file, not from its old copy
    EXPECT_EQ(second.get("Asiakas", "AutoSala"), "6");
    testing_support::writeBytes(folder.file("r.ini"), "[Asiakas]\nAutoSala=7\n");
    EXPECT_EQ(first.get("Asiakas", "AutoSala"), "7");
    EXPECT_FALSE(first.contains("Asiakas", "Muu"));
    std::filesystem::remove(folder.file("r.ini"));
    EXPECT_EQ(first.get("Asiakas", "AutoSala", "-"), "-");
}

}  // namespace
}  // namespace platform
