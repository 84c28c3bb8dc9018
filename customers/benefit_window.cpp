#include "customers/benefit_window.h"

#include <algorithm>

#include "core/limit_marks.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/campaign_file.h"
#include "platform/file.h"
#include "platform/text.h"
#include "search/calling_field.h"

namespace customers {

BenefitWindow::BenefitWindow(ui::Application& app) : Form(app, "cfase") {}

void BenefitWindow::design() {
    core::attachToMainWindow(*this);
    for (ui::Label& arrow : Nuoli) arrow.setCaption(">");
    aselista.setVisible(false);
}

std::string BenefitWindow::tlux(const core::Till& till, const std::string& key) const {
    if (till.currentModule == '3') return " ";
    return std::find(selection.begin(), selection.end(), key) != selection.end() ? "X" : " ";
}

void BenefitWindow::aseyht(core::Till& till, int16_t mode) {
    core::recordStandInCall(till, "cfase.aseyht", std::to_string(mode));
    if (mode != 0) return;
    if (ui::ListControl* rows = core::limitList(till)) {
        core::takeLimitMarks(*rows, [this](const std::string& key, bool chosen) {
            const auto found = std::find(selection.begin(), selection.end(), key);
            if (chosen && found == selection.end()) selection.push_back(key);
            if (!chosen && found != selection.end()) selection.erase(found);
        });
    }
}

void BenefitWindow::htarjlue(core::Till& till) {
    core::recordStandInCall(till, "cfase.htarjlue", platform::trimRight(akoodi4.text()));
}

void BenefitWindow::teealetaulu(core::Till& till) {
    constexpr int16_t kInvalidCampaignMessage = 101;
    const auto amountOf = [](const std::string& text) {
        return platform::Currency::parse(text).value_or(platform::Currency{});
    };
    core::WriteModeScope bracket(till);
    const std::string path = till.dataFolder + campaignFileName(akoodi4.tag());
    const bool valid =
        platform::leadingNumber(pvmin[2].tag()) >= platform::leadingNumber(pvmin[3].tag()) &&
        amountOf(hetu[0].text()) + amountOf(hetu[1].text()) != platform::Currency{};
    if (!valid) {
        if (platform::fileExists(path)) core::deleteWithBracket(till, path);
        bracket.leave();
        core::showMessage(till, kInvalidCampaignMessage);
    } else {
        CampaignHead head;
        head.endDayText = pvmin[2].tag();
        head.startDayText = pvmin[3].tag();
        head.name = akoodi4.text();
        head.valueText =
            amountOf(hetu[0].text()) > platform::Currency{} ? "-" + hetu[0].text() : hetu[1].text();
        for (int box = 10; box <= 13; ++box) head.limitFlags[box - 10] = pvc[box].value();
        core::replaceWithBracket(
            till, path, composeCampaignFile(head, readCampaignLimitLists(till.workFolder)));
        for (const std::string& list : campaignLimitListPaths(till.workFolder)) {
            if (platform::fileExists(list)) core::deleteWithBracket(till, list);
        }
        bracket.leave();
    }
    akoodi4.setText("");
    akoodi4.setTag("");
}

search::RegisterListCaller BenefitWindow::campaignListCaller(core::Till& till) {
    // A row begins with the campaign's name.
    const auto nameOf = [](const std::string& row) { return platform::left(row, 25); };
    search::RegisterListCaller caller;
    caller.field = {&akoodi4, &Nuoli[19], nullptr, &piFrame, "Asiakasetuhaku"};
    caller.preview = [this, &till, nameOf](const std::string& row) {
        akoodi4.setText(nameOf(row));
        htarjlue(till);
    };
    caller.pick = [this, &till, nameOf](const std::string& row) {
        const std::string campaign = nameOf(row);
        akoodi4.setText(campaign);
        if (campaign.empty()) {
            search::closeRegisterList(till);
            akoodi4.setFocus();
            return;
        }
        htarjlue(till);
        search::makeNext(pvmin[3]);
        search::closeRegisterList(till);
        pvmin[3].setFocus();
    };
    // A campaign not taken from the list has no number yet.
    caller.cancel = [this, &till](const std::string& typed) {
        akoodi4.setText(typed);
        akoodi4.setTag("");
        search::makeNext(akoodi4);
        search::closeRegisterList(till);
        akoodi4.setFocus();
    };
    return caller;
}

search::LimitListCaller BenefitWindow::limitListCaller(core::Till& till) {
    constexpr int16_t kCampaignLimitHelp = 131;
    search::LimitListCaller caller;
    caller.field = {nullptr, &Nuoli[0], nullptr, &piFrame, "Rajaushaku"};
    caller.help = kCampaignLimitHelp;
    caller.chosen = [this, &till](const std::string& key) { return tlux(till, key).front(); };
    // The name field stays closed while the limits are being chosen.
    caller.takeMarks = [this, &till] {
        aseyht(till, 0);
        search::unmarkCallingField({nullptr, &Nuoli[0], nullptr, &piFrame});
        akoodi4.setEnabled(false);
    };
    caller.limitBox = [this](int box) -> ui::Control* {
        return pvc.contains(box) ? &pvc[box] : nullptr;
    };
    return caller;
}

ui::TextBox* BenefitWindow::periodDateField(core::PeriodField field) {
    switch (field) {
        case core::PeriodField::BenefitEnd:
            return &pvmin[2];
        case core::PeriodField::BenefitStart:
            return &pvmin[3];
        default:
            return nullptr;
    }
}

}  // namespace customers
