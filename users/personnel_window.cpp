#include "users/personnel_window.h"

#include <array>
#include <string>

#include "core/item_index.h"
#include "core/till.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "ui/colors.h"
#include "ui/key_codes.h"
#include "ui/placement.h"
#include "users/person_record.h"
#include "users/responsible_seller_dialog.h"

namespace users {

using namespace platform::literals;

namespace {

constexpr std::array<const char*, kAccessRightCount> kRightCaptions = {
    "Kassamyynti", "Tuotetiedot", "Tavarantulo",      "Raportointi",
    "Asiakasedut", "Maksukortit", "Käyttöluvat"_utf8, "Määrittelyt"_utf8,
};

}  // namespace

PersonnelWindow::PersonnelWindow(ui::Application& app, core::Till& till)
    : Form(app, "cfmja"), till_(till) {
    onLoad = [this] { frame_.placeWindow(); };
    // Only the keys that no field takes reach the window: Ctrl asks for the responsible seller.
    onKeyDown = [this](int& keyCode, int& shift) {
        if (shift != ui::kCtrlMask) return;
        keyCode = 0;
        shift = 0;
        showResponsibleSellerDialog(till_);
    };
    wireFields();
    Nuoli[17].onClick = [this] { openPersonList(std::nullopt); };
}

void PersonnelWindow::openPersonList(std::optional<int> shift) {
    frame_.openCodeList("M", registerListCaller(), shift);
}

search::RegisterListCaller PersonnelWindow::registerListCaller() {
    // A row ends with the person's three-letter code.
    const auto codeOf = [](const std::string& row) { return platform::right(row, 3); };
    const auto show = [this](const std::string& code) {
        Tkoodi5.setText(code);
        if (core::holdFoundItem(till_, core::findItemByCode(till_, personKeyOf(code))) > 0) {
            products::showFoundItem(till_);
        }
    };
    search::RegisterListCaller caller = frame_.codeListCaller("Henkilöhaku"_utf8);
    caller.preview = [this, codeOf, show](const std::string& row) {
        search::notePickPending(till_);
        show(codeOf(row));
    };
    caller.pick = [this, codeOf, show](const std::string& row) {
        show(codeOf(row));
        search::makeNext(Tkoodi5, true);
        search::closeRegisterList(till_);
        Tkoodi5.setFocus();
    };
    return caller;
}

void PersonnelWindow::design() {
    // What the window kept goes with its controls when it is loaded again.
    scrambledPassword_.clear();
    codeState = core::CodeFieldState::Unset;
    // The person is saved only by Enter's road, never by a walk to the stop below the rights.
    search::RegisterFrame::designWindow(*this);
    placeControls();
    hloFra.setCaption("Henkilörekisteri"_w);
    Tkoodi5.setMaxLength(3);
    Tkoodi5.setBackColor(ui::kBlack);
    TNIMI5.setMaxLength(25);
    sala.setMaxLength(10);
    sala.setPasswordChar('#');
    mjalista.setVisible(false);
    for (int right = 0; right < kAccessRightCount; ++right) {
        heopt[right].setCaption(platform::w(kRightCaptions[static_cast<std::size_t>(right)]));
    }
    // The payment-card right opens nothing.
    heopt[static_cast<int>(AccessRight::PaymentCards)].setVisible(false);
    frame_.designArrow();
    piFrame.setCaption("Kuitti");
    search::RegisterFrame::designReceiptPicture(Picture2);
}

void PersonnelWindow::placeControls() {
    constexpr int kFrameHeight = 6330;
    frame_.placeFrames(kFrameHeight);
    ui::placeLabel(Label1, hloFra, "Nimikirjaimet", 120, 330);
    ui::place(Tkoodi5, hloFra, 1680, 300, 800, 315);
    ui::place(Nuoli[17], hloFra, 2500, 300, 255, 315);
    ui::placeLabel(Label2, hloFra, "Henkilön nimi"_w, 120, 750);
    ui::place(TNIMI5, hloFra, 1680, 720, 4320, 315);
    ui::placeLabel(Label3, hloFra, "Salasana", 120, 1170);
    ui::place(sala, hloFra, 1680, 1140, 1800, 315);
    ui::placeLabel(Label4, hloFra, "Oikeuttaa", 120, 1620);
    // The hidden right leaves no gap among the shown ones.
    int top = 1590;
    for (int right = 0; right < kAccessRightCount; ++right) {
        ui::place(heopt[right], hloFra, 1680, top, 3600, 300);
        if (right != static_cast<int>(AccessRight::PaymentCards)) top += 360;
    }
    // Below the frame's visible part: reached only by the focus, which then saves.
    ui::place(heopt[kAccessRightCount], hloFra, 1680, kFrameHeight + 600, 300, 255);

    // Clear of the frame's top edge, high enough for the whole slip of 22 lines.
    ui::place(Picture2, piFrame, 120, 360, 4890, 5940);
    ui::place(mjalista, piFrame, 120, 240, 1200, 600);
}

}  // namespace users
