#include "sale/item_list_companion.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/companion_start.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale_window.h"
#include "sale/stored_documents.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace sale {

using namespace platform::literals;

namespace {

const std::string kCompanion = "ZOZ_Idad.Exe";
const std::string kReleaseFile = "ZOZ_Idad.Ret";
constexpr auto kPollInterval = std::chrono::milliseconds(10);

enum class WaitEnd { Released, Cancelled, Ended, TimedOut };

// Clears the cancel request on the way in and the waiting state on the way out, however the
// wait ends.
class Waiting {
  public:
    explicit Waiting(SaleState& sale) : sale_(sale) {
        sale_.awaitingItemList = true;
        sale_.itemListWaitCancelled = false;
    }
    ~Waiting() { sale_.awaitingItemList = false; }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

  private:
    SaleState& sale_;
};

WaitEnd waitForRelease(core::Till& till, const std::string& releaseFile) {
    const Waiting waiting(till.sale);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(till.companionWaitSeconds));
    for (;;) {
        if (platform::fileExists(platform::resolvePath(releaseFile))) return WaitEnd::Released;
        // The cashier's keys and the painting of the windows go on meanwhile.
        till.app->doEvents();
        if (till.sale.itemListWaitCancelled) return WaitEnd::Cancelled;
        if (!core::companionRunning(till, kCompanion)) {
            // It may have released just before it ended.
            return platform::fileExists(platform::resolvePath(releaseFile)) ? WaitEnd::Released
                                                                            : WaitEnd::Ended;
        }
        if (std::chrono::steady_clock::now() >= deadline) return WaitEnd::TimedOut;
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::string notTakenText(WaitEnd end) {
    switch (end) {
        case WaitEnd::Cancelled:
            return "Tuotelistan odotus keskeytettiin."_w;
        case WaitEnd::Ended:
            return "Tuotelistaohjelma " + kCompanion + " päättyi antamatta tuotelistaa."_w;
        case WaitEnd::TimedOut:
        case WaitEnd::Released:
            break;
    }
    return "Tuotelistaohjelma " + kCompanion + " ei antanut tuotelistaa ajoissa."_w;
}

void backToCodeField(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    w.Tkoodi0.setText("");
    w.Tkoodi0.setEnabled(true);
    w.Tkoodi0.setFocus();
}

}  // namespace

void takeItemListFromCompanion(core::Till& till) {
    if (!core::findCompanion(till, kCompanion).empty()) {
        const std::string releaseFile = till.programFolder + kReleaseFile;
        core::deleteFileQuietly(till, platform::resolvePath(releaseFile));
        if (!core::startCompanion(till, kCompanion, "§"_w + till.workFolder,
                                  platform::WindowStyle::MinimisedNoFocus)) {
            backToCodeField(till);
            return;
        }
        const WaitEnd end = waitForRelease(till, releaseFile);
        if (end != WaitEnd::Released) {
            if (core::companionRunning(till, kCompanion)) {
                till.launcher->stopCompanion(
                    platform::nativePath(core::findCompanion(till, kCompanion)));
            }
            till.boxes.show(notTakenText(end) + " Tuotteita ei siirretty myyntiin."_w,
                            ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
            backToCodeField(till);
            return;
        }
    }
    const std::vector<std::string> lists = platform::listFolder(till.workFolder, "*.inv");
    if (lists.empty()) {
        backToCodeField(till);
        return;
    }
    importItemListIntoSale(till, till.workFolder + lists.front());
}

}  // namespace sale
