// The end of the supplier header: the supplier stored, the product code next, and a header with
// texts handed to the goods-in companion when the installation has one.

#include <string>

#include "core/companion_start.h"
#include "core/entry_fields.h"
#include "core/till.h"
#include "core/told_change.h"
#include "customers/key_info_record.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/supplier_header.h"
#include "goodsin/supplier_header_rules.h"
#include "goodsin/supplier_state_dialog.h"
#include "platform/process_launcher.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/colors.h"

namespace goodsin {

namespace {

using namespace platform::literals;

constexpr const char* kGoodsInCompanion = "DAL33.EXE";

}  // namespace

void SupplierHeader::endHeader(bool shortForm) {
    // What is stored is what the blocks show once left: no empty lines at the end.
    for (ui::TextBox& block : w_.torek) {
        const std::string kept = withoutTrailingLineBreaks(block.text());
        if (kept != block.text()) block.setText(kept);
    }
    ui::TextBox& notes = w_.torek[kSupplierNotesBox];
    const bool stored = core::changeInToldBracket(
        till_,
        {"Toimittajaa ei tallennettu"_w, "Toimittajan tiedot ovat yhä auki."_w,
         "Toimittaja on tallennettu"},
        [this] {
            customers::maintainKeyInfoRecord(till_, customers::KeyInfoOperation::saveFromForm);
        },
        [&notes] {
            notes.setFocus();
            notes.setSelStart(0);
        });
    if (!stored) return;
    // The code greyed while the address part was open is the receipt's supplier again.
    core::colourForFocus(w_.akoodi2, false);
    w_.Tkoodi2.setEnabled(true);
    w_.Tkoodi2.setFocus();
    collapseFrame();
    w_.app().doEvents();

    if (!shortForm && w_.torek[0].text().empty() && w_.torek[1].text().empty()) return;
    if (core::findCompanion(till_, "dal33.exe").empty()) return;
    const std::string code = platform::trim(w_.akoodi2.text());
    if (!shortForm) showSupplierStateDialog(till_, code);
    core::startCompanion(till_, kGoodsInCompanion, goodsInCompanionArgument(till_, code),
                         platform::WindowStyle::MinimisedNoFocus);
}

}  // namespace goodsin
