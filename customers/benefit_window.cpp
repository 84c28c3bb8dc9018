/*
 * Lays out the campaign window, loads a campaign by its name, composes the receipt preview and
 * writes the campaign file. A load in htarjlue clears the fields, looks up the name and lets
 * showCampaign fill the controls, shownDays_ and selection, which the preview and the save read
 * afterwards. The preview is built up line by line in the hidden aselista: asekuitti starts it,
 * aseyht extends it and asenayta draws it. For a save, the negated aseyht modes must have written
 * the limit lists and campaignNumber_ must be set before teealetaulu runs, since it composes the
 * file from both.
 */
#include "customers/benefit_window.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/amount_format.h"
#include "core/installation_options.h"
#include "core/limit_marks.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/module_switch.h"
#include "core/number_series.h"
#include "core/outside_file_work.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/campaign_catalogue.h"
#include "customers/campaign_file.h"
#include "customers/campaign_preview.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "search/calling_field.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "ui/message_box.h"
#include "ui/placement.h"

namespace customers {

using namespace platform::literals;

namespace {

constexpr int kBenefitFrameWidth = 6120;
constexpr int kBenefitFieldLeft = 2400;

}  // namespace

// The window keeps a reference to the till, so the till must outlive it. The wire calls attach the
// handlers once per window, while design can run again on a later load.
BenefitWindow::BenefitWindow(ui::Application& app, core::Till& till)
    : Form(app, "cfase"), till_(till) {
    wireNameField();
    wireDateFields();
    wireBenefitFields();
    wireLimitBoxes();
}

void BenefitWindow::design() {
    // What the window kept goes with its controls when it is loaded again.
    campaignNumber_.clear();
    // A fresh object drops the days of the campaign shown before the reload.
    shownDays_ = core::ShownPeriodDays();
    searchLetter_ = kNoSearchLetter;
    core::attachToMainWindow(*this);
    // Tab means nothing in the fields: only their own keys move the focus.
    setTabWalks(false);
    layOut();
}

void BenefitWindow::layOut() {
    move(75, 90, 11535, 6825);
    layOutCampaignFrames();
    layOutPriceFrame();
    layOutLimitFrame();
    layOutReceipt();
    orderTabs();
}

// The campaign's name and its days of validity.
void BenefitWindow::layOutCampaignFrames() {
    ale1Fra.move(60, 0, kBenefitFrameWidth, 900);
    ale1Fra.setCaption("Kampanja");
    ui::placeLabel(Label1, ale1Fra, "Kampanjan nimi", 120, 420, 2200);
    ui::place(akoodi4, ale1Fra, kBenefitFieldLeft, 390, 3200, 315);
    akoodi4.setMaxLength(25);
    // The arrow stands 40 units right of the field: the field ends at 2400 + 3200 = 5600 and the
    // arrow begins at 5640.
    ui::place(Nuoli[19], ale1Fra, kBenefitFieldLeft + 3240, 390, 255, 315);

    Ale2fra.move(60, 960, kBenefitFrameWidth, 1260);
    Ale2fra.setCaption("Voimassa");
    // The indexes run against the screen order: 3 is the first day and stands on top, 2 is the
    // last day below it.
    ui::placeLabel(pvtxt[3], Ale2fra, "Mistä alkaen"_w, 120, 420, 2200);
    ui::place(pvmin[3], Ale2fra, kBenefitFieldLeft, 390, 1300, 315);
    ui::placeLabel(pvtxt[2], Ale2fra, "Mihin asti", 120, 810, 2200);
    ui::place(pvmin[2], Ale2fra, kBenefitFieldLeft, 780, 1300, 315);
}

void BenefitWindow::layOutPriceFrame() {
    ale3fra.move(60, 2280, kBenefitFrameWidth, 1260);
    ale3fra.setCaption("Hintaetu");
    ui::placeLabel(hetxt[0], ale3fra, "Prosenttialennus", 120, 420, 2200);
    ui::place(hetu[0], ale3fra, kBenefitFieldLeft, 390, 1300, 315);
    hetu[0].setMaxLength(5);
    ui::placeLabel(hetxt[2], ale3fra, "%", kBenefitFieldLeft + 1380, 420, 600);
    ui::placeLabel(hetxt[1], ale3fra, "Kampanjahinta", 120, 810, 2200);
    ui::place(hetu[1], ale3fra, kBenefitFieldLeft, 780, 1300, 315);
    hetu[1].setMaxLength(8);
    ui::placeLabel(hetxt[3], ale3fra, "eur", kBenefitFieldLeft + 1380, 810, 600);
}

// The boxes that limit the campaign, the search field and the two stops.
void BenefitWindow::layOutLimitFrame() {
    ale4Fra.move(60, 3600, kBenefitFrameWidth, 2730);
    ale4Fra.setCaption("Rajaukset");
    ui::placeLabel(Label4, ale4Fra, "Rajattuna .. : ", 120, 300, 3000);
    const auto& dimensions = campaignDimensions();
    // Box and dimension are tied by position: entry n of the catalogue gets pvc(10 + n), so entry
    // 3 is pvc(13) at a top of 660 + 1260 = 1920. limitBoxOf relies on the same order, and a fifth
    // entry would fall on pvc(14), the save stop.
    for (std::size_t n = 0; n < dimensions.size(); ++n) {
        ui::CheckBox& box = pvc[static_cast<int>(kFirstLimitBox + n)];
        ui::place(box, ale4Fra, 120, 660 + 420 * static_cast<int>(n), 2400, 315);
        box.setCaption(dimensions[n].caption);
    }
    ui::place(haku, ale4Fra, 2640, 660, 2880, 315);
    haku.setMaxLength(25);
    haku.setVisible(false);
    ui::place(Nuoli[0], ale4Fra, 5580, 660, 255, 315);
    // Below the frame's visible part: they are reached by Enter and Up only.
    ui::place(pvc[kPriceStop], ale4Fra, 120, 2730 + 300, 1200, 315);
    ui::place(pvc[kSaveStop], ale4Fra, 1440, 2730 + 300, 1200, 315);
    // The loop also covers Nuoli(19) beside the name field, not just the arrow of this frame.
    for (ui::Label& arrow : Nuoli) {
        arrow.setCaption(">");
        arrow.setVisible(false);
    }
}

void BenefitWindow::layOutReceipt() {
    piFrame.move(6300, 0, 5130, 6330);
    piFrame.setCaption("Kuitti");
    ui::place(Picture2, piFrame, 120, 240, 4890, 5970);
    Picture2.setFontName("Courier New");
    Picture2.setFontSize(9);
    Picture2.setBackColor(ui::kWhite);
    // The list only stores the preview lines; what the user sees is Picture2, drawn from it by
    // asenayta.
    aselista.setVisible(false);
    ohje.move(60, 6420, 11370, 255);
}

void BenefitWindow::orderTabs() {
    // The tab order is the order of work.
    int tab = 0;
    akoodi4.setTabIndex(tab++);
    // Field 3 comes before field 2 because it holds the first day.
    for (const int field : {3, 2}) pvmin[field].setTabIndex(tab++);
    for (const int field : {0, 1}) hetu[field].setTabIndex(tab++);
    // The run from 9 to 14 takes in the two stops, so the price stop leads into the limit boxes
    // and the save stop follows the last of them.
    for (int box = kPriceStop; box <= kSaveStop; ++box) pvc[box].setTabIndex(tab++);
    haku.setTabIndex(tab++);
}

void BenefitWindow::colourFrames(const ui::Frame& focused) {
    // The focused frame is recognised by its address, so the argument must be one of these four
    // members; with any other frame all four get the plain colour.
    for (ui::Frame* frame : {&ale1Fra, &Ale2fra, &ale3fra, &ale4Fra}) {
        frame->setForeColor(frame == &focused ? core::frameCaptionColour(till_) : *ui::qbColor(1));
    }
}

// The key must equal an item of selection as a whole string. The result is never empty, which
// limitListCaller needs because it takes the first character.
std::string BenefitWindow::tlux(const core::Till& till, const std::string& key) const {
    if (till.currentModule == '3') return " ";
    return std::find(selection.begin(), selection.end(), key) != selection.end() ? "X" : " ";
}

// The sign and the size of the mode are read apart: -5 looks up the dimension whose previewMode is
// 5 and also writes its list, while 5 only extends the preview. A mode that matches no dimension
// changes nothing.
void BenefitWindow::aseyht(core::Till& till, int16_t mode) {
    if (mode == 0) {
        takeLimitListMarks(till);
        return;
    }
    if (mode == 1) {
        // The block is appended to whatever aselista holds, so asekuitti has to start the preview
        // first, or the header would land below an older one.
        std::vector<std::string> lines = previewLines();
        addCampaignHeaderBlock(lines,
                               {pvmin[3].text(), pvmin[2].text(), hetu[0].text(), hetu[1].text()});
        setPreviewLines(lines);
        return;
    }
    const bool writeList = mode < 0;
    const auto& dimensions = campaignDimensions();
    const auto dimension = std::find_if(
        dimensions.begin(), dimensions.end(),
        [mode](const CampaignDimension& d) { return d.previewMode == std::abs(mode); });
    if (dimension == dimensions.end()) return;
    addLimitSection(till, *dimension, writeList);
}

void BenefitWindow::takeLimitListMarks(core::Till& till) {
    // Without a limit list the selection stays as it was.
    if (ui::ListControl* rows = core::limitList(till)) {
        core::takeLimitMarks(*rows, [this](const std::string& key, bool chosen) {
            const auto found = std::find(selection.begin(), selection.end(), key);
            // Both tests keep each key in the selection at most once, and a key the callback is
            // not given keeps its place, so choices from other lists survive.
            if (chosen && found == selection.end()) selection.push_back(key);
            if (!chosen && found != selection.end()) selection.erase(found);
        });
    }
}

void BenefitWindow::addLimitSection(core::Till& till, const CampaignDimension& dimension,
                                    bool writeList) {
    const std::string listPath = till.workFolder + dimension.listFile;
    // A list left from before would limit the campaign saved now by its keys.
    if (writeList) core::deleteOrFail(listPath);
    ui::CheckBox& box = limitBoxOf(dimension.letter);
    // The box is looked at only after the old list is gone, so an unticked box leaves no list
    // behind when saving.
    if (box.value() == 0) return;
    const std::vector<CampaignSectionKey> keys =
        campaignSectionKeys(till, dimension.letter, selection);
    if (writeList && !keys.empty()) writeLimitList(listPath, keys);
    std::vector<std::string> lines = previewLines();
    // The section is added even when there are no keys; it then has its heading lines and no
    // items.
    addCampaignSection(lines, dimension, keys);
    setPreviewLines(lines);
    if (writeList && keys.empty()) {
        // The dimension is then not limited at all; the lines built so far stay for the print, so
        // the box's reaction, which would build the preview anew, is not run.
        const bool was = quietBoxes_;
        quietBoxes_ = true;
        box.setValue(0);
        quietBoxes_ = was;
    }
}

// Each key becomes one line ended by CR LF, the last one too. The caller passes at least one key.
void BenefitWindow::writeLimitList(const std::string& path,
                                   const std::vector<CampaignSectionKey>& keys) {
    std::string text;
    for (const CampaignSectionKey& key : keys) text += key.listLine + "\r\n";
    // A list that cannot be written is the save's failure: read short or missing, it would leave
    // the campaign limited less, or not at all.
    platform::File list = platform::File::open(
        path, platform::Access::ReadWrite, platform::Share::DenyAll, platform::Create::IfMissing);
    // An existing file is opened with its content, so it is cut to nothing first; otherwise a
    // shorter list would keep the tail of the old one.
    list.truncate(0);
    list.writeAt(0, text);
}

// Replaces the whole preview with the top lines. Picture2 keeps its old picture until asenayta is
// called.
void BenefitWindow::asekuitti(const core::Till& till) {
    setPreviewLines(campaignPreviewTop(till, akoodi4.text()));
}

void BenefitWindow::asenayta() {
    Picture2.cls();
    for (int row = 0; row < aselista.listCount(); ++row) Picture2.print(aselista.list(row));
}

std::vector<std::string> BenefitWindow::previewLines() const {
    std::vector<std::string> lines;
    for (int row = 0; row < aselista.listCount(); ++row) lines.push_back(aselista.list(row));
    return lines;
}

// The list is replaced as a whole, so callers that extend the preview pass the lines from
// previewLines back with their own added.
void BenefitWindow::setPreviewLines(const std::vector<std::string>& lines) {
    aselista.clear();
    for (const std::string& line : lines) aselista.addItem(line);
}

ui::CheckBox& BenefitWindow::limitBoxOf(char letter) {
    const auto& dimensions = campaignDimensions();
    for (std::size_t n = 0; n < dimensions.size(); ++n) {
        if (dimensions[n].letter == letter) return pvc[static_cast<int>(kFirstLimitBox + n)];
    }
    // Reached only by a letter that is not in the catalogue; addLimitSection passes letters taken
    // from the catalogue itself.
    return pvc[kFirstLimitBox];
}

// Everything is reset before the lookup, so a name without a file ends as a blank campaign dated
// today and still returns true. Only an unreadable file returns false, and the caller must then
// leave the focus alone, because the module has already been switched.
bool BenefitWindow::htarjlue(core::Till& till) {
    // The fields are closed while they are filled, so that ticking a box from the file is not
    // taken for the user's tick, whichever state the previous campaign left them in.
    enableCampaignFields(false);
    for (int box = kFirstLimitBox; box <= kLastLimitBox; ++box) pvc[box].setValue(0);
    hetu[0].setText("");
    hetu[1].setText("");
    setCampaignNumber("");
    // The time of day is dropped: a clock at 40000.4 gives day 40000.
    const double today = platform::wholeDay(till.clock.now());
    shownDays_.set(core::PeriodField::BenefitEnd, today);
    shownDays_.set(core::PeriodField::BenefitStart, today);
    selection.clear();
    std::optional<CampaignOnFile> campaign;
    try {
        campaign = findCampaignByName(till.dataFolder, akoodi4.text());
    } catch (const UnreadableCampaignFile& error) {
        // The return comes before the fields are opened again, so they stay closed here; a later
        // successful load opens them.
        giveUpOnUnreadableFile(till, error.fileName);
        return false;
    }
    if (campaign) showCampaign(*campaign);
    // The date texts are made from shownDays_, so this has to follow showCampaign. The first
    // argument -3 asks for the text of the field named second without moving its day.
    pvmin[2].setText(core::stepPeriodDate(till, -3, 2));
    pvmin[3].setText(core::stepPeriodDate(till, -3, 3));
    enableCampaignFields(true);
    return true;
}

// Fills only what the campaign has and empties nothing, so htarjlue must have cleared the fields
// first.
void BenefitWindow::showCampaign(const CampaignOnFile& campaign) {
    setCampaignNumber(campaign.number);
    shownDays_.set(core::PeriodField::BenefitEnd, platform::leadingDecimal(campaign.endDayText));
    shownDays_.set(core::PeriodField::BenefitStart,
                   platform::leadingDecimal(campaign.startDayText));
    // The sign of the one stored value tells the kinds apart: -12.5 is a percent and shows as
    // "12.5" in hetu(0), 19.9 is a price and shows as "19.90" in hetu(1). Zero fills neither.
    if (campaign.value < platform::Currency{})
        hetu[0].setText(core::commaToPoint(core::formatAmount(-campaign.value, 100)));
    if (campaign.value > platform::Currency{})
        hetu[1].setText(core::formatTwoDecimals(campaign.value));
    for (int box = 10; box <= 13; ++box) pvc[box].setValue(campaign.limitFlags[box - 10] ? 1 : 0);
    selection = campaign.keys;
}

// The name field, haku and the stops pvc(9) and pvc(14) are not touched.
void BenefitWindow::enableCampaignFields(bool enabled) {
    for (ui::TextBox& date : pvmin) date.setEnabled(enabled);
    for (ui::TextBox& benefit : hetu) benefit.setEnabled(enabled);
    for (int box = kFirstLimitBox; box <= kLastLimitBox; ++box) pvc[box].setEnabled(enabled);
}

void BenefitWindow::giveUpOnUnreadableFile(core::Till& till, const std::string& fileName) {
    till.boxes.show("Tarkista tiedosto " + fileName, ui::kOkOnly, "");
    search::SearchWindow& list = search::searchWindow(till);
    if (list.visible()) list.poistun();
    akoodi4.setText("");
    core::switchModule(till, core::kMenuJob);
}

// If the writing throws, neither commit nor finishCampaignFile is reached, so the name and number
// stay in the window.
void BenefitWindow::teealetaulu(core::Till& till) {
    core::WriteModeScope bracket(till);
    const bool valid = writeCampaignFile(till);
    bracket.commit();
    finishCampaignFile(till, valid);
}

bool BenefitWindow::writeCampaignFile(core::Till& till) {
    // An empty or unreadable text counts as zero, so a campaign with nothing usable in both fields
    // fails the test below.
    const auto amountOf = [](const std::string& text) {
        return platform::Currency::parse(text).value_or(platform::Currency{});
    };
    const std::string path = till.dataFolder + campaignFileName(campaignNumber_);
    const bool valid = !endsBeforeStart() &&
                       amountOf(hetu[0].text()) + amountOf(hetu[1].text()) != platform::Currency{};
    if (!valid) {
        // An invalid campaign that was never saved has no file, and then there is nothing to
        // delete.
        if (platform::fileExists(path)) core::deleteWithBracket(till, path);
        return false;
    }
    CampaignHead head;
    head.endDayText = core::dayNumberTag(shownDays_.dayOrZero(core::PeriodField::BenefitEnd));
    head.startDayText = core::dayNumberTag(shownDays_.dayOrZero(core::PeriodField::BenefitStart));
    head.name = akoodi4.text();
    // The reverse of showCampaign: a percent is stored with a minus, "12.5" as "-12.5", and goes
    // before the price when both are filled.
    head.valueText =
        amountOf(hetu[0].text()) > platform::Currency{} ? "-" + hetu[0].text() : hetu[1].text();
    // The ticks are read as they stand now, after the preview for the save has unticked boxes
    // without keys.
    for (int box = 10; box <= 13; ++box) head.limitFlags[box - 10] = pvc[box].value();
    core::replaceWithBracket(till, path,
                             composeCampaignFile(head, readCampaignLimitLists(till.workFolder)));
    // The lists go only after the campaign file holding their keys has been written.
    for (const std::string& list : campaignLimitListPaths(till.workFolder)) {
        if (platform::fileExists(list)) core::deleteWithBracket(till, list);
    }
    return true;
}

void BenefitWindow::numberNewCampaign(core::Till& till) {
    // A campaign that already has a number keeps it, so saving it again replaces its own file.
    if (!platform::trim(campaignNumber_).empty()) return;
    const double now = till.clock.now();
    core::ControlRecord& control = core::loadControlRecord(till);
    control.campaignNumberCounter += 1;
    control.lastChangeTime = now;
    control.lastCounterChangeTime = now;
    core::storeControlRecord(till);
    // The number reaches the window only after the advanced counter is stored. A counter of 7
    // gives "0007".
    setCampaignNumber(core::formatWithPattern(
        platform::Currency::fromUnits(control.campaignNumberCounter), "0000"));
}

// The message waits for the user outside the bracket, so that no other till waits with it.
void BenefitWindow::finishCampaignFile(core::Till& till, bool valid) {
    if (!valid) core::showMessage(till, core::Message::invalidCampaignRemoved);
    akoodi4.setText("");
    // A number left here would make numberNewCampaign return early, and the next new campaign
    // would be written over this one's file.
    setCampaignNumber("");
}

search::RegisterListCaller BenefitWindow::campaignListCaller(core::Till& till) {
    // A row begins with the campaign's name.
    const auto nameOf = [](const std::string& row) { return platform::left(row, 25); };
    search::RegisterListCaller caller;
    caller.field = {&akoodi4, &Nuoli[19], nullptr, &piFrame, "Asiakasetuhaku"};
    // Browsing really loads each campaign, so it overwrites the name, the number and the selection
    // in the window. The callbacks refer to the window and the till, and both must outlive the
    // caller object.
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
        // After a failed load the window is already on its way to the menu, so neither the focus
        // nor the list is touched.
        if (!htarjlue(till)) return;
        search::makeNext(pvmin[3]);
        // The name field passed through on the way back keeps the campaign just loaded.
        till.search.searchPickPending = -1;
        search::closeRegisterList(till);
        till.search.searchPickPending = 0;
        pvmin[3].setFocus();
    };
    // A campaign not taken from the list has no number yet.
    caller.cancel = [this, &till](const std::string& typed) {
        // Browsing has replaced the name with that of a listed row, so the typed text is put back.
        // The number loaded with that row must go too, or a save would replace the browsed
        // campaign.
        akoodi4.setText(typed);
        setCampaignNumber("");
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
        // The marks are read first, while the list's rows still show what was chosen.
        aseyht(till, 0);
        search::searchWindow(till).unmarkCallingField({nullptr, &Nuoli[0], nullptr, &piFrame});
        akoodi4.setEnabled(false);
    };
    caller.limitBox = [this](int box) -> ui::Control* {
        // A box number outside the control array gives null instead of an invalid index.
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
        // Period fields of other windows have no date field here.
        default:
            return nullptr;
    }
}

}  // namespace customers
