#pragma once
// The campaigns of the data folder as the campaign window finds them by name: the rows of its
// campaign list and the one campaign it loads. Both go through the files in name order, so the
// first file of a name wins when two files carry it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/currency.h"

namespace customers {

// A campaign file as the window loads it: the tags of its days as written (" 46000"), the value
// (a negative one a percent, a positive one a price), the four limit flags, and the chosen keys
// after "*" without the blanks around them, each once.
struct CampaignOnFile {
    std::string number;
    std::string endDayText;
    std::string startDayText;
    platform::Currency value;
    std::array<bool, 4> limitFlags{};
    std::vector<std::string> keys;
};

CampaignOnFile readCampaignOnFile(const std::string& text);

// A file that cannot be read stops the search; the window names it to the user.
struct UnreadableCampaignFile {
    std::string fileName;
};

// The first campaign whose name, right-trimmed, is `name` right-trimmed; none for a new campaign.
// Throws UnreadableCampaignFile.
std::optional<CampaignOnFile> findCampaignByName(const std::string& dataFolder,
                                                 const std::string& name);

// The list stops after the row that makes it longer than this.
inline constexpr std::size_t kMostCampaignRows = 30000;

// One row per campaign whose name holds `searchText` (exact, case-sensitive; an empty text holds
// every name): the name padded or cut to 30, the file name, three blanks and the number. Throws
// UnreadableCampaignFile.
std::vector<std::string> listCampaignRows(const std::string& dataFolder,
                                          const std::string& searchText);

}  // namespace customers
