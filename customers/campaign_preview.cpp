/*
 * Builds the preview as a vector of text lines in a fixed order: the top, the header block, then
 * the sections. Each step edits the tail left by the one before, so adding the header block again
 * drops the sections, which must then follow anew. Section keys are first looked up in the till's
 * files and reach the section as finished lines.
 */
#include "customers/campaign_preview.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/item_index.h"
#include "core/key_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/text.h"

namespace customers {
namespace {

using namespace platform::literals;

// One shop header line, a blank, the starred name's three lines and three empty ones make eight;
// more header lines push empty ones past the cut.
constexpr std::size_t kPreviewTopLines = 8;
constexpr std::size_t kPreviewLineWidth = 36;
constexpr std::size_t kKeyNameWidth = 25;
constexpr std::size_t kProductNameWidth = 25;
constexpr int16_t kListCodeWidth = 13;
const std::string kPreviewStars = " " + std::string(kPreviewLineWidth, '*') + " ";
const std::string kPreviewBlankLine(38, ' ');

// Pads to at least six digits, 2 giving "000002"; the buffer holds any 32-bit number with its
// sign.
std::string sixDigitKeyNumber(int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(number));
    return digits;
}

// Drops the letter and parses the rest, so "C000002" reads record 2. Digits and name both come
// from that record, the name without the first character of the record's key.
std::optional<CampaignSectionKey> groupSectionKey(const core::Till& till, const std::string& key) {
    const long number = platform::leadingNumber(std::string_view(key).substr(1));
    const auto record = core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot),
                                                          static_cast<int32_t>(number));
    if (!record) return std::nullopt;
    const std::string digits = sixDigitKeyNumber(record->recordNumber);
    return CampaignSectionKey{
        " " + digits + "     " + std::string(record->key.view().substr(1, kKeyNameWidth)), digits};
}

std::optional<CampaignSectionKey> productSectionKey(core::Till& till, const std::string& key) {
    const core::FoundItem found = core::findItemByCode(till, std::string_view(key).substr(1));
    if (!found.product) return std::nullopt;
    const products::ProductRecord& product = *found.product;
    const std::string code(product.code.view());
    // Only the preview cuts the code to the till's longest length, a negative one counting as 0:
    // at length 3, "10045" shows as "100" but is listed whole.
    const std::string shownCode = code.substr(
        0, static_cast<std::size_t>(std::max<int16_t>(0, till.controlRecord.longestCodeLength)));
    // The trailing spaces carry the line past 36 before the cut, even with no code shown: 0 + 1 +
    // 25 + 15 = 41.
    const std::string line = shownCode + " " +
                             std::string(product.name.view().substr(0, kProductNameWidth)) +
                             std::string(15, ' ');
    return CampaignSectionKey{" " + line.substr(0, kPreviewLineWidth),
                              core::padRight(code, kListCodeWidth)};
}

}  // namespace

std::vector<std::string> campaignPreviewTop(const core::Till& till, const std::string& name) {
    std::vector<std::string> lines = {core::centreReceiptLine(till.shopHeader1)};
    for (const std::string* header : {&till.shopHeader2, &till.shopHeader3}) {
        if (!header->empty()) lines.push_back(core::centreReceiptLine(*header));
    }
    lines.insert(lines.end(), {kPreviewBlankLine, kPreviewStars, " KAMPANJA : " + name,
                               kPreviewStars, "", "", ""});
    return lines;
}

void addCampaignHeaderBlock(std::vector<std::string>& lines, const CampaignPreviewHead& head) {
    // Cutting first lets the block be added again without stacking; a preview shorter than eight
    // lines is not filled up.
    if (lines.size() > kPreviewTopLines) lines.resize(kPreviewTopLines);
    // Text that does not parse counts as zero, so it adds no percent or price line.
    const auto valueOf = [](const std::string& text) {
        return platform::Currency::parse(text).value_or(platform::Currency{});
    };
    const platform::Currency percent = valueOf(head.percentText);
    const platform::Currency price = valueOf(head.priceText);
    lines.push_back(" VOIMASSA : " + head.startText + " - " + head.endText);
    lines.push_back(kPreviewBlankLine);
    if (percent > platform::Currency{}) lines.push_back(" ALENNUS  : " + head.percentText + "  %");
    if (price > platform::Currency{}) lines.push_back(" TARJOUS  : " + head.priceText + " eur");
    if (percent + price == platform::Currency{}) lines.push_back(" HINTAETU : asiakasetua ei ole");
    lines.push_back("");
    lines.push_back(kPreviewStars);
}

const std::vector<CampaignDimension>& campaignDimensions() {
    static const std::vector<CampaignDimension> dimensions = {
        {'C', 9, "ASIAK.RYHMÄT"_w, "as.tmp", "Asiakasryhmät"_w},
        {'R', 5, "TUOTERYHMÄT"_w, "tr.tmp", "Tuoteryhmät"_w},
        {'S', 6, "TUOTELUOKAT", "tl.tmp", "Tuoteluokat"},
        {'T', 7, "TUOTTEET", "tu.tmp", "Tuotteet"},
    };
    return dimensions;
}

std::vector<CampaignSectionKey> campaignSectionKeys(core::Till& till, char letter,
                                                    const std::vector<std::string>& selection) {
    std::vector<CampaignSectionKey> keys;
    for (const std::string& key : selection) {
        // The empty check must come first: key[0] here and substr(1) in both lookups need a
        // character.
        if (key.empty() || key[0] != letter) continue;
        const auto shown =
            letter == 'T' ? productSectionKey(till, key) : groupSectionKey(till, key);
        if (shown) keys.push_back(*shown);
    }
    return keys;
}

void addCampaignSection(std::vector<std::string>& lines, const CampaignDimension& dimension,
                        const std::vector<CampaignSectionKey>& keys) {
    // Removes the header block's star line before the first section and the previous section's
    // empty line before a later one, so sections follow each other without a gap.
    if (!lines.empty()) lines.pop_back();
    lines.push_back(" RAJAUKSENA ON SEURAAVAT " + dimension.heading);
    lines.push_back(" " + std::string(kPreviewLineWidth, '-') + " ");
    for (const CampaignSectionKey& key : keys) lines.push_back(key.previewLine);
    lines.push_back("");
}

}  // namespace customers
