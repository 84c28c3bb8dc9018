/*
 * Reads the report catalogue pair by pair and finds single definitions in it. Both lookups pass a
 * visitor to the same walk and end it by returning false at the first match. The file is opened
 * anew on each call, so nothing is cached between them. Because the walk ends silently at a
 * missing file or an incomplete pair, a separate check turns those conditions into a message for
 * the user.
 */
#include "reports/report_catalogue.h"

#include <string>

#include "core/file_table.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace reports {

using namespace platform::literals;

void forEachReportDefinition(const core::Till& till,
                             const std::function<bool(const ReportDefinition&)>& visit) {
    const std::string path = platform::resolvePath(till.programFolder + kReportCatalogueName);
    if (!platform::fileExists(path)) return;
    const platform::File catalogue = platform::File::openSharedRead(path);
    const int32_t records = core::recordCount(catalogue, ReportDefinitionRecord::kSize);
    // Record numbers start at 1 and a pair is visited only when its heading is there too: with 5
    // records the walk visits 1 and 3 and leaves 5 out.
    for (int32_t first = 1; first + 1 <= records; first += 2) {
        const auto definition = core::readRecord<ReportDefinitionRecord>(catalogue, first);
        const auto heading = core::readRecord<ReportHeadingRecord>(catalogue, first + 1);
        if (!definition || !heading) return;
        // The definition passed is a temporary, so a visitor that wants to keep it must copy it.
        if (!visit(ReportDefinition{first, *definition, *heading})) return;
    }
}

std::optional<ReportDefinition> findReportDefinition(const core::Till& till, int32_t firstRecord) {
    std::optional<ReportDefinition> found;
    forEachReportDefinition(till, [&](const ReportDefinition& d) {
        if (d.firstRecord != firstRecord) return true;
        found = d;
        return false;
    });
    return found;
}

std::optional<ReportDefinition> findReportByNumber(const core::Till& till, int16_t reportNumber) {
    std::optional<ReportDefinition> found;
    forEachReportDefinition(till, [&](const ReportDefinition& d) {
        // True means keep looking, so when a number occurs twice the earlier pair wins.
        if (d.definition.reportNumber != reportNumber) return true;
        found = d;
        return false;
    });
    return found;
}

std::string reportCatalogueProblem(const core::Till& till) {
    const std::string path = platform::resolvePath(till.programFolder + kReportCatalogueName);
    if (!platform::fileExists(path)) {
        return "Raporttien määrittelytiedosto "_w + kReportCatalogueName +
               " puuttuu ohjelmakansiosta "_w + till.programFolder +
               ".\nRaportteja ei voi valita ennen kuin tiedosto on kopioitu sinne."_w;
    }
    // A file that exists may still fail to open; the error becomes a message here instead of
    // reaching the caller.
    try {
        const platform::File catalogue = platform::File::openSharedRead(path);
        constexpr int64_t kPairSize = 2 * static_cast<int64_t>(ReportDefinitionRecord::kSize);
        // Any remainder means a cut last pair, whether half a record or a whole heading is
        // lacking: 5 records are two pairs and a half.
        if (catalogue.size() % kPairSize == 0) return {};
    } catch (const platform::FileError& error) {
        return "Raporttien määrittelytiedostoa "_w + path + " ei voi lukea: "_w + error.what();
    }
    return "Raporttien määrittelytiedosto "_w + path +
           " on vajaa: sen viimeinen raportti on katkennut eikä näy raporttiluettelossa.\n"
           "Kopioi tiedosto ohjelmakansioon uudelleen."_w;
}

void warnOfReportCatalogueProblem(core::Till& till) {
    const std::string problem = reportCatalogueProblem(till);
    if (!problem.empty())
        till.boxes.show(problem, ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

}  // namespace reports
