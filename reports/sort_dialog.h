#pragma once
// The sort dialog cdsor "Valitse lajittelutekijä" of the report view: the list sortti offers
// "KÄÄNTEISJÄRJESTYS" and the words of the report's column heading; Enter sorts the report text by
// the chosen word's column (or reverses it) and redraws the view from the top, Esc goes back to
// the view unchanged.

#include <string>
#include <vector>

#include "ui/controls.h"

namespace core {
struct Till;
}

namespace reports {

class SortDialog : public ui::Form {
  public:
    SortDialog(ui::Application& app, core::Till& till);

    ui::PictureBox sorpic{*this, "sorpic"};
    ui::ListBox sortti{*this, "sortti"};

    // Empties the list, keeps `heading` (98 characters) and lists the reversal and the heading's
    // words.
    void fill(const std::string& heading);
    // The heading the list was filled from, which a chosen word is found in.
    const std::string& heading() const { return heading_; }

  protected:
    void design() override;

  private:
    void choose();
    void backToView();

    core::Till& till_;
    std::string heading_;
};

// The list's items for a heading: "KÄÄNTEISJÄRJESTYS", then the words split at blanks (code 32)
// only, so that a heading joined with non-breaking blanks (code 160) is one item.
std::vector<std::string> sortItems(const std::string& heading);

// Fills cdsor from record 4 of the report text in view and shows it modally, the reversal
// selected.
void showSortDialog(core::Till& till);

}  // namespace reports
