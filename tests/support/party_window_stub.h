/*
 * A form that implements the party interfaces with controls of its own, so code written against
 * core::ModuleWindow, customers::PartyFields or customers::SupplierMarks can run on it. The
 * template letter picks the form's name and is what moduleLetter() returns. The overrides hand out
 * references to the public members, so a test reads directly from those what the code under test
 * wrote, for as long as the stub lives.
 */
#pragma once
// The party fields of the sale window ('0') or the goods receipt ('2') as the windows above the
// customers offer them, for tests of what reads and fills them without those windows.

#include "core/module_window.h"
#include "customers/party_fields.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace testing_support {

template <char Letter>
class PartyWindowStub : public ui::Form,
                        public core::ModuleWindow,
                        public customers::PartyFields,
                        public customers::SupplierMarks {
  public:
    explicit PartyWindowStub(ui::Application& app) : Form(app, Letter == '0' ? "cfmyy" : "cfost") {}
    ui::TextBox code{*this, "code"};
    // The last two arguments are the first and last index: texts[0] serves as the address block,
    // texts[1] as the notes.
    ui::ControlArray<ui::TextBox> texts{*this, "texts", 0, 1};
    // Indexed from 10, not 0: group[10] is the discount, group[11] the party group.
    ui::ControlArray<ui::TextBox> group{*this, "group", 10, 11};
    ui::CheckBox passive{*this, "passive"};
    ui::Frame frame{*this, "frame"};
    ui::Label help{*this, "help"};
    ui::PictureBox memo{*this, "memo"};
    ui::Label state{*this, "state"};

    char moduleLetter() const override { return Letter; }
    ui::Label& helpLine() override { return help; }
    const ui::TextBox& partyCode() const override { return code; }
    ui::TextBox& partyCode() override { return code; }
    ui::TextBox& addressBlock() override { return texts[0]; }
    ui::Frame& partyFrame() override { return frame; }
    void captionPartyFrame(const std::string& caption) override { frame.setCaption(caption); }
    ui::TextBox& partyNotes() override { return texts[1]; }
    ui::TextBox& partyDiscount() override { return group[10]; }
    ui::TextBox& partyGroup() override { return group[11]; }
    ui::CheckBox& partyPassive() override { return passive; }
    ui::PictureBox& supplierMemoPicture() override { return memo; }
    ui::Label& supplierStateLabel() override { return state; }
};
using SalePartyStub = PartyWindowStub<'0'>;
using GoodsPartyStub = PartyWindowStub<'2'>;

}  // namespace testing_support
