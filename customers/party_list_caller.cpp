/*
 * Ties a party frame to a register list through three callbacks: browsing loads the row's party
 * into the frame, a pick passes the row on with the marks and `chosen`, and a cancel hands back
 * the text that was typed.
 */
#include "customers/party_list_caller.h"

#include <string>
#include <utility>

#include "customers/key_info_record.h"
#include "ui/text_box.h"

namespace customers {

search::RegisterListCaller partyListCaller(core::Till& till, const search::CallingField& calling,
                                           ui::TextBox& party, ui::TextBox& code,
                                           const search::CallingField& codeMarks,
                                           std::function<void()> chosen) {
    search::RegisterListCaller caller;
    // The callbacks hold till, party and code by reference, so these must outlive the returned
    // caller.
    caller.field = calling;
    caller.preview = [&till, &party](const std::string& row) {
        party.setText(search::rowNamePart(row));
        maintainKeyInfoRecord(till, KeyInfoOperation::loadIntoForm);
    };
    caller.pick = [&till, &party, &code, codeMarks,
                   chosen = std::move(chosen)](const std::string& row) {
        search::pickParty(till, row, party, code, codeMarks, chosen);
    };
    caller.cancel = [&till, &party](const std::string& typed) {
        search::giveFieldBack(till, party, typed);
    };
    return caller;
}

}  // namespace customers
