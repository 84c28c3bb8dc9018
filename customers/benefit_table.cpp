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

// What one campaign file adds to the table; an expired file is named for deletion.
void compileCampaignFile(core::Till& till, const std::string& path, int32_t today,
                         std::string& table, std::vector<std::string>& expired) {
    const std::string text = platform::File::openSharedRead(path).readAll();
    const CompiledCampaign campaign = readCompiledCampaign(text);
    if (campaign.endDay < today) {
        expired.push_back(path);
        return;
    }
    if (campaign.startDay > today) return;
    BenefitRecord record;
    record.value = campaign.value;
    record.benefitKey = core::findOrCreateKeyRecord(till, "D" + campaign.name);
    const std::size_t needed =
        table.size() + campaign.combinationLines.size() * BenefitRecord::kSize;
    if (table.capacity() < needed) table.reserve(std::max(needed, 2 * table.capacity()));
    for (const std::string_view line : campaign.combinationLines) {
        record.pattern = line;
        const auto bytes = platform::encodeRecord(record);
        table.append(bytes.data(), bytes.size());
    }
}

}  // namespace

void rebuildBenefitTable(core::Till& till) {
    try {
        core::WriteModeScope bracket(till);
        const auto today = static_cast<int32_t>(std::floor(till.clock.now()));
        std::string table;
        std::vector<std::string> expired;
        for (const std::string& name :
             platform::listFolder(till.dataFolder, kCampaignFilePattern)) {
            compileCampaignFile(till, till.dataFolder + name, today, table, expired);
        }
        core::replaceAtCommitWithBracket(till, till.dataFolder + kBenefitTableName, table);
        for (const std::string& path : expired) core::deleteWithBracket(till, path);
        bracket.leave();
    } catch (const platform::FileError&) {
        // The bracket has taken back what it wrote: the old table and the campaign files stand.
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
