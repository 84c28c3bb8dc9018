#include "customers/campaign_file.h"

#include "core/text_lines.h"
#include "customers/benefit_record.h"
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
    if (!platform::fileExists(path)) return {std::string(width, '?')};
    const std::string bytes = platform::File::openSharedRead(path).readAll();
    const std::size_t recordSize = width + kLineEndWidth;
    std::vector<std::string> records;
    for (std::size_t at = 0; at + recordSize <= bytes.size(); at += recordSize) {
        records.push_back(bytes.substr(at, width));
    }
    return records;
}

void appendCampaignLine(std::string& text, std::string_view line) {
    text.append(line);
    text.append("\r\n");
}

// Readers take a line as one input field: the blanks around it do not count.
std::string campaignField(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? platform::trim(lines[index]) : std::string();
}

}  // namespace

std::string campaignFileName(std::string_view campaignNumber) {
    return "a" + std::string(campaignNumber) + ".0ET";
}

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
    for (const std::string& customerGroup : lists.customerGroups) {
        for (const std::string& productGroup : lists.productGroups) {
            for (const std::string& productClass : lists.productClasses) {
                for (const std::string& product : lists.products) {
                    appendCampaignLine(text,
                                       customerGroup + productGroup + productClass + product);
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
    constexpr std::size_t kFirstCombinationLine = 8;
    const std::vector<std::string> lines = core::splitTextLines(text);
    CompiledCampaign campaign;
    campaign.endDay = static_cast<int32_t>(platform::leadingNumber(campaignField(lines, 0)));
    campaign.startDay = static_cast<int32_t>(platform::leadingNumber(campaignField(lines, 1)));
    campaign.name = campaignField(lines, 2);
    campaign.value = platform::Currency::parse(campaignField(lines, 3)).value_or(platform::Currency{});
    for (std::size_t n = kFirstCombinationLine; n < lines.size(); ++n) {
        const std::string line = campaignField(lines, n);
        if (line == "*") break;
        campaign.combinationLines.push_back(core::fittedLine(line, kCombinationLineLength));
    }
    return campaign;
}

}  // namespace customers
