#pragma once
// The picture box as the windows use it: a panel that holds other controls, and a surface on
// which text lines are printed in a fixed-pitch font. Printing puts text at the print position
// (CurrentX, CurrentY in twips) over whatever stood there, in the current ForeColor and FontBold,
// and ending the line moves the position to the start of the next line. The printed rows can be
// read back; row r is the line at CurrentY r * textHeight().

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace ui {

struct PrintedRow {
    std::string text;
    Color foreColor = kBlack;
    bool bold = false;
};

class PictureBox : public Control {
  public:
    PictureBox(Form& form, std::string name, int index = -1);

    // Prints text and ends the line.
    void print(std::string_view text = {});
    // Prints text and stays on the line (the classic Print with a trailing ";").
    void printPart(std::string_view text);
    // Clears the picture and puts the print position at the top left.
    void cls();

    int currentX() const { return currentX_; }
    int currentY() const { return currentY_; }
    void setCurrentX(int x) { currentX_ = x; }
    void setCurrentY(int y) { currentY_ = y; }
    // Height of one printed line and width of a text in the picture's font, in twips.
    int textHeight() const;
    int textWidth(std::string_view text) const;

    // The printed rows from the top to the last printed one ("" for rows never printed).
    std::vector<std::string> lines() const;
    // One printed row, or null when nothing was printed on it.
    const PrintedRow* row(int index) const;

    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool autoRedraw) { autoRedraw_ = autoRedraw; }

  protected:
    // A picture takes the focus only where its window gives it a use: keys it reads (a report
    // page that scrolls) or a focus it passes on. A picture that only shows (a slip's preview,
    // a printout on screen) is no stop for the keys and no place for a click to leave the focus.
    bool takesFocus() const override;
    bool isContainer() const override { return true; }
    Color defaultBackColor() const override { return kColorButtonFace; }
    Color defaultForeColor() const override { return kColorButtonText; }
    void resetOwn() override;

  private:
    void put(std::string_view text);

    std::map<int, PrintedRow> rows_;
    int currentX_ = 0;
    int currentY_ = 0;
    bool autoRedraw_ = false;
};

}  // namespace ui
