#include "platform/registry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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

}  // namespace
}  // namespace platform
