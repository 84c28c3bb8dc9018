// The forming run of the settlement batch (declared in cards/settlement_batch.h).

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cards/bank_name.h"
#include "cards/batch_temporary_file.h"
#include "cards/card_work_copy.h"
#include "cards/settlement_batch.h"
#include "cards/settlement_batch_composer.h"
#include "core/date_format.h"
#include "core/kassa_window.h"
#include "core/menu_window.h"
#include "core/messages.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/report_service.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace cards {

using namespace platform::literals;

namespace {

constexpr int16_t kBatchNumberSeries = 8;
constexpr int16_t kRangeFirstSeries = 9;
constexpr int16_t kRangeLastSeries = 10;

// The run's boxes are shown with the writer lock let go, so that the other tills are not kept
// waiting on the answer.
void tellWithLockReleased(core::Till& till, const std::function<void()>& show) {
    const bool held = till.writeModeDepth > 0;
    if (held) core::leaveWriteMode(till);
    show();
    if (held) core::enterWriteMode(till);
}

void tellBatchNotFormed(core::Till& till, const std::string& why) {
    tellWithLockReleased(till, [&] {
        till.boxes.show(why, ui::kOkOnly + ui::kIconExclamation, "Korttimaksujen lähetyserä"_w);
    });
}

// The work copy goes at the end of the run, however it ends.
class SettlementWorkCopy {
  public:
    SettlementWorkCopy(core::Till& till, std::string path) : path_(std::move(path)) {
        core::deleteFileQuietly(till, path_);
    }
    ~SettlementWorkCopy() { platform::deleteFile(path_); }
    SettlementWorkCopy(const SettlementWorkCopy&) = delete;
    SettlementWorkCopy& operator=(const SettlementWorkCopy&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

SettlementBatchHead settlementHead(const core::Till& till, std::string runCode, int32_t batchNumber,
                                   double moment) {
    SettlementBatchHead head;
    head.identification = std::string(till.bankSettings.identification.view());
    head.identificationSuffix = std::string(till.bankSettings.identificationSuffix.view());
    head.settlementBank = std::string(till.bankSettings.settlementBank.view());
    head.merchantId = platform::trimRight(till.bankSettings.merchantId.view());
    head.runCode = std::move(runCode);
    head.batchNumber = batchNumber;
    head.created = core::formatDateDigits(moment, false) + core::formatTimeDigits(moment);
    return head;
}

// Writes the copy, the report, DALMO.015 and the batch file under temporary names from the sorted
// work copy and puts them in place at the bracket's commit, the batch file last, so that the
// transfer program never takes a batch whose copy and report are missing. Returns the summary
// when complete. Throws platform::FileError naming the file.
std::optional<std::vector<std::string>> writeBatchFiles(core::Till& till,
                                                        const SettlementBatchHead& head,
                                                        const std::string& batchPath,
                                                        const std::string& workCopy,
                                                        double moment) {
    const int32_t n = head.batchNumber;
    BatchTemporaryFile copy(till, till.dataFolder + batchCopyName(n));
    BatchTemporaryFile report(till, till.dataFolder + batchReportName(n));
    BatchTemporaryFile summaryFile(till, till.dataFolder + "DALMO.015");
    BatchTemporaryFile batch(till, batchPath);
    SettlementBatchComposer composer(head,
                                     {[&](const std::string& line) { batch.line(line); },
                                      [&](const std::string& line) { copy.line(line); },
                                      [&](const std::string& line) { report.line(line); }},
                                     [&](std::string_view type) {
                                         return summaryGroupName(
                                             type, lookUpBankName(till, std::string(type)));
                                     });
    composer.start({till.shopHeader1, till.shopHeader2, till.shopHeader3}, moment);
    if (!readWorkCopy(workCopy, [&](std::string_view record) { return composer.add(record); })) {
        return std::nullopt;
    }
    composer.finish(lookUpBankName(till, head.settlementBank), moment);
    for (const std::string& line : composer.summary()) summaryFile.line(line);
    for (BatchTemporaryFile* file : {&copy, &report, &summaryFile, &batch}) file->complete();
    for (BatchTemporaryFile* file : {&copy, &report, &summaryFile, &batch}) file->placeAtCommit();
    return composer.summary();
}

// The summary into the menu's scratch list, which is emptied first, and its shop header lines
// into the scratch receipt, where they stay until that is printed or cleared.
void showSummary(core::Till& till, const std::vector<std::string>& summary) {
    ui::ListBox& scratch = core::scratchList(till);
    scratch.clear();
    for (const std::string& line : summary) scratch.addItem(line);
    ui::ListBox& receipt = core::kassaWindow(till).List2;
    for (const std::string& line :
         summaryShopHeaderLines({till.shopHeader1, till.shopHeader2, till.shopHeader3})) {
        receipt.addItem(line);
    }
}

// A new batch number taken by a run that could not form its batch is given back.
void restoreBatchNumber(core::Till& till, int32_t stored) {
    core::ControlRecord& control = core::loadControlRecord(till);
    if (control.cardBatchSeries == stored) return;
    control.cardBatchSeries = stored;
    core::storeControlRecord(till);
}

// The open range of the transactions from `first` on, copied to the work copy.
struct OpenRange {
    int32_t first = 0;
    CardRangeCopy copy;
};

// The range sent before confirmed, and the open range copied to `workPath`; nothing when the
// copy fails (said to the user).
std::optional<OpenRange> copyRangeToSend(core::Till& till, const std::string& workPath,
                                         bool pending) {
    // The batch file is gone: the transfer program took it, so its range is sent. Nothing to
    // confirm without a range end, and then the control record is left untouched.
    if (!pending && core::loadControlRecord(till).batchRangeLast > 0) {
        core::advanceNumberSeries(till, kRangeFirstSeries, 1);
    }
    OpenRange range;
    range.first = core::advanceNumberSeries(till, kRangeFirstSeries, 0);
    try {
        range.copy = copyOpenCardRange(platform::resolvePath(till.dataFolder + "DALMO.013"),
                                       workPath, range.first);
    } catch (const platform::FileError& error) {
        tellBatchNotFormed(till, std::string(error.what()) + ".\r\nLähetyserää ei muodostettu."_w);
        return std::nullopt;
    }
    return range;
}

// The sorted work copy written as the batch file `name` (a new batch number and name unless the
// last batch is still pending) and its summary shown; false, the number given back, when the
// batch could not be formed.
bool writeBatch(core::Till& till, const std::string& runCode, std::string name,
                const std::string& workPath, bool pending) {
    const int32_t storedNumber = core::loadControlRecord(till).cardBatchSeries;
    if (!pending) {
        core::advanceNumberSeries(till, kBatchNumberSeries, 1);
        name = composeBatchFileName(till);
    }
    const double moment = till.clock.now();
    const SettlementBatchHead head = settlementHead(
        till, runCode, core::advanceNumberSeries(till, kBatchNumberSeries, 0), moment);
    std::optional<std::vector<std::string>> summary;
    try {
        summary = writeBatchFiles(till, head, till.dataFolder + name, workPath, moment);
    } catch (const platform::FileError& error) {
        restoreBatchNumber(till, storedNumber);
        tellBatchNotFormed(till, std::string(error.what()) + ".\r\nLähetyserää ei muodostettu."_w);
        return false;
    }
    if (!summary) {
        restoreBatchNumber(till, storedNumber);
        tellBatchNotFormed(till,
                           "Lähetyserään tulisi liikaa tapahtumia (yli 999999 tai yli 99 "
                           "ryhmää): erää ei muodostettu."_w);
        return false;
    }
    showSummary(till, *summary);
    return true;
}

}  // namespace

void formSettlementBatch(core::Till& till) {
    if (!cardSettlementInUse(till)) return;
    const std::string runCode = settlementRunCode(till);
    const std::string name = composeBatchFileName(till);
    if (name.empty()) {
        // Without a name the data folder itself would be the batch file.
        tellWithLockReleased(
            till, [&] { core::showMessage(till, core::Message::settlementBankAndFileMismatch); });
        return;
    }
    const SettlementWorkCopy work(till, platform::resolvePath(till.workFolder + "DALMO.PKS"));
    const bool pending = platform::fileExists(platform::resolvePath(till.dataFolder + name));
    const std::optional<OpenRange> range = copyRangeToSend(till, work.path(), pending);
    if (!range || range->copy.copied == 0) return;
    if (!core::reportService(till).sortCardWorkCopy(till)) return;
    if (!writeBatch(till, runCode, name, work.path(), pending)) return;
    core::advanceNumberSeries(till, kRangeLastSeries, range->copy.lastRecord - range->first + 1);
}

}  // namespace cards
