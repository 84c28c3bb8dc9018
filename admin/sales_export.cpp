#include "admin/sales_export.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "dayclose/selection_pass.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_product.h"
#include "reports/reports_state.h"
#include "ui/message_box.h"

namespace admin {

namespace {

using platform::Currency;
using namespace platform::literals;

constexpr std::size_t kCustomerColumns = 25;
constexpr std::size_t kCodeColumns = 13;
constexpr int16_t kFigureColumns = 12;
// Wide enough for any amount, to see whether it fits its columns uncut.
constexpr int16_t kUncut = 40;

// The key name of the line's customer: blanks for no customer ("*"), for number 0 and for a
// number the key register does not hold, never the name of another record.
std::string customerColumn(core::Till& till, int32_t keyRecordNumber) {
    const std::string none(kCustomerColumns, ' ');
    if (keyRecordNumber <= 0 || !till.files.isOpen(core::kKeySlot)) return none;
    const auto key =
        core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), keyRecordNumber);
    if (!key) return none;
    const std::string name = core::fittedLine(key->key.view().substr(1), kCustomerColumns);
    return platform::trim(name) == "*" ? none : name;
}

// The export identifier of the notes: after the first "ID=" up to the line's end, without the
// blanks around it; nullopt when the notes hold none.
std::optional<std::string> exportIdentifier(std::string_view notes) {
    const std::size_t at = notes.find("ID=");
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = notes.substr(at + 3);
    rest = rest.substr(0, rest.find("\r\n"));
    std::string identifier(rest.substr(0, rest.find('\0')));
    return platform::trim(identifier);
}

bool fitsTwoDecimals(Currency value) {
    return platform::trim(core::formatAmount(value, kUncut)).size() <=
           static_cast<std::size_t>(kFigureColumns);
}

bool fitsShortest(Currency value) {
    return platform::trim(core::formatAmount(value, -kUncut)).size() <=
           static_cast<std::size_t>(kFigureColumns);
}

// The export line of the sale line in the engine's journal buffer and CR LF; nullopt when a
// figure would not fit.
std::optional<std::string> exportLine(core::Till& till) {
    const core::LogRecord& line = till.reportEngine.journalLogRecord;
    reports::loadProductForReport(till, line.itemCode.view());
    const std::optional<std::string> identifier =
        exportIdentifier(till.reports.selectionProduct.notes.view());
    const Currency price = netOfVat(line.amount2, line.attribute);
    if (!fitsTwoDecimals(price) || !fitsShortest(line.amount3)) return std::nullopt;
    return core::formatDateDigits(line.eventTime, false) +
           customerColumn(till, line.keyRecordNumber) +
           core::fittedLine(identifier ? *identifier : line.itemCode.str(), kCodeColumns) +
           core::formatAmount(price, kFigureColumns) +
           core::formatAmount(line.amount3, -kFigureColumns) + "\r\n";
}

std::string describeLine(const core::LogRecord& line) {
    return " kuitti " + line.voucherNumber.str() + " rivi " + line.lineNumber.str() + " (" +
           platform::trim(line.itemCode.view()) + ")";
}

std::string notExported(const platform::FileError& error, const std::string& exportPath) {
    return std::string(error.what()) + ".\r\nPäivän myyntirivejä ei viety tiedostoon "_w +
           exportPath + "; päivän lopetus jatkuu."_w;
}

constexpr int32_t kWarning = ui::kOkOnly + ui::kIconExclamation;

}  // namespace

dayclose::ExportBatch composeDataOutExport(core::Till& till) {
    dayclose::ExportBatch batch;
    const std::string exportPath = till.registry.get("Asiakas", "DataOut", "");
    if (exportPath.empty()) return batch;
    const std::string selectionPath = dayclose::selectionFile(till);
    std::vector<std::string> tooWide;
    try {
        // An absent selection is left behind empty, as the day close without sale lines leaves it.
        platform::File::open(selectionPath, platform::Access::Read, platform::Share::DenyNone,
                             platform::Create::IfMissing);
        dayclose::SelectionReader selection(selectionPath);
        int32_t number = 0;
        while (selection.next(number)) {
            if (!dayclose::readSelectedLogRecord(till, number) ||
                dayclose::selectedRecordType(till) != 'M') {
                continue;
            }
            if (const std::optional<std::string> line = exportLine(till)) {
                batch.bytes += *line;
            } else {
                tooWide.push_back(describeLine(till.reportEngine.journalLogRecord));
            }
        }
    } catch (const platform::FileError& error) {
        batch.bytes.clear();
        batch.messages.push_back({notExported(error, exportPath), kWarning, " VIRHETILANNE"});
        return batch;
    }
    batch.path = exportPath;
    if (!tooWide.empty()) {
        std::string prompt =
            "Näiden myyntirivien hinta tai määrä ei mahdu vientitiedoston "_w
            "sarakkeisiin, joten niitä ei viety tiedostoon "_w +
            exportPath + ":";
        for (const std::string& line : tooWide) prompt += "\r\n" + line;
        batch.messages.push_back({prompt, kWarning, " HUOMAUTUS"});
    }
    return batch;
}

void appendDataOutExport(core::Till& till, const dayclose::ExportBatch& batch,
                         dayclose::ExportAppender& appender) {
    dayclose::appendExportBatch(
        till, batch, appender, [&](const platform::FileError& error, bool kept) {
            if (!kept) return notExported(error, batch.path);
            return std::string(error.what()) + ".\r\nPäivän myyntirivejä ei voitu viedä "_w +
                   "tiedostoon " + batch.path + ". " +
                   dayclose::keptForNextDayClose(till, batch.path);
        });
}

}  // namespace admin
