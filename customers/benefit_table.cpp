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

// What the rebuild makes, read before it writes anything: a campaign file that cannot be read
// then leaves untouched the change the rebuild runs in.
struct BenefitTablePlan {
    std::vector<std::string> current;  // the campaign files valid today, in name order
    std::vector<std::string> expired;
};

BenefitTablePlan planBenefitTable(const core::Till& till) {
    const auto today = static_cast<int32_t>(std::floor(till.clock.now()));
    BenefitTablePlan plan;
    std::string text;
    for (const std::string& name : platform::listFolder(till.dataFolder, kCampaignFilePattern)) {
        const std::string path = till.dataFolder + name;
        readCampaignTextInto(path, text);
        const CompiledCampaign campaign = readCompiledCampaign(text);
        if (campaign.endDay < today) {
            plan.expired.push_back(path);
        } else if (campaign.startDay <= today) {
            plan.current.push_back(path);
        }
    }
    return plan;
}

// Inside the caller's bracket, which holds the other tills off the campaign files meanwhile.
void writeBenefitTable(core::Till& till, const BenefitTablePlan& plan) {
    core::replaceAtCommitWithBracket(
        till, till.dataFolder + kBenefitTableName, [&](platform::File& table) {
            BenefitTableBlocks blocks(table);
            std::string text;
            for (const std::string& path : plan.current) {
                readCampaignTextInto(path, text);
                const CompiledCampaign campaign = readCompiledCampaign(text);
                blocks.add(campaign, core::findOrCreateKeyRecord(till, "D" + campaign.name));
            }
            blocks.flush();
        });
    for (const std::string& path : plan.expired) core::deleteWithBracket(till, path);
}

}  // namespace

void rebuildBenefitTableInBracket(core::Till& till) {
    core::WriteModeScope bracket(till);
    writeBenefitTable(till, planBenefitTable(till));
    bracket.commit();
}

std::string rebuildBenefitTable(core::Till& till) {
    const bool insideChange = till.writeModeDepth > 0;
    bool written = false;
    try {
        core::WriteModeScope bracket(till);
        const BenefitTablePlan plan = planBenefitTable(till);
        written = true;
        writeBenefitTable(till, plan);
        bracket.commit();
        return {};
    } catch (const platform::FileError& error) {
        // Its keys and its table's file are by then a part of the change it runs in, which only
        // a rollback of that change as a whole can take back: a change committed with them would
        // keep keys that no table names. Its own bracket has taken back what it wrote.
        if (insideChange && written) throw;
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
