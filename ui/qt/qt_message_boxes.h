#pragma once
// Message and input boxes as Qt dialogs. The style value of a box (buttons + icon + default
// button + modality, message_box.h) decides its buttons, left to right as the classic box
// orders them, with Finnish captions; Esc and the close box answer only where the classic box
// lets them (a Cancel button, or the single OK), elsewhere the user has to choose a button.

#include <QMessageBox>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/message_box.h"

namespace ui::qt {

struct MessageBoxLayout {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<int> answers;  // the buttons left to right, each by the answer it gives
    int defaultAnswer = kAnswerOk;
    std::optional<int> escapeAnswer;  // what Esc and the close box answer; nullopt: nothing
    bool topmost = false;             // system modal
};

MessageBoxLayout messageBoxLayout(int32_t style);
// The caption of the button that gives an answer ("OK", "Peruuta", "Kyllä" ...).
QString buttonCaption(int answer);

class QtMessageBoxes : public MessageBoxes {
  public:
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& initial) override;
    void beep() override;

  protected:
    int showNow(const std::string& prompt, int32_t style, const std::string& title) override;
};

}  // namespace ui::qt
