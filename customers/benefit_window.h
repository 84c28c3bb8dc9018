#pragma once
// The customer-benefit window cfase, a child of the main window, loaded hidden at login and
// brought to the front for the customer benefits.
//
// Its controls: the campaign name akoodi4, the date fields pvmin(3) the first and pvmin(2) the
// last day of a campaign (their texts and tags written by stepPeriodDate, the tags read as day
// numbers), the percent or price fields hetu(0) and hetu(1), the search field haku, the limit
// boxes pvc(10) to pvc(13), the arrow labels Nuoli(0) and Nuoli(19), the receipt frame piFrame
// with the preview picture Picture2, the hidden preview list aselista (which the print dispatcher
// prints) and the help line ohje. The tag of akoodi4 holds the campaign number, blank for a new
// campaign until its first print. The keys and focus of the fields are not wired yet.
//
// The campaign's chosen limit items are kept in selection; tlux answers the search list's
// question about them, and taking the marks of a closed limit list (aseyht 0) applies the list's
// marks to the selection and records its call in Till::standInCalls ("cfase.aseyht", "0"), which
// the search list's tests follow. Loading a campaign by its name (htarjlue) fills the fields from
// the first campaign file of the name (customers/campaign_catalogue.h), or starts a new campaign
// dated today. The preview lines come from customers/campaign_preview.h; the campaign file of the
// fields is written by teealetaulu (customers/campaign_file.h).

#include <cstdint>
#include <string>
#include <vector>

#include "core/module_window.h"
#include "core/period_fields.h"
#include "search/list_callers.h"
#include "ui/controls.h"
#include "ui/picture_box.h"

namespace core {
struct Till;
}

namespace customers {

struct CampaignOnFile;
struct CampaignDimension;
struct CampaignSectionKey;

class BenefitWindow : public ui::Form, public core::ModuleWindow, public core::PeriodDateFields {
  public:
    explicit BenefitWindow(ui::Application& app);

    ui::TextBox akoodi4{*this, "akoodi4"};
    ui::ControlArray<ui::TextBox> pvmin{*this, "pvmin", {2, 3}};
    ui::ControlArray<ui::TextBox> hetu{*this, "hetu", 0, 1};
    ui::TextBox haku{*this, "haku"};
    ui::ControlArray<ui::CheckBox> pvc{*this, "pvc", 10, 13};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {0, 19}};
    ui::Frame piFrame{*this, "piFrame"};
    ui::PictureBox Picture2{*this, "Picture2"};
    ui::ListBox aselista{*this, "aselista"};
    ui::Label ohje{*this, "ohje"};

    // The campaign's chosen limit items, each a limit key ("T" and a product code, a group letter
    // and a record number as six digits).
    std::vector<std::string> selection;

    // "X" when the key is a chosen limit item, else " "; always " " in the report module, whose
    // limits are the report window's.
    std::string tlux(const core::Till& till, const std::string& key) const;
    // The preview in aselista: asekuitti starts it with its top lines; aseyht adds the header
    // block (mode 1) or the section of a limit box (9 customer groups, 5 product groups, 6
    // product classes, 7 products; negated, the section also writes its limit list and unticks a
    // box left without keys), and mode 0 brings the selection in line with the marks of the
    // closed limit list; asenayta draws the lines into Picture2.
    void asekuitti(const core::Till& till);
    void aseyht(core::Till& till, int16_t mode);
    void asenayta();
    // Loads the campaign named in akoodi4 into the window.
    void htarjlue(core::Till& till);
    // Writes the campaign of the fields and the chosen limit lists of the work folder as its
    // campaign file, under the number in akoodi4's tag, and deletes the lists. A campaign ending
    // before it starts, or with neither a percent nor a price, loses its file instead (an earlier
    // valid one too) with message 101. Either way the name and its number are emptied.
    void teealetaulu(core::Till& till);

    // What the search lists opened here do: the campaign list of akoodi4 loads each campaign
    // browsed and goes on to the last day; the limit list of a limit box starts from the chosen
    // items (tlux) and hands its marks to the selection when it closes (aseyht).
    search::RegisterListCaller campaignListCaller(core::Till& till);
    search::LimitListCaller limitListCaller(core::Till& till);
    char moduleLetter() const override { return core::kBenefitsModule; }
    ui::Label& helpLine() override { return ohje; }
    ui::TextBox* periodDateField(core::PeriodField field) override;
    ui::Frame* purgeLimitFrame() override { return nullptr; }

  protected:
    void design() override;

  private:
    static constexpr int kFirstLimitBox = 10;
    void takeLimitListMarks(core::Till& till);
    void addLimitSection(core::Till& till, const CampaignDimension& dimension, bool writeList);
    static void writeLimitList(const std::string& path,
                               const std::vector<CampaignSectionKey>& keys);
    std::vector<std::string> previewLines() const;
    void setPreviewLines(const std::vector<std::string>& lines);
    ui::CheckBox& limitBoxOf(char letter);
    void showCampaign(const CampaignOnFile& campaign);
    void enableCampaignFields(bool enabled);
    // Names the file to the user, closes the campaign list and returns to the menu.
    void giveUpOnUnreadableFile(core::Till& till, const std::string& fileName);
};

}  // namespace customers
