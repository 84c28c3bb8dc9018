/*
 * Runs both key filters over tables of typed and expected codes, where 0 means refused; a failure
 * prints the typed code.
 */
#include "customers/campaign_typing.h"

#include <gtest/gtest.h>

#include <utility>

namespace customers {
namespace {

TEST(CampaignTyping, TheNameRefusesFieldBreakersAndUpperCases) {
    // 0xE4 and 0xF6 are "ä" and "ö" in Windows-1252, beyond the range of a signed char; 8 is
    // Backspace, which has to pass.
    const std::pair<int, int> cases[] = {
        {';', 0},     {'<', 0},     {'>', 0},   {',', 0},   {13, 0},    {27, 0},    {'a', 'A'},
        {0xE4, 0xC4}, {0xF6, 0xD6}, {'Z', 'Z'}, {'5', '5'}, {' ', ' '}, {'-', '-'}, {8, 8},
    };
    for (const auto& [typed, passed] : cases) EXPECT_EQ(campaignNameChar(typed), passed) << typed;
}

TEST(CampaignTyping, TheBenefitTakesANumberWithAPoint) {
    const std::pair<int, int> cases[] = {
        {'0', '0'}, {'9', '9'}, {'.', '.'}, {',', '.'}, {8, 8},   {13, 0},
        {27, 0},    {'-', 0},   {'?', 0},   {'<', 0},   {'>', 0}, {'a', 0},
    };
    for (const auto& [typed, passed] : cases)
        EXPECT_EQ(campaignBenefitChar(typed), passed) << typed;
}

}  // namespace
}  // namespace customers
