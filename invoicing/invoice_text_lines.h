#pragma once
// The lines of the invoice text: 98 characters each (the invoice build, the collective invoice and
// the stored documents read them by column), and the 122-column item lines of the mail file that
// the transfer program sends to a customer with an e-mail address. Each function gives one line
// without its CR LF.

#include <cstdint>
#include <string>

#include "platform/currency.h"
#include "sale/sale_line_record.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

inline constexpr std::size_t kInvoiceLineWidth = 98;
inline constexpr std::size_t kMailItemWidth = 122;

// How the amounts of the item lines are written: "AlvLasku" of section "Asiakas" as a number
// (0 net; 99 with VAT only for the codes 96 and above) and whether a free line takes the
// zero-price layout ("Ale100%" is "Ei").
struct ItemLineStyle {
    bool withVat = false;
    bool zeroPriceLayout = false;
};
ItemLineStyle itemLineStyle(const core::Till& till, int16_t paymentCode);

// The first line of a file: the customer's key record in six digits, the date and the tag text.
std::string headerLine(int32_t keyRecordNumber, double date, const std::string& tagText);

// The tag text of an offer or an order: the two captions of the payment frame as the tender step
// set them, the seller, the customer's key record and the customer's reference.
std::string documentTagText(const std::string& numberCaption, const std::string& detailCaption,
                            const std::string& sellerCode, int32_t keyRecordNumber,
                            const std::string& reference);
// The tag text of a product recipe: the quick code behind " Pikakoodi = " and the seller.
std::string recipeTagText(const std::string& quickCodeCaption, const std::string& sellerCode);

// "TOS <till>-<voucher> dd.mm.yyyy hh:mm:ss", with " / " and the reference when there is one: the
// head of each sale in a collective file.
std::string voucherLine(const std::string& tillId, int32_t voucherNumber, double time,
                        const std::string& reference);

// 14 blanks and the name: a product class heading, or the text of a line without a code.
std::string indentedTextLine(const std::string& text);

// A line with a code, in the normal, wide (a line total beyond 1,000,000) or zero-price layout.
std::string itemLine(const core::Till& till, const sale::SaleLineRecord& line, ItemLineStyle style);

// The first line of a mail file: "EUR " and the shop's name in 40 columns, the address, a TAB and
// the time.
std::string mailEntryLine(const std::string& shopName, const std::string& address, double time);

// What a mail item line tells of the product; a product gone from the register is described by
// its sale line, with no unit and "*" for its class and group.
struct MailProduct {
    std::string code;
    std::string name;
    std::string unit;
    std::string className;
    std::string groupName;
    int16_t vatPercent = 0;
};
std::string mailItemLine(const MailProduct& product, const sale::SaleLineRecord& line);

}  // namespace invoicing
