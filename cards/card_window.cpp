#include "cards/card_window.h"

#include <string>

#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/stand_in_call.h"
#include "core/text_lines.h"
#include "platform/text.h"
#include "search/search_openers.h"

namespace cards {

using namespace platform::literals;

namespace {
constexpr std::size_t kCardRangeWidth = 70;
}  // namespace

CardWindow::CardWindow(ui::Application& app, core::Till& till) : Form(app, "cfkor"), till_(till) {
    Tkoodi9.onKeyDown = [this](int& key, int& shift) {
        if (search::takeSearchKey(key)) openCardList(shift);
    };
    Nuoli[21].onClick = [this] { openCardList(std::nullopt); };
}

void CardWindow::openCardList(std::optional<int> shift) {
    search::openFromField(till_, "K", std::nullopt, Tkoodi9.text(), registerListCaller(), shift);
}

search::RegisterListCaller CardWindow::registerListCaller() {
    // A row begins with the range's first nine digits.
    const auto rangeOf = [](const std::string& row) { return platform::left(row, 9); };
    search::RegisterListCaller caller;
    caller.field = {&Tkoodi9, &Nuoli[21], nullptr, &piFrame, "Korttihaku"};
    caller.preview = [this, rangeOf](const std::string& row) {
        search::notePickPending(till_);
        Tkoodi9.setText(rangeOf(row));
        korttilue();
    };
    caller.pick = [this, rangeOf](const std::string& row) {
        Tkoodi9.setText(rangeOf(row));
        search::closeRegisterList(till_);
        Tkoodi9.setFocus();
    };
    caller.cancel = [this](const std::string&) {
        search::giveCodeFieldBack(till_, Tkoodi9, search::CodeFieldReturn::firstInTabOrder);
    };
    caller.closed = [this] {
        piFrame.setCaption("Kuitti");
        korkuitti();
    };
    return caller;
}

void CardWindow::design() {
    core::attachToMainWindow(*this);
    pkopt[0].setCaption("Kotimainen");
    pkopt[1].setCaption("Pankkikortti");
    pkopt[2].setCaption("Pankkiluotto");
    pkopt[3].setCaption("Luottokortti");
    pkopt[7].setVisible(false);
    korlista.setVisible(false);
    korlistb.setVisible(false);
    pkopt[8].setCaption("Maksukortti");
    pkopt[9].setCaption("Käteisnostot"_w);
    Nuoli[21].setCaption(">");
    piFrame.setCaption("Kuitti");
}

void CardWindow::lue009(core::Till& till) {
    const auto lines = core::readDataTextLines(till, "DALMO.009");
    if (!lines) return;
    ui::ListBox& ranges = core::menuWindow(till).L[1];
    ranges.clear();
    for (const std::string& line : *lines) {
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            ranges.addItem(core::fittedLine(line, kCardRangeWidth));
        }
    }
}

void CardWindow::korttilue() {
    core::recordStandInCall(till_, "cfkor.korttilue");
}

void CardWindow::korkuitti() {
    core::recordStandInCall(till_, "cfkor.korkuitti");
}

}  // namespace cards
