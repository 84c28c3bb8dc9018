/*
 * Prints a report of the benefit campaigns found as files in the till's data folder. Each readable
 * file is split into lines and becomes a heading with period, name and value, then one indented
 * line per key after a "*" marker, then a blank line. Keys are resolved through the till's open
 * files: product codes by way of the item index, other keys by record number in the key register.
 * A file that can't be read contributes its error text instead, and a dashed rule closes the
 * report.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/item_index.h"
#include "core/key_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/campaign_file.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "reports/engine/report_text.h"
#include "reports/special_listings.h"
#include "reports/text_file_lines.h"

namespace reports {

namespace {

constexpr std::size_t kCampaignHeadLines = 8;
constexpr int16_t kCampaignNameWidth = 35;
constexpr int16_t kBenefitWidth = 39;
constexpr int16_t kBenefitCodeWidth = 13;
constexpr std::size_t kBenefitNameWidth = 25;
constexpr std::size_t kKeyLineIndent = 20;

// Head lines are counted from 1, and one the file lacks reads as empty text, so a short file still
// gets a heading. The file holds the end day before the start day; the heading prints them the
// other way round.
std::string campaignHeadLine(const std::vector<std::string>& lines) {
    const auto line = [&lines](std::size_t n) { return n <= lines.size() ? lines[n - 1] : ""; };
    const auto endDay = static_cast<double>(platform::leadingNumber(line(1)));
    const auto startDay = static_cast<double>(platform::leadingNumber(line(2)));
    // The sign selects the unit: below zero prints a percent sign, zero and above prints eur. Text
    // that fails to parse counts as zero.
    const platform::Currency value =
        platform::Currency::parse(line(4)).value_or(platform::Currency{});
    return core::formatDateShort(startDay) + "-" + core::formatDateShort(endDay) + "   " +
           core::padRight(line(3), kCampaignNameWidth) + core::formatAmount(value, kBenefitWidth) +
           (value < platform::Currency{} ? "   %" : " eur");
}

// The product's code and name; a code the item index no longer holds shows a blank name.
std::string benefitProductText(core::Till& till, const std::string& code) {
    std::string name(kBenefitNameWidth, ' ');
    core::IndexEntryRecord entry;
    const int32_t number = core::searchItemIndex(till, code, entry);
    if (number > 0 && till.files.isOpen(core::kItemSlot)) {
        if (const auto product =
                core::readRecord<products::ProductRecord>(till.files.at(core::kItemSlot), number)) {
            name = product->name.str();
        }
    }
    return core::padRight(code, kBenefitCodeWidth) + " " + name;
}

// The key name of a register key; empty for record 0 or one past the register's end.
std::string benefitKeyName(core::Till& till, const std::string& keyText) {
    const long number = platform::leadingNumber(keyText);
    // The range test must precede the cast below, or a number too large for int32_t would be
    // narrowed and could name another record.
    if (number < 1 || number > INT32_MAX || !till.files.isOpen(core::kKeySlot)) return {};
    const auto key = core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot),
                                                       static_cast<int32_t>(number));
    return key ? key->key.str().substr(1) : std::string();
}

std::string benefitKeyLine(core::Till& till, const std::string& line) {
    const char kind = line.empty() ? ' ' : line[0];
    const std::string keyText = line.empty() ? std::string() : line.substr(1);
    std::string prefix;
    switch (kind) {
        case 'C':
            prefix = "ARY : ";
            break;
        case 'R':
            prefix = "TRY : ";
            break;
        case 'S':
            prefix = "TLU : ";
            break;
        case 'T':
            prefix = "TUO : ";
            break;
        default:
            break;
    }
    // Only T carries a product code. Any other kind, even an unknown letter that gets no prefix,
    // is looked up as a register number.
    const std::string text =
        kind == 'T' ? benefitProductText(till, keyText) : benefitKeyName(till, keyText);
    return std::string(kKeyLineIndent, ' ') + prefix + text;
}

void listBenefitCampaign(core::Till& till, const std::string& text) {
    const std::vector<std::string> lines = textFileLines(text);
    engine::writeReportLine(till, campaignHeadLine(lines));
    // The search starts at index 8, so a "*" within the head is not taken for the marker. With the
    // marker at index 10, keys start at 11; without one, the index ends past the last line and no
    // keys are listed.
    std::size_t at = kCampaignHeadLines;
    while (at < lines.size() && lines[at] != "*") ++at;
    for (++at; at < lines.size(); ++at)
        engine::writeReportLine(till, benefitKeyLine(till, lines[at]));
    engine::writeReportLine(till, "");
}

}  // namespace

void runBenefitListing(core::Till& till) {
    for (const std::string& name :
         platform::listFolder(till.dataFolder, customers::kCampaignFilePattern)) {
        std::string text;
        // Only opening and reading are guarded, so a FileError raised while listing is not
        // reported here as an unreadable campaign.
        try {
            text = platform::File::openSharedRead(till.dataFolder + name).readAll();
        } catch (const platform::FileError& error) {
            // A campaign another till is rewriting this moment is named in the list, not skipped.
            engine::writeReportLine(till, error.what());
            engine::writeReportLine(till, "");
            continue;
        }
        listBenefitCampaign(till, text);
    }
    engine::writeReportLine(till, std::string(engine::kReportLineWidth, '-'));
}

}  // namespace reports
