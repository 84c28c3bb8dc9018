/*
 * Builds account names purely from the text passed in, without touching the till. Names may arrive
 * blank-padded, so results made of them are trimmed.
 */
#include "dayclose/special_customer_accounts.h"

#include "platform/text.h"

namespace dayclose {

using namespace platform::literals;

std::string specialCustomerSalesAccount(std::string_view groupName, std::string_view code,
                                        std::string_view className) {
    std::string prefix = std::string(groupName.substr(0, groupName.find(' '))) + "-";
    // The "-" counts towards the length: "VAS-" stays, while "VANKI-" has six characters and is
    // replaced.
    if (prefix.size() >= 6) prefix = "3008-0-";
    return platform::trim(prefix + std::string(code) + "-" + platform::trim(className));
}

std::string specialCustomerReceivableAccount(std::string_view groupName) {
    // A name shorter than six characters is treated as having a blank there, which gives the
    // default account.
    switch (groupName.size() >= 6 ? groupName[5] : ' ') {
        case 'H':
            return "17003";
        case '1':
            return "71995";
        case '2':
            return "740093";
        default:
            return "17001";
    }
}

std::string invoiceSettlementAccount(std::string_view groupName, std::string_view customerName) {
    std::string account = platform::left(groupName, 4);
    if (groupName.find("SISÄ"_w) != std::string_view::npos) {
        account = platform::left(account + "422-" + std::string(customerName), 25);
    }
    return platform::trim(account);
}

}  // namespace dayclose
