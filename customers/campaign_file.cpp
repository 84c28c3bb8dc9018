/*
 * Builds a campaign's text file from its head and limit lists, and reads such a text back. For
 * writing, the work files are cut into fixed-width records, which are then multiplied into
 * combination lines. For reading, the text is taken line by line through nextCampaignField, which
 * moves a position that its caller keeps. Both directions rely on the same order of the first
 * eight lines, so they must change together.
 */
#include "customers/campaign_file.h"

#include <algorithm>
#include <optional>

#include "platform/file.h"
#include "platform/text.h"

namespace customers {

namespace {

constexpr std::size_t kKeyNumberWidth = 6;
constexpr std::size_t kProductCodeWidth = 13;
// A list line is its record and CR LF.
constexpr std::size_t kLineEndWidth = 2;

// The records of one list: whole records only, each its first `width` characters.
std::vector<std::string> readCampaignLimitList(const std::string& path, std::size_t width) {
    // A missing list must still give one record: a single empty list would leave the nested loops
    // of composeCampaignFile without a combination line.
    if (!platform::fileExists(path)) return {std::string(width, '?')};
    const std::string bytes = platform::File::openSharedRead(path).readAll();
    const std::size_t recordSize = width + kLineEndWidth;
    std::vector<std::string> records;
    // Records are cut by position, and the two line end bytes are skipped unread. With width 6 a
    // step is 8 bytes: of the 12 bytes "000007\r\n0000" the first 8 give "000007", and the rest is
    // dropped because 8 + 8 > 12.
    for (std::size_t at = 0; at + recordSize <= bytes.size(); at += recordSize) {
        records.push_back(bytes.substr(at, width));
    }
    return records;
}

void appendCampaignLine(std::string& text, std::string_view line) {
    text.append(line);
    text.append("\r\n");
}

}  // namespace

std::optional<std::string_view> nextCampaignField(std::string_view text, std::size_t& at) {
    if (at >= text.size()) return std::nullopt;
    // A plain scan: find_first_of looks each character up in the set, which the rebuild of a
    // large campaign felt.
    const auto lineEnd = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                                      [](char c) { return c == '\r' || c == '\n'; });
    std::size_t end = static_cast<std::size_t>(lineEnd - text.begin());
    std::string_view line = text.substr(at, end - at);
    // CR LF must count as one end, or its LF would come back as an extra empty line on the next
    // call.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
        ++end;
    }
    // After a last line without a line end this is size + 1, which the check at the top also takes
    // as the end.
    at = end + 1;
    const std::size_t first = line.find_first_not_of(' ');
    // A blank line gives an empty field, not nullopt, so a loop over the lines does not stop at
    // it.
    if (first == std::string_view::npos) return std::string_view();
    line = line.substr(first);
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

std::string campaignFileName(std::string_view campaignNumber) {
    return "a" + std::string(campaignNumber) + ".0ET";
}

// The names are joined straight on, so workFolder must end with its separator.
std::array<std::string, 4> campaignLimitListPaths(const std::string& workFolder) {
    return {workFolder + "as.tmp", workFolder + "tr.tmp", workFolder + "tl.tmp",
            workFolder + "tu.tmp"};
}

CampaignLimitLists readCampaignLimitLists(const std::string& workFolder) {
    const auto paths = campaignLimitListPaths(workFolder);
    return {readCampaignLimitList(paths[0], kKeyNumberWidth),
            readCampaignLimitList(paths[1], kKeyNumberWidth),
            readCampaignLimitList(paths[2], kKeyNumberWidth),
            readCampaignLimitList(paths[3], kProductCodeWidth)};
}

std::string composeCampaignFile(const CampaignHead& head, const CampaignLimitLists& lists) {
    std::string text;
    appendCampaignLine(text, head.endDayText);
    appendCampaignLine(text, head.startDayText);
    appendCampaignLine(text, head.name);
    appendCampaignLine(text, head.valueText);
    for (const int flag : head.limitFlags) appendCampaignLine(text, std::to_string(flag));
    // Two customer groups, one wildcard each for product group and class, and three products give
    // 2 * 1 * 1 * 3 = 6 lines of 6 + 6 + 6 + 13 = 31 characters.
    for (const std::string& customerGroup : lists.customerGroups) {
        for (const std::string& productGroup : lists.productGroups) {
            for (const std::string& productClass : lists.productClasses) {
                for (const std::string& product : lists.products) {
                    appendCampaignLine(text, customerGroup + productGroup + productClass + product);
                }
            }
        }
    }
    appendCampaignLine(text, "*");
    for (const std::string& customerGroup : lists.customerGroups) {
        if (!customerGroup.starts_with('?')) appendCampaignLine(text, "C" + customerGroup);
    }
    for (const std::string& productGroup : lists.productGroups)
        appendCampaignLine(text, "R" + productGroup);
    for (const std::string& productClass : lists.productClasses)
        appendCampaignLine(text, "S" + productClass);
    for (const std::string& product : lists.products) appendCampaignLine(text, "T" + product);
    return text;
}

CompiledCampaign readCompiledCampaign(std::string_view text) {
    std::size_t at = 0;
    // Past the end this gives empty fields, so a short text needs no check at each line of the
    // head.
    const auto field = [&] { return nextCampaignField(text, at).value_or(std::string_view()); };
    CompiledCampaign campaign;
    campaign.endDay = static_cast<int32_t>(platform::leadingNumber(field()));
    campaign.startDay = static_cast<int32_t>(platform::leadingNumber(field()));
    campaign.name = std::string(field());
    campaign.value = platform::Currency::parse(std::string(field())).value_or(platform::Currency{});
    constexpr int kLimitFlagLines = 4;
    // The flags are not kept, but their lines must be consumed so that the loop below starts at
    // the first combination.
    for (int n = 0; n < kLimitFlagLines; ++n) field();
    while (const auto line = nextCampaignField(text, at)) {
        if (*line == "*") break;
        // The trimming also takes the padding of the product code: a line written with 31
        // characters for product "1001" arrives here with 18 + 4 = 22.
        campaign.combinationLines.push_back(*line);
    }
    return campaign;
}

}  // namespace customers
