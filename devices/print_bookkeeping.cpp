#include "devices/print_bookkeeping.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/number_series.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "customers/benefit_table.h"
#include "customers/benefit_window.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace devices {

using namespace platform::literals;

namespace {

// The kinds from 20 up are copies, statements and register slips, which do not open a day.
constexpr auto kFirstKindWithoutDayChange = core::DocumentKind::receiptCopyWithInvoice;

// Changes record 1 as another till may just have stored it, in a bracket of its own. The memory
// copy follows the disk: a change the bracket took back is taken back there too, so that the next
// print makes it again (a day opened only in memory would never get its table).
template <class Change>
void changeControlRecord(core::Till& till, Change change) {
    const uint64_t commits = till.rollbackJournal.commitCount();
    core::WriteModeScope bracket(till);
    core::ControlRecord& control = core::loadControlRecord(till);
    const core::ControlRecord before = control;
    try {
        change(control);
        core::storeControlRecord(till);
        bracket.commit();
    } catch (...) {
        if (till.rollbackJournal.commitCount() == commits) till.controlRecord = before;
        throw;
    }
}

}  // namespace

void runDayChange(core::Till& till, core::DocumentKind kind) {
    if (kind >= kFirstKindWithoutDayChange) return;
    const double now = till.clock.now();
    if (std::floor(now) == std::floor(till.controlRecord.lastPrintDay)) return;
    // The day counts as opened only with its table made, so that the next print makes it when
    // the data folder took no change now; the print itself goes on.
    // Inside a bracket the print is a part of a change whose end tells its errors.
    const bool ownStep = till.writeModeDepth == 0;
    if (const std::string cause = customers::rebuildBenefitTable(till); !cause.empty()) {
        if (!ownStep) return;
        till.boxes.show(
            " Päivän asiakasetujen taulukkoa ei tehty: "_w + cause +
                ".\r\nAiempi taulukko on käytössä, ja tuloste tulostuu. Taulukko tehdään "
                "päivän seuraavan tulosteen yhteydessä; tarkista tietokansion yhteys "
                "ja levytila."_w,
            ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        return;
    }
    const uint64_t commits = till.rollbackJournal.commitCount();
    try {
        changeControlRecord(till, [now](core::ControlRecord& control) {
            control.lastPrintDay = now;
            control.lastChangeTime = now;
        });
    } catch (const platform::FileError& error) {
        if (!ownStep) throw;
        // The print goes on either way: a day not marked opened makes its table again at the
        // day's next print, which is only work done twice.
        const bool stored = till.rollbackJournal.commitCount() != commits;
        till.boxes.show(
            (stored ? " Päivän avaus on tallennettu; tallennuksen viimeistely ei onnistunut: "_w
                    : " Päivän avaus jäi tekemättä: "_w) +
                error.what() + ".\r\nTuloste tulostuu. " +
                (stored ? "" : "Päivä avataan päivän seuraavan tulosteen yhteydessä; "_w) +
                "tarkista tietokansion yhteys ja levytila."_w,
            ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
}

void numberNewCampaign(core::Till& till) {
    if (auto* campaigns = core::existingWindow<customers::BenefitWindow>(till))
        campaigns->numberNewCampaign(till);
}

void stampSettingsChange(core::Till& till) {
    const double now = till.clock.now();
    changeControlRecord(till, [now](core::ControlRecord& control) {
        control.lastChangeTime = now;
        control.settingsChangedTime = now;
    });
    till.settingsLoadedTime = now;
}

}  // namespace devices
