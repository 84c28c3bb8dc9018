#pragma once
// The row-conditions dialog cdreh "Valittavien rivien erityisehdot" of limit box 9: kysytxt(24)
// the text a row must hold, kysytxt(25) and kysytxt(26) the least and the most its sum may be.
// The report window prepares it by the definition's row detail mode (the search text alone, or
// with the bounds under a caption for sales or purchases) and shows it modally; the report
// engine and the journal selection read the three texts as they stand.

#include <string>

#include "ui/controls.h"

namespace core {
struct Till;
}

namespace reports {

inline constexpr int kRowSearchText = 24;
inline constexpr int kRowMinimum = 25;
inline constexpr int kRowMaximum = 26;

class RowConditionsDialog : public ui::Form {
  public:
    RowConditionsDialog(ui::Application& app, core::Till& till);

    ui::Label Label1{*this, "Label1"};
    ui::ControlArray<ui::TextBox> kysytxt{*this, "kysytxt", kRowSearchText, kRowMaximum};
    ui::Label Label11{*this, "Label11"};
    ui::Label Label2{*this, "Label2"};
    ui::Label Label3{*this, "Label3"};

    // The dialog for a row detail mode 1 to 3: mode 1 asks the search text alone; 2 and 3 the
    // bounds too, under "Myynnin raja-arvo" or "Ostojen raja-arvo". Centred over the main window.
    void prepare(int16_t rowDetailMode);

  protected:
    void design() override;

  private:
    void gotFocus(int field);
    void keyDown(int field, int& keyCode);
    void keyPress(int field, int& keyAscii);
    // Closes the dialog; nothing asked unticks limit box 9 first.
    void finish();
    void untickRowBox();

    core::Till& till_;
};

// The text of kysytxt(field), or "" while the dialog was never loaded.
std::string rowConditionText(const core::Till& till, int field);

}  // namespace reports
