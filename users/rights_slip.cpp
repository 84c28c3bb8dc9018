// The rights slip of the personnel register: composed in mjalista from the form as it stands,
// previewed and printed whole.

#include <string>

#include "core/amount_format.h"
#include "core/till.h"
#include "platform/text.h"
#include "users/person_record.h"
#include "users/personnel_window.h"

namespace users {

using namespace platform::literals;

void PersonnelWindow::mjatos() {
    const std::string blankLine(38, ' ');
    const std::string rule = " ------------------------------------ ";
    mjalista.clear();
    mjalista.addItem("*********** KÄYTTÖOIKEUDET ***********"_w);
    mjalista.addItem(blankLine);
    mjalista.addItem(core::centreReceiptLine(till_.shopHeader1));
    for (const std::string* header : {&till_.shopHeader2, &till_.shopHeader3}) {
        if (!header->empty()) mjalista.addItem(core::centreReceiptLine(*header));
    }
    mjalista.addItem(blankLine);
    mjalista.addItem(rule);
    mjalista.addItem(" " + platform::left(Tkoodi5.text(), 3) + " " + TNIMI5.text());
    mjalista.addItem(rule);
    mjalista.addItem(blankLine);
    // The slip never shows the password, only its length.
    mjalista.addItem(" Salasana ....... : " + std::string(sala.text().size(), '#'));
    mjalista.addItem(blankLine);
    for (int right = 0; right < kAccessRightCount; ++right) {
        const ui::CheckBox& box = heopt[right];
        if (!box.visible()) continue;
        mjalista.addItem(" " + box.caption() + " .... : " +
                         (box.value() != ui::kUnchecked ? "KYLLÄ"_w : std::string("EI")));
    }
    mjalista.addItem(rule);
    mjalista.addItem(blankLine);
    mjalista.addItem("        KÄYTTÖOIKEUDEN KIRJASI        "_w);
    mjalista.addItem(core::centreReceiptLine(platform::trimRight(till_.signIn.sellerCode) + " " +
                                             std::string(till_.signIn.sellerName.view())));
    mjalista.addItem(blankLine);

    // The heading is the printed slip's: the preview starts below it.
    Picture2.cls();
    for (int line = 1; line < mjalista.listCount(); ++line) Picture2.print(mjalista.list(line));
}

}  // namespace users
