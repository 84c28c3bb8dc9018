#include "cards/acquirer_feedback.h"

#include <fnmatch.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "cards/acquirer_feedback_report.h"
#include "cards/bank_name.h"
#include "cards/settlement_batch.h"
#include "core/menu_window.h"
#include "core/messages.h"
#include "core/print_service.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace cards {

using namespace platform::literals;

namespace {

constexpr const char* kPendingSummaryName = "DALMO.P15";
// Batches this many back keep their files.
constexpr int64_t kRetainedBatches = 10;

void showFeedbackProblem(core::Till& till, const std::string& text) {
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

// Deletes a file of the data folder at once, its content first kept in the bracket's journal so
// that a rollback puts it back. False when the file stays.
bool deleteFeedbackStepFile(core::Till& till, const std::string& path) {
    try {
        till.rollbackJournal.keepWhole(platform::File::openSharedRead(path));
    } catch (const platform::FileError&) {
        return false;
    }
    return platform::deleteFile(path);
}

// Renames a file to a name spelled as in the folder or not there under any spelling, which the
// caller knows from its listing: the folder is not searched again for another case of the name.
bool renameFeedbackBatchReport(const std::string& from, const std::string& to) {
    try {
        platform::renameEntry(from, to);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

// The batch reports T*.0OK and T*.0TP left after the retention, by their names in upper case:
// the feedback looks its batch report up here instead of searching the folder for each file.
class FeedbackBatchReports {
  public:
    void add(const std::string& name) { names_[platform::upperCase(name)] = name; }
    void remove(const std::string& name) { names_.erase(platform::upperCase(name)); }
    // The name as it stands in the folder; empty when there is none.
    std::string find(const std::string& name) const {
        const auto found = names_.find(platform::upperCase(name));
        return found == names_.end() ? std::string() : found->second;
    }

  private:
    std::map<std::string, std::string> names_;
};

FeedbackBatchReports removeOldFeedbackBatchFiles(core::Till& till) {
    FeedbackBatchReports reports;
    const int64_t limit =
        std::llabs(int64_t{till.controlRecord.cardBatchSeries}) - kRetainedBatches;
    // One listing of the folder for the three kinds, a data folder being large.
    const std::vector<std::string> batchFiles = platform::listFolder(till.dataFolder, "T*.0??");
    for (const std::string extension : {".0OK", ".0TP", ".0EI"}) {
        const bool report = extension != ".0EI";
        for (const std::string& name : batchFiles) {
            if (!platform::upperCase(name).ends_with(extension)) continue;
            const std::optional<int32_t> batch = retainedBatchNumber(name, extension);
            // A file that cannot be deleted now is tried again at the next login.
            if (batch && *batch < limit && deleteFeedbackStepFile(till, till.dataFolder + name))
                continue;
            if (report) reports.add(name);
        }
    }
    return reports;
}

void fillFeedbackPrintBuffer(core::Till& till, const std::vector<std::string>& lines) {
    ui::ListBox& buffer = core::printBufferList(till);
    buffer.clear();
    for (const std::string& line : lines) buffer.addItem(line);
}

void printPendingSummaries(core::Till& till) {
    // Looked for under the one spelling the login writes it with: a large data folder is not read
    // through for another case of a name that is usually absent.
    const std::string path = till.dataFolder + kPendingSummaryName;
    if (!platform::fileExistsAsSpelt(path)) return;
    std::string content;
    try {
        content = platform::File::openSharedRead(path).readAll();
    } catch (const platform::FileError& error) {
        showFeedbackProblem(till, std::string(error.what()) +
                                      ".\r\nKorttimaksujen erien yhteenvetoja ei tulostettu; "
                                      "tiedosto "_w +
                                      path + " odottaa seuraavaa kirjautumista.");
        return;
    }
    fillFeedbackPrintBuffer(till, core::splitTextLines(content));
    core::printService(till).dispatchPrintList(till, core::DocumentKind::feedbackFile, nullptr);
    if (!deleteFeedbackStepFile(till, path)) {
        showFeedbackProblem(
            till, "Korttimaksujen erien yhteenvedot on tulostettu, mutta tiedostoa "_w + path +
                      " ei voitu poistaa. Ne tulostuvat uudelleen seuraavassa "
                      "kirjautumisessa."_w);
    }
}

// The system's own files of the data folder, which a feedback name stem may also match: they are
// passed over untouched.
class FeedbackSystemFiles {
  public:
    explicit FeedbackSystemFiles(core::Till& till)
        : batchFile_(platform::upperCase(composeBatchFileName(till))),
          blacklist_(
              platform::upperCase(platform::trimRight(till.bankSettings.blacklistFile.view()))) {}

    bool contains(const std::string& name) const {
        const std::string upper = platform::upperCase(name);
        if (upper.starts_with("DALMO.")) return true;
        for (const char* batch : {"T*.0OK", "T*.0TP", "T*.0EI"}) {
            if (::fnmatch(batch, upper.c_str(), FNM_NOESCAPE) == 0) return true;
        }
        if (!batchFile_.empty() && upper == batchFile_) return true;
        return !platform::trim(blacklist_).empty() &&
               (upper == blacklist_ || upper.starts_with(blacklist_ + "."));
    }

  private:
    std::string batchFile_;
    std::string blacklist_;
};

enum class FeedbackOutcome { Handled, Kept, StepEnds };

class FeedbackReading {
  public:
    FeedbackReading(core::Till& till, FeedbackBatchReports& reports)
        : till_(till),
          reports_(reports),
          report_({till.shopHeader1, till.shopHeader2, till.shopHeader3},
                  [&till](const std::string& code) { return lookUpBankName(till, code); }) {}

    FeedbackOutcome handle(const std::string& name) {
        const std::string path = till_.dataFolder + name;
        std::string bytes;
        try {
            bytes = platform::File::openSharedRead(path).readAll();
        } catch (const platform::FileError& error) {
            showFeedbackProblem(till_, std::string(error.what()) +
                                           ".\r\nKorttimaksujen palautetiedostoa "_w + path +
                                           " ei voitu lukea. Se jätettiin paikalleen."_w);
            return FeedbackOutcome::Kept;
        }
        // Too short or not headed as a feedback: shown, kept for a look, and the files after it
        // wait, so that nothing is printed out of order.
        const std::vector<std::string> records = feedbackRecords(bytes);
        if (bytes.size() < kShortestFeedbackFile || !isFeedbackHeader(records.front()) ||
            !report_.compose(records)) {
            core::showMessage(till_, core::Message::cardFeedbackFileMalformed);
            return FeedbackOutcome::StepEnds;
        }
        fillFeedbackPrintBuffer(till_, report_.lines());
        core::printService(till_).dispatchPrintList(till_, core::DocumentKind::feedbackList,
                                                    nullptr);
        if (!deleteFeedbackStepFile(till_, path)) {
            // Its batch report is marked when the file goes, at a later login.
            showFeedbackProblem(till_, "Korttimaksujen palaute on tulostettu, mutta tiedostoa "_w +
                                           path + " ei voitu poistaa. Se jätettiin paikalleen."_w);
            return FeedbackOutcome::Kept;
        }
        markBatchReport(feedbackBatchReference(records[1]));
        return FeedbackOutcome::Handled;
    }

  private:
    void markBatchReport(const std::string& reference) {
        const std::string answered = reports_.find(reference + ".0OK");
        // No pause after the delete: the name is free for the rename below once the delete has
        // returned, and a pause here would hold the writer lock for every other till.
        if (!answered.empty() && deleteFeedbackStepFile(till_, till_.dataFolder + answered)) {
            reports_.remove(answered);
        }
        const std::string report = reports_.find(reference + ".0TP");
        if (report.empty()) return;
        const std::string from = till_.dataFolder + report;
        // The marked report of the same batch is gone, unless it could not be deleted: then it is
        // replaced under its own spelling.
        const std::string left = reports_.find(reference + ".0OK");
        const std::string to =
            left.empty() ? from.substr(0, from.size() - 4) + ".0OK" : till_.dataFolder + left;
        try {
            till_.rollbackJournal.keepWhole(platform::File::openSharedRead(from));
            if (left.empty()) {
                till_.rollbackJournal.beforeCreate(to);
            } else {
                till_.rollbackJournal.keepWhole(platform::File::openSharedRead(to));
            }
        } catch (const platform::FileError&) {
            renameFailed(from);
            return;
        }
        if (!renameFeedbackBatchReport(from, to)) {
            renameFailed(from);
            return;
        }
        reports_.remove(report);
        reports_.add(to.substr(till_.dataFolder.size()));
    }

    void renameFailed(const std::string& report) {
        showFeedbackProblem(till_, "Korttimaksujen erän raporttia "_w + report +
                                       " ei voitu merkitä käsitellyksi; se jäi nimelleen."_w);
    }

    core::Till& till_;
    FeedbackBatchReports& reports_;
    AcquirerFeedbackReport report_;
};

void readFeedbackFiles(core::Till& till, const std::string& setting,
                       FeedbackBatchReports& reports) {
    // A name with "." is the one file; without, a stem that every feedback file's name begins with.
    const bool oneFile = setting.find('.') != std::string::npos;
    const std::vector<std::string> names =
        platform::listFolder(till.dataFolder, oneFile ? setting : setting + "*");
    const FeedbackSystemFiles own(till);
    FeedbackReading reading(till, reports);
    for (const std::string& name : names) {
        if (own.contains(name)) continue;
        if (reading.handle(name) == FeedbackOutcome::StepEnds) return;
        if (oneFile) return;
    }
}

}  // namespace

std::string feedbackSettingOfTill(const std::string& setting, const std::string& tillId) {
    const std::string name = platform::trimRight(setting);
    if (platform::trim(name).empty()) return {};
    if (name.size() >= 3 && name[2] == '-' && name.substr(0, 2) != tillId) return {};
    return name;
}

std::optional<int32_t> retainedBatchNumber(const std::string& name, const std::string& extension) {
    constexpr std::size_t kDigits = 5;
    if (name.size() != 1 + kDigits + extension.size()) return std::nullopt;
    if (platform::upperCase(name.substr(0, 1)) != "T") return std::nullopt;
    if (platform::upperCase(name.substr(1 + kDigits)) != platform::upperCase(extension))
        return std::nullopt;
    int32_t number = 0;
    for (std::size_t i = 1; i <= kDigits; ++i) {
        if (!platform::isDigit(name[i])) return std::nullopt;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

void readAcquirerFeedback(core::Till& till) {
    FeedbackBatchReports reports = removeOldFeedbackBatchFiles(till);
    const std::string setting =
        feedbackSettingOfTill(std::string(till.bankSettings.feedbackFile.view()),
                              std::string(till.storeRecord.tillId.view()));
    if (setting.empty()) return;
    printPendingSummaries(till);
    readFeedbackFiles(till, setting, reports);
}

}  // namespace cards
