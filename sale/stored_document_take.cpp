/*
 * Replays stored offers, orders or recipes into the sale by filling the sale window's fields and
 * entering each row as a line. takeStoredDocumentIntoSale() expects the file names in the dialog's
 * List1, puts the chosen ones in List2, and passes each document through takeDocument() to
 * enterStoredRow(). The rows share the window's fields and the free text dialog, so they must go
 * one after another. The dialog's mark says RowsComing while they do; offers and orders then go on
 * to payment and the question about deleting.
 */
#include <optional>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/customer_display.h"
#include "core/item_index.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/bonus_dialog.h"
#include "invoicing/invoice_question_dialog.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "sale/end_of_line_entry.h"
#include "sale/field_value.h"
#include "sale/free_text_dialog.h"
#include "sale/sale_documents.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "sale/stored_documents.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace sale {

using namespace platform::literals;
using platform::Currency;

namespace {

// The columns of a stored row (from 1), as the invoice text lines are written.
struct StoredRowColumn {
    std::size_t from;
    std::size_t width;
};
// Quantity, unit price and discount lie edge to edge, 51 to 58, 59 to 68 and 69 to 74, so widening
// one of them cuts into its neighbour.
constexpr StoredRowColumn kRowCode{1, 13};
constexpr StoredRowColumn kRowText{15, 36};
constexpr StoredRowColumn kRowQuantity{51, 8};
constexpr StoredRowColumn kRowUnitPrice{59, 10};
constexpr StoredRowColumn kRowDiscount{69, 6};
constexpr StoredRowColumn kRowLineTotal{86, 10};
constexpr StoredRowColumn kRowVat{97, 2};

// The header's list columns: the number of an offer from 34, of an order from 33; the text after
// it from 49 or 54, as long as the first "@" lies past column 54.
constexpr std::size_t kOfferNumberColumn = 34;
constexpr std::size_t kOrderNumberColumn = 33;
constexpr std::size_t kDocumentNumberWidth = 5;
constexpr StoredRowColumn kHeaderDate{7, 10};
constexpr std::size_t kOfferTextColumn = 49;
constexpr std::size_t kOrderTextColumn = 54;
constexpr std::size_t kListTextEnd = 54;
constexpr std::string_view kReferenceTag = "@AV";
constexpr std::size_t kReferenceTagLength = 6;  // "@AV = "

std::string column(const std::string& line, StoredRowColumn c) {
    return platform::mid(line, static_cast<long>(c.from), static_cast<long>(c.width));
}

bool isOffers(StoredDocumentMode mode) {
    return mode == StoredDocumentMode::Offers;
}
bool isRecipeMode(StoredDocumentMode mode) {
    return mode == StoredDocumentMode::Recipe || mode == StoredDocumentMode::KeptRecipe;
}

// A recipe's name must be a file of the data folder itself: a safe quick code and its ending.
bool isPlainRecipeName(const std::string& name) {
    // The last dot splits the name: "SETTI.0IX" gives "SETTI" and ".0IX", while "sub/X.0ID" has a
    // valid ending but fails on "sub/X".
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ending = platform::upperCase(name.substr(dot));
    return (ending == ".0IX" || ending == ".0ID") && isSafeQuickCode(name.substr(0, dot));
}

// The row of cdtil for a document: its number, date and validity or delivery time. A header whose
// first "@" comes too early (or that has none) lists no text rather than a text running on.
std::string documentListRow(const std::string& header, StoredDocumentMode mode) {
    const bool offer = isOffers(mode);
    const std::size_t at = header.find('@');
    // at counts from 0 and the columns from 1, hence at + 1. An "@" in column 64 gives 10
    // characters, and one in column 54 or before gives none. An order's text from column 54 thus
    // ends right before the "@", while an offer's, starting five columns earlier with the same
    // length, leaves out the last five characters before it.
    const long length =
        at == std::string::npos ? 0 : static_cast<long>(at + 1) - static_cast<long>(kListTextEnd);
    const std::string text =
        length <= 0 ? std::string()
                    : platform::mid(header, offer ? kOfferTextColumn : kOrderTextColumn, length);
    // The first of the three leading blanks is the mark column, which the dialog overwrites.
    return "   " +
           platform::mid(header, offer ? kOfferNumberColumn : kOrderNumberColumn,
                         kDocumentNumberWidth) +
           "  " + column(header, kHeaderDate) + "  " + platform::trimRight(text);
}

std::vector<std::string> documentLines(core::Till& till, const std::string& name) {
    // A read without a result counts as a document without lines.
    return core::readDataTextLines(till, name).value_or(std::vector<std::string>{});
}

// The marked documents in cdtil.List2; false when none was marked.
bool chooseDocuments(core::Till& till, StoredDocumentDialog& cdtil, StoredDocumentMode mode) {
    // A document without lines still gets its row, because tlist and List1 must match index by
    // index.
    for (int n = 0; n < cdtil.List1.listCount(); ++n) {
        const std::vector<std::string> lines = documentLines(till, cdtil.List1.list(n));
        cdtil.tlist.addItem(documentListRow(lines.empty() ? std::string() : lines.front(), mode));
    }
    if (cdtil.tlist.listCount() > 0) cdtil.tlist.setListIndex(0);
    if (cdtil.tlist.listCount() == 1) {
        cdtil.List2.addItem(cdtil.List1.list(0));
    } else if (cdtil.tlist.listCount() > 1) {
        cdtil.showModal();
    }
    return cdtil.List2.listCount() > 0;
}

// The recipe's discount from cdbon, as the share of the stored price kept: 100 without one.
Currency recipePriceShare(core::Till& till) {
    const Currency whole = Currency::fromUnits(100);
    if (till.registry.get("Riroruvar", "Bonus").empty()) return whole;
    customers::BonusDialog& bonus = till.app->form<customers::BonusDialog>();
    bonus.Label1.setCaption("Alennus");
    // An unanswered question counts as empty text. An answer of 10 leaves a share of 90.
    const Currency percent =
        amountValue(customers::askBonusPercent(bonus, saleWindow(till)).value_or(""));
    bonus.unload();
    return whole - percent;
}

// Puts the row into the fields a cashier would fill and lets enterSaleLine() make the line. A row
// without a code goes in whole as free text; a code with no product is skipped with a warning.
void enterStoredRow(core::Till& till, const std::string& line, StoredDocumentMode mode,
                    Currency priceShare) {
    SaleWindow& w = saleWindow(till);
    FreeTextDialog& freeText = till.app->form<FreeTextDialog>(till);
    const std::string code = platform::trimRight(column(line, kRowCode));
    w.Tkoodi0.setText(code);
    if (code.empty()) {
        freeText.kysytxt.setText(platform::trim(line));
        enterSaleLine(till);
        return;
    }
    if (core::holdFoundItem(till, core::findItemByCode(till, code)) < 1) {
        w.Tkoodi0.setText("");
        warnItemSkipped(till, code);
        return;
    }
    // Has to come before the fields are filled: the stored values go over the product's own, and a
    // recipe compares its price with the one shown here.
    products::showFoundItem(till);
    w.Tnimi.setText(column(line, kRowText));
    w.Mkpl.setText(platform::trimLeft(column(line, kRowQuantity)));
    Currency unitPrice = amountValue(column(line, kRowUnitPrice));
    Currency lineTotal = scaled(amountValue(column(line, kRowLineTotal)), priceShare.raw(),
                                Currency::fromUnits(100).raw());
    // A row stored without VAT takes the product's VAT of today.
    if (wholeValue(column(line, kRowVat)) == 0) {
        const int64_t vat = till.currentProduct.vatPercent;
        // Both amounts are raised, as either can become the price: at 24 % a stored 10.00 becomes
        // 12.40.
        unitPrice = grossOfVat(unitPrice, vat);
        lineTotal = grossOfVat(lineTotal, vat);
    }
    if (amountValue(w.ovhtxt.text()) == Currency{})
        w.ovhtxt.setText(core::formatTwoDecimals(unitPrice));
    // The line total already holds the row's discount, so the price per unit comes from it: 18.00
    // for 2 pieces makes 9.00 each, where the stored unit price is 10.00 with a discount of 10 %.
    const Currency quantity = amountValue(w.Mkpl.text());
    // A row of no quantity has no price per unit to derive: its stored unit price stands.
    const Currency perUnit = quantity == Currency{} ? unitPrice : quotient(lineTotal, quantity);
    if (mode == StoredDocumentMode::Recipe) {
        // The price is compared after formatting and replaces the one shown only when it is lower:
        // 10.80 leaves 10.00 in place.
        const Currency discounted =
            amountValue(platform::trimLeft(core::formatAmount(perUnit, 10)));
        if (discounted < amountValue(w.Mhinta.text())) {
            w.Mhinta.setText(core::formatUnitPrice(till, discounted));
        }
    } else {
        w.ale.setText(platform::trimLeft(column(line, kRowDiscount)));
        w.Mhinta.setText(core::formatUnitPrice(till, perUnit));
    }
    // A text row entered earlier may have left its text here.
    freeText.kysytxt.setText("");
    enterSaleLine(till);
}

// Enters the rows of one document; the reference of its header is appended to `reference`.
void takeDocument(core::Till& till, const std::string& name, StoredDocumentMode mode,
                  Currency priceShare, std::string& reference) {
    const std::vector<std::string> lines = documentLines(till, name);
    if (lines.empty()) return;
    const std::size_t tag = lines.front().find(kReferenceTag);
    if (tag != std::string::npos) {
        // For "@AV = R1" this appends " R1". The std::min keeps substr() from throwing when the
        // header ends within the tag.
        reference += " " + platform::trimRight(lines.front().substr(
                               std::min(lines.front().size(), tag + kReferenceTagLength)));
    }
    for (std::size_t n = 1; n < lines.size() && !saleLinesFull(till); ++n) {
        enterStoredRow(till, lines[n], mode, priceShare);
    }
}

// Yes deletes every document taken, all of them or, when a delete fails, none.
void offerToDeleteDocuments(core::Till& till, const StoredDocumentDialog& cdtil,
                            StoredDocumentMode mode) {
    const bool offers = isOffers(mode);
    const int answer =
        till.boxes.show(offers ? " Saako nämä tarjousrivit poistaa tarjouskannasta ? "_w
                               : " Saako nämä tilausrivit poistaa tilauskannasta ? "_w,
                        ui::kYesNo + ui::kDefaultButton2, " Kysymys");
    if (answer != ui::kAnswerYes) return;
    try {
        // Nothing is final until commit(), so an error on the second document keeps the first as
        // well.
        core::WriteModeScope bracket(till);
        for (int n = 0; n < cdtil.List2.listCount(); ++n) {
            core::deleteWithBracket(till, till.dataFolder + cdtil.List2.list(n));
        }
        bracket.commit();
    } catch (const platform::FileError& error) {
        till.boxes.show(
            (offers ? "Tarjouksia ei poistettu: "_w : "Tilauksia ei poistettu: "_w) + error.what(),
            ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
}

}  // namespace

void takeStoredDocumentIntoSale(core::Till& till, StoredDocumentMode mode) {
    StoredDocumentDialog& cdtil = till.app->form<StoredDocumentDialog>();
    cdtil.tlist.clear();
    cdtil.List2.clear();
    Currency priceShare = Currency::fromUnits(100);
    std::string reference;
    if (isRecipeMode(mode)) {
        if (cdtil.List1.listCount() < 1 || !isPlainRecipeName(cdtil.List1.list(0))) return;
        cdtil.List2.addItem(cdtil.List1.list(0));
        // Set before the discount question and the first product search, so both run with the rows
        // announced.
        cdtil.setMark({StoredDocumentMark::Kind::RowsComing, {}});
        if (mode == StoredDocumentMode::Recipe) priceShare = recipePriceShare(till);
    } else {
        if (!chooseDocuments(till, cdtil, mode)) {
            cdtil.forgetMark();
            return;
        }
        invoicing::clearCustomerReference(till);
        cdtil.setMark({StoredDocumentMark::Kind::RowsComing, {}});
    }
    for (int n = 0; n < cdtil.List2.listCount(); ++n) {
        takeDocument(till, cdtil.List2.list(n), mode, priceShare, reference);
    }
    if (mode == StoredDocumentMode::Recipe) {
        // Deleted after its rows have been gone through; a KeptRecipe keeps its file.
        core::deleteFileQuietly(till, platform::resolvePath(till.dataFolder + cdtil.List2.list(0)));
    }
    if (isRecipeMode(mode)) return;

    invoicing::invoiceQuestionDialog(till)
        .kysytxt[invoicing::InvoiceQuestionDialog::kReference]
        .setText(reference);
    SaleWindow& w = saleWindow(till);
    askPayment(till, w);
    // The mark's text loses the blank in front of the first reference; the invoice question keeps
    // it.
    cdtil.setMark({StoredDocumentMark::Kind::Taken, platform::trimLeft(reference)});
    offerToDeleteDocuments(till, cdtil, mode);
    // Comes last, after the message boxes, so that the cashier ends up in the payment field.
    w.Annettu[0].setFocus();
}

}  // namespace sale
