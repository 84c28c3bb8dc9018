#pragma once
// The campaign file a<nnnn>.0ET of the data folder: one campaign as text lines ending CR LF, its
// end and start days, name, value and limit flags, the combination lines it covers, "*" and the
// chosen keys. The benefit table is compiled from these files, the benefit list and the purge read
// them too, so the layout is kept exactly.
//
// The chosen limits reach the writer through four work files of the work folder (the campaign
// limit lists): "as.tmp" customer groups, "tr.tmp" product groups, "tl.tmp" product classes, six
// characters and CR LF a line, and "tu.tmp" products, 13 characters and CR LF a line.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/currency.h"

namespace customers {

// The next line of a campaign file's text from `at` on (CR LF, LF or CR ends it) as one input
// field: without the blanks around it. Nothing past the end.
std::optional<std::string_view> nextCampaignField(std::string_view text, std::size_t& at);

// "a0042.0ET" for campaign number "0042".
std::string campaignFileName(std::string_view campaignNumber);
inline constexpr const char* kCampaignFilePattern = "a*.0ET";

// The chosen items of each dimension as the lists hold them: six-character key record numbers, or
// 13-character product codes; "??????" (13 "?") stands for a dimension without limits.
struct CampaignLimitLists {
    std::vector<std::string> customerGroups;
    std::vector<std::string> productGroups;
    std::vector<std::string> productClasses;
    std::vector<std::string> products;
};

// The first eight lines as the campaign window writes them: the day numbers as their tags hold
// them (" 46000"), the name, the value ("-10" a percent, "12.00" a price) and the limit flags of
// customer groups, product groups, product classes and products.
struct CampaignHead {
    std::string endDayText;
    std::string startDayText;
    std::string name;
    std::string valueText;
    std::array<int, 4> limitFlags{};
};

// The lists of the work folder, whole records only; a missing list is one wildcard record.
CampaignLimitLists readCampaignLimitLists(const std::string& workFolder);
// Paths of the four lists, in the order above.
std::array<std::string, 4> campaignLimitListPaths(const std::string& workFolder);

// The whole file: head, the cross product of the lists (customer groups outermost, products
// innermost), "*", then "C" and each customer group that is not a wildcard, "R", "S" and "T" and
// each record of their lists.
std::string composeCampaignFile(const CampaignHead& head, const CampaignLimitLists& lists);

// What the table compiler reads of a campaign file, its lines seen in the file's text (which
// must outlive it).
struct CompiledCampaign {
    int32_t endDay = 0;
    int32_t startDay = 0;
    std::string name;
    // Line 4; a line without a number reads 0.
    platform::Currency value;
    // The lines between the flags and "*", without the blanks around them; a file that ends
    // before its "*" gives the lines it has.
    std::vector<std::string_view> combinationLines;
};
CompiledCampaign readCompiledCampaign(std::string_view text);

}  // namespace customers
