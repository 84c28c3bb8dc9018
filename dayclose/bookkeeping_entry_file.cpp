#include "dayclose/bookkeeping_entry_file.h"

#include <algorithm>

#include "core/amount_format.h"
#include "core/till.h"
#include "dayclose/settlement_list.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/list_box.h"

namespace dayclose {

namespace {

constexpr std::size_t kAccountFields = 5;
constexpr char kNonBreakingSpace = '\xa0';
constexpr const char* kEntryText = "Julkaisujen myynnin tilitys";

// The amount as the outside program reads a number: no thousands separator, no trailing zeros.
std::string generalNumber(std::string text, char decimalSeparator) {
    std::erase(text, kNonBreakingSpace);
    const platform::Currency value = platform::Currency::parse(text).value_or(platform::Currency());
    std::string shown = core::formatAmount(value, 100);
    std::replace(shown.begin(), shown.end(), '.', decimalSeparator);
    return shown;
}

}  // namespace

std::optional<std::string> bookkeepingEntryLine(std::string_view settlementLine,
                                                char decimalSeparator) {
    const std::string line = platform::trim(settlementLine);
    std::string sign;
    if (line.starts_with("An   ")) {
        sign = "-";
    } else if (!line.starts_with("Per  ")) {
        return std::nullopt;
    }
    std::string text = line.substr(4);
    std::replace(text.begin(), text.end(), '-', '\t');
    const auto lastBlank = text.rfind(' ');
    std::string account = platform::trim(std::string_view(text).substr(0, lastBlank));
    const auto tabs = static_cast<std::size_t>(std::count(account.begin(), account.end(), '\t'));
    if (tabs < kAccountFields) account.append(kAccountFields - tabs, '\t');
    return account + generalNumber(sign + text.substr(lastBlank + 1), decimalSeparator) + "\t" +
           kEntryText + "\r\n";
}

void writeBookkeepingEntryFile(core::Till& till) {
    const auto& list = settlementList(till);
    std::string content;
    for (int row = 0; row < list.listCount(); ++row) {
        if (const auto entry = bookkeepingEntryLine(list.list(row), till.systemDecimalSeparator)) {
            content += *entry;
        }
    }
    const std::string path = till.dataFolder + "AdeEko.txt";
    auto file = platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                     platform::Create::IfMissing);
    file.truncate(0);
    file.writeAt(0, content);
}

}  // namespace dayclose
