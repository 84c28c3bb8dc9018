/*
 * Finds campaigns by reading the files of the data folder, with no index kept between calls.
 * Searching and listing read only the head of each file to get at the name line; the whole text is
 * parsed just for the campaign that matches. A file that fails to open or read ends the search
 * with UnreadableCampaignFile.
 */
#include "customers/campaign_catalogue.h"

#include <algorithm>
#include <string_view>

#include "core/amount_format.h"
#include "customers/campaign_file.h"
#include "platform/file.h"
#include "platform/text.h"

namespace customers {
namespace {

constexpr int16_t kCampaignRowNameWidth = 30;
constexpr int kCampaignFlagLines = 4;

// The campaign number is the file name between "a" and the first ".".
std::string campaignNumberOf(const std::string& fileName) {
    // For "a0007.0ET" the dot is at 5, so four characters from position 1 give "0007". Without a
    // dot the rest of the name is taken.
    const std::size_t dot = fileName.find('.');
    return fileName.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
}

std::string readCampaignText(const std::string& dataFolder, const std::string& fileName) {
    try {
        return platform::File::openSharedRead(dataFolder + fileName).readAll();
    } catch (const platform::FileError&) {
        throw UnreadableCampaignFile{fileName};
    }
}

// The start of a campaign file up to its name line: the campaigns are found by their names, and
// a list of many campaigns need not read their keys.
std::string readCampaignHead(const std::string& dataFolder, const std::string& fileName) {
    constexpr std::size_t kHeadBytes = 512;
    constexpr int kHeadLines = 3;
    try {
        const platform::File file = platform::File::openSharedRead(dataFolder + fileName);
        std::string head(kHeadBytes, '\0');
        // Cut to the bytes really read, so that the zero filler of a short file does not end up in
        // the name.
        head.resize(file.peekAt(0, head));
        // Three line ends prove that both day lines and the name line are complete. With fewer,
        // the lines are long or the file ends on its name, and the whole file is read instead.
        if (std::count(head.begin(), head.end(), '\n') >= kHeadLines) return head;
        return file.readAll();
    } catch (const platform::FileError&) {
        throw UnreadableCampaignFile{fileName};
    }
}

// The lines of a campaign file one after another, as input fields.
class CampaignLines {
  public:
    // Holds only a view, so the text must outlive this object.
    explicit CampaignLines(std::string_view text) : text_(text) {}
    std::optional<std::string> next() {
        const auto line = nextCampaignField(text_, at_);
        if (!line) return std::nullopt;
        return std::string(*line);
    }
    // Lets a file that ends early read as empty fields instead of failing.
    std::string nextOrEmpty() { return next().value_or(std::string()); }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

std::string campaignNameLine(const std::string& text) {
    CampaignLines lines(text);
    lines.next();
    lines.next();
    return lines.nextOrEmpty();
}

}  // namespace

// Reads by position: end day, start day, name, value, four flags, then the keys after "*". The
// number is left empty, as it comes from the file name and not from the text.
CampaignOnFile readCampaignOnFile(const std::string& text) {
    CampaignLines lines(text);
    CampaignOnFile campaign;
    // Reading a line as a field drops its leading blank, so the blank is put back to keep the day
    // as written.
    campaign.endDayText = " " + lines.nextOrEmpty();
    campaign.startDayText = " " + lines.nextOrEmpty();
    lines.next();
    campaign.value = platform::Currency::parse(lines.nextOrEmpty()).value_or(platform::Currency{});
    for (int n = 0; n < kCampaignFlagLines; ++n)
        campaign.limitFlags[n] = platform::leadingNumber(lines.nextOrEmpty()) != 0;
    // Skips the lines between the flags and the star. Without a star this runs to the end of the
    // text and the campaign gets no keys.
    while (const auto line = lines.next()) {
        if (*line == "*") break;
    }
    while (const auto key = lines.next()) {
        if (key->empty()) continue;
        // Keeps the first of equal keys, in file order.
        if (std::find(campaign.keys.begin(), campaign.keys.end(), *key) == campaign.keys.end())
            campaign.keys.push_back(*key);
    }
    return campaign;
}

std::optional<CampaignOnFile> findCampaignByName(const std::string& dataFolder,
                                                 const std::string& name) {
    // Both sides are trimmed on the right, so blanks that pad a name do not matter; case and
    // leading blanks do.
    const std::string wanted = platform::trimRight(name);
    for (const std::string& fileName : platform::listFolder(dataFolder, kCampaignFilePattern)) {
        const std::string head = readCampaignHead(dataFolder, fileName);
        if (platform::trimRight(campaignNameLine(head)) != wanted) continue;
        CampaignOnFile campaign = readCampaignOnFile(readCampaignText(dataFolder, fileName));
        campaign.number = campaignNumberOf(fileName);
        return campaign;
    }
    return std::nullopt;
}

std::vector<std::string> listCampaignRows(const std::string& dataFolder,
                                          const std::string& searchText) {
    const std::string wanted = platform::trimRight(searchText);
    std::vector<std::string> rows;
    for (const std::string& fileName : platform::listFolder(dataFolder, kCampaignFilePattern)) {
        const std::string name = campaignNameLine(readCampaignHead(dataFolder, fileName));
        if (name.find(wanted) == std::string::npos) continue;
        rows.push_back(core::padRight(name, kCampaignRowNameWidth) + fileName + "   " +
                       campaignNumberOf(fileName));
        // Tested after the row is added, so a full list holds 30001 rows.
        if (rows.size() > kMostCampaignRows) break;
    }
    return rows;
}

}  // namespace customers
