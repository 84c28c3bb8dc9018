#pragma once
// The customer-benefit window cfase, a child of the main window, loaded hidden at login and
// brought to the front for the customer benefits.
//
// Its controls: the campaign name akoodi4, the date fields pvmin(3) the first and pvmin(2) the
// last day of a campaign (their texts and the day numbers kept beside them written by
// stepPeriodDate), the percent or price fields hetu(0) and hetu(1), the search field haku, the
// limit boxes pvc(10) to pvc(13), the arrow labels Nuoli(0) and Nuoli(19), the receipt frame
// piFrame with the preview picture Picture2, the hidden preview list aselista (which the print
// dispatcher prints) and the help line ohje. The window keeps the campaign's number
// (campaignNumber), blank for a new campaign until its first save. The frames: ale1Fra "Kampanja"
// (the name), Ale2fra "Voimassa" (the dates), ale3fra "Hintaetu" (percent and price), ale4Fra
// "Rajaukset" (the boxes); pvc(9) and pvc(14) lie outside the visible frame and only take the
// focus: pvc(9) hands it to the price, pvc(14) saves the campaign.
//
// The work runs name, dates, percent, price, boxes and the save; each field's keys are in its own
// file (campaign_name_field.cpp, campaign_date_fields.cpp, campaign_benefit_keys.cpp,
// campaign_limit_boxes.cpp). The campaign's chosen limit items are kept in selection; tlux
// answers the search list's question about them, and taking the marks of a closed limit list
// (aseyht 0) applies the list's marks to the selection. Loading a campaign by its name (htarjlue)
// fills the fields from the first campaign file of the name (customers/campaign_catalogue.h), or
// starts a new campaign dated today. The preview lines come from customers/campaign_preview.h; the
// campaign file of the fields is written by teealetaulu (customers/campaign_file.h).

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
    BenefitWindow(ui::Application& app, core::Till& till);

    ui::Frame ale1Fra{*this, "ale1Fra"};
    ui::Label Label1{*this, "Label1"};
    ui::Frame Ale2fra{*this, "Ale2fra"};
    ui::ControlArray<ui::Label> pvtxt{*this, "pvtxt", {2, 3}};
    ui::Frame ale3fra{*this, "ale3fra"};
    ui::ControlArray<ui::Label> hetxt{*this, "hetxt", {0, 1, 2, 3}};
    ui::Frame ale4Fra{*this, "ale4Fra"};
    ui::Label Label4{*this, "Label4"};

    ui::TextBox akoodi4{*this, "akoodi4"};
    // The number of the campaign in the window (four digits); empty for a new campaign until its
    // first save gives it one.
    std::string campaignNumber() const { return campaignNumber_; }
    void setCampaignNumber(const std::string& number) { campaignNumber_ = number; }
    // A new campaign (no number yet) gets the next one: ControlRecord's counter advanced and
    // stamped, the number "0000" of it. The caller holds the write-mode bracket.
    void numberNewCampaign(core::Till& till);
    ui::ControlArray<ui::TextBox> pvmin{*this, "pvmin", {2, 3}};
    ui::ControlArray<ui::TextBox> hetu{*this, "hetu", 0, 1};
    ui::TextBox haku{*this, "haku"};
    ui::ControlArray<ui::CheckBox> pvc{*this, "pvc", 9, 14};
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
    // Lists the campaigns whose name holds the name field's text in the search window.
    void htarjlsta(core::Till& till);
    // Loads the campaign named in akoodi4 into the window; false when a campaign file could not
    // be read and the window went back to the menu.
    bool htarjlue(core::Till& till);
    // Writes the campaign of the fields and the chosen limit lists of the work folder as its
    // campaign file, under its campaignNumber, and deletes the lists. A campaign ending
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
    core::ShownPeriodDays& shownPeriodDays() override { return shownDays_; }
    std::optional<double>* earliestPurgeLimit() override { return nullptr; }

  protected:
    void design() override;

  private:
    static constexpr int kFirstLimitBox = 10;
    static constexpr int kLastLimitBox = 13;
    static constexpr int kPriceStop = 9;
    static constexpr int kSaveStop = 14;
    void layOut();
    void layOutCampaignFrames();
    void layOutPriceFrame();
    void layOutLimitFrame();
    void layOutReceipt();
    void orderTabs();

    void wireNameField();
    void nameGotFocus();
    void nameKeyDown(int& keyCode, int& shift);
    void nameKeyPress(int& keyAscii);

    void wireDateFields();
    void dateGotFocus(int field);
    void dateKeyDown(int field, int& keyCode, int& shift);
    void stepDate(int field, int days);
    void takeReportEndDate(int field);
    // The campaign's last day is before its first.
    bool endsBeforeStart() const;

    void wireBenefitFields();
    void benefitGotFocus(int field);
    void benefitKeyDown(int field, int& keyCode, int& shift);
    void benefitLostFocus(int field);

    void wireLimitBoxes();
    void limitBoxGotFocus(int box);
    void limitBoxKeyDown(int box, int& keyCode, int& shift);
    void limitBoxClick(int box);
    void placeBesideBox(int box);
    void openLimitList(int box, int shift, const std::string& searchText);
    void hakuGotFocus();
    void hakuKeyDown(int& keyCode, int& shift);
    void toggleTypedKey();
    int hakuBox() const;
    void showHeaderAndSection(int box);
    void saveCampaign();

    // A key in a text field that is neither typed nor handled: Right keeps the text, Tab, End and
    // the modifiers do nothing, any other key empties the field when it is the first key after
    // the focus arrived.
    void keepOrTypeOver(ui::TextBox& field, int keyCode);
    // The focus colours of a field and the frame that holds it.
    void colourFrames(const ui::Frame& focused);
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
    // teealetaulu in two steps: the writes (false for an invalid campaign, whose file goes), then
    // the message and the emptied name once the bracket is left.
    bool writeCampaignFile(core::Till& till);
    void finishCampaignFile(core::Till& till, bool valid);

    core::Till& till_;
    bool saving_ = false;
    // A box the window unticks itself, without the reaction of a user's tick.
    bool quietBoxes_ = false;
    std::string campaignNumber_;
    core::ShownPeriodDays shownDays_;
    // The key letter of the limit box whose keys haku searches, set by the box last clicked or
    // opening its list; none until then.
    static constexpr char kNoSearchLetter = '\0';
    char searchLetter_ = kNoSearchLetter;
};

}  // namespace customers
