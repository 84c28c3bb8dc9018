#include "customers/benefit_table.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/campaign_file.h"
#include "platform/file.h"

namespace customers {

namespace {

// The table goes to its file in blocks of whole records, never held whole in memory.
constexpr std::size_t kBenefitBlockRecords = 2048;

class BenefitTableBlocks {
  public:
    explicit BenefitTableBlocks(platform::File& table) : table_(table) {
        block_.reserve(kBenefitBlockRecords * BenefitRecord::kSize);
    }
    // One record per combination line: the campaign's value and key are encoded once, and each
    // line only replaces the pattern at the front of the record.
    void add(const CompiledCampaign& campaign, int32_t benefitKey) {
        BenefitRecord record;
        record.value = campaign.value;
        record.benefitKey = benefitKey;
        const auto encoded = platform::encodeRecord(record);
        for (const std::string_view line : campaign.combinationLines) {
            if (block_.size() == block_.capacity()) flush();
            const std::size_t at = block_.size();
            block_.append(encoded.data(), encoded.size());
            char* pattern = block_.data() + at;
            const std::size_t taken = std::min(line.size(), kCombinationLineLength);
            std::copy_n(line.data(), taken, pattern);
            std::fill_n(pattern + taken, kCombinationLineLength - taken, ' ');
        }
    }
    void flush() {
        table_.writeAt(written_, block_);
        written_ += static_cast<int64_t>(block_.size());
        block_.clear();
    }

  private:
    platform::File& table_;
    std::string block_;
    int64_t written_ = 0;
};

// The whole text of a campaign file, read into a buffer kept from file to file.
void readCampaignTextInto(const std::string& path, std::string& text) {
    const platform::File file = platform::File::openSharedRead(path);
    text.resize(static_cast<std::size_t>(file.size()));
    text.resize(file.readAt(0, text));
}

}  // namespace

void rebuildBenefitTableInBracket(core::Till& till) {
    core::WriteModeScope bracket(till);
    const auto today = static_cast<int32_t>(std::floor(till.clock.now()));
    std::vector<std::string> expired;
    core::replaceAtCommitWithBracket(
        till, till.dataFolder + kBenefitTableName, [&](platform::File& table) {
            BenefitTableBlocks blocks(table);
            std::string text;
            for (const std::string& name :
                 platform::listFolder(till.dataFolder, kCampaignFilePattern)) {
                const std::string path = till.dataFolder + name;
                readCampaignTextInto(path, text);
                const CompiledCampaign campaign = readCompiledCampaign(text);
                if (campaign.endDay < today) {
                    expired.push_back(path);
                } else if (campaign.startDay <= today) {
                    blocks.add(campaign, core::findOrCreateKeyRecord(till, "D" + campaign.name));
                }
            }
            blocks.flush();
        });
    for (const std::string& path : expired) core::deleteWithBracket(till, path);
    bracket.leave();
}

std::string rebuildBenefitTable(core::Till& till) {
    try {
        rebuildBenefitTableInBracket(till);
        return {};
    } catch (const platform::FileError& error) {
        // The bracket has taken back what it wrote: the old table and the campaign files stand.
        return error.what();
    }
}

std::string readBenefitTableBytes(const std::string& path) {
    try {
        if (!platform::fileExists(path)) return {};
        return platform::File::openSharedRead(path).readAll();
    } catch (const platform::FileError&) {
        return {};
    }
}

}  // namespace customers
