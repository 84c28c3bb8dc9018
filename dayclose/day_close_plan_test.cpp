#include "dayclose/day_close_plan.h"

#include <gtest/gtest.h>

#include <string>

namespace dayclose {
namespace {

// Every part of a plan filled, with values that a careless format would mix up: line ends and
// blanks inside values, an empty batch, a file that did not exist.
DayClosePlan samplePlan() {
    DayClosePlan plan;
    plan.dayStart = 12;
    plan.dayEnd = 57;
    plan.settlementLines = {"   KAUPPA OY   ", "", " KASSA 01 LASKETTU  05.03.24 08:00:00"};
    plan.references = {"/data/VIITE.DAT",
                       "0240305\r\n3000\r\n9000\r\n",
                       {{"Tuotteet:\r\n 2002\r\n 9999", 64, " HUOMAUTUS"}}};
    plan.settlement = {{"/data/TILITYS.DAT", "0101042240305SYS1+00000005000KM\r\n", {}},
                       42,
                       "/data/20240305.DAT",
                       1};
    plan.salesExport = {"", "", {{"ei voi kirjoittaa", 48, " VIRHETILANNE"}}};
    plan.appends = {{"/data/VIITE.DAT", -1, "0240305\r\n3000\r\n9000\r\n", true},
                    {"/data/TILITYS.DAT", 1240, "0101042240305SYS1+00000005000KM\r\n", false}};
    return plan;
}

TEST(DayClosePlan, ReadsBackAsWritten) {
    for (const DayClosePlan& plan : {samplePlan(), DayClosePlan{}}) {
        const std::optional<DayClosePlan> read = decodeDayClosePlan(encodeDayClosePlan(plan));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, plan);
    }
}

// A plan is taken only whole: cut anywhere, grown by anything, or changed in one byte, it is no
// plan at all.
TEST(DayClosePlan, AnythingButAWholePlanIsNoPlan) {
    const std::string bytes = encodeDayClosePlan(samplePlan());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(decodeDayClosePlan(bytes.substr(0, length))) << "cut to " << length;
    }
    for (const std::string& garbage : {std::string("x"), std::string("\r\n"),
                                       std::string("rivi 1\r\nx\r\n"), std::string(1, '\0')}) {
        EXPECT_FALSE(decodeDayClosePlan(bytes + garbage)) << garbage;
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        EXPECT_FALSE(decodeDayClosePlan(changed)) << "changed at " << at;
    }
}

}  // namespace
}  // namespace dayclose
