#pragma once
// The row-conditions dialog cdreh "Valittavien rivien erityisehdot" of limit box 9: kysytxt(24)
// the text a row must hold, kysytxt(25) and kysytxt(26) the least and the most its sum may be.
//
// STAND-IN until the row conditions are built: the dialog carries only its three fields, which
// loading a report definition empties; nothing shows it yet, and the report engine reads the
// search text from ReportsState::rowConditionSearchText.

#include "ui/controls.h"

namespace reports {

class RowConditionsDialog : public ui::Form {
  public:
    explicit RowConditionsDialog(ui::Application& app) : Form(app, "cdreh") {}

    ui::ControlArray<ui::TextBox> kysytxt{*this, "kysytxt", 24, 26};
};

}  // namespace reports
