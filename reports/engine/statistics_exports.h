#pragma once
// The export files four aggregated statistics write beside the report text, in the work folder:
// the customers of report 71 (ASI-TIE.DAT), the suppliers of 72 (TOI-TIE.DAT), the customer bonus
// list of 83 (ASI-BON.DAT) and the product sales of 144 (ZAD.DAT). Windows text, fields split by
// TAB, lines ending in CR LF, no header or trailer; figures in the desktop's decimal sign.
//
// The file is written under a name of its own and put over the export only after the output
// pass: a cancelled or failed run leaves the earlier file whole and nothing of its own.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/currency.h"
#include "reports/engine/export_file.h"

namespace core {
struct Till;
}

namespace reports::engine {

// Whether the report number writes an export file.
bool writesStatisticsExport(int16_t reportNumber);

class StatisticsExport {
  public:
    // Creates the report number's file under its own name; one that cannot be created is named
    // to the user, and the run goes on without it.
    StatisticsExport(core::Till& till, int16_t reportNumber);

    // 71, 72: the party's register line (group, code, address, notes, discount, balance).
    void addParty(int32_t keyRecordNumber);
    // 83: the customer's address, the bonus percent and its purchases (currentAggregate's net
    // value) with their bonus, twice, then its trimmed code.
    void addBonus(int32_t keyRecordNumber);
    // 144: `names` (group, class, code and name, each followed by a TAB), then currentAggregate's
    // quantity and net value.
    void addProductSales(std::string_view names);

    // Puts the file in place; its full path, or "" when it could not be written (the user was
    // told, naming it).
    std::string put();

  private:
    core::Till& till_;
    std::string path_;
    ExportFile file_;
    // The line in hand, its room kept from line to line.
    std::string line_;
};

// A value in the desktop's decimal sign: general (the shortest form, "2,5") and two decimals.
std::string generalSystemNumber(const core::Till& till, platform::Currency value);
std::string twoDecimalSystemNumber(const core::Till& till, platform::Currency value);

}  // namespace reports::engine
