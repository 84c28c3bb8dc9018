// The card printout of the payment cards window, drawn in korpic from korlista, and the two
// slips printed on the receipt printer: the change slip (list 24) and the terms copy report
// (list 23). Printing either stamps the settings change, so that the other tills reload the
// card lists.

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "cards/bank_name.h"
#include "cards/card_window.h"
#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/field_value.h"
#include "core/print_service.h"
#include "core/till.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"

namespace cards {

using namespace platform::literals;

namespace {

// Rows of korlista that kornayta shows when it is given no offset.
constexpr int kPrintoutRows = 22;
constexpr int kTypes = 3;
// Every terms line is brought to this width, so the fixed columns cut from it further down, the
// last ending at 68, are there even when the table's line is short.
constexpr std::size_t kTermsLineWidth = 79;
const std::string kSlipBlank(38, ' ');
const std::string kSlipStars = " ************************************ ";
const std::string kSlipRule = " ------------------------------------ ";

// The card terms line of the prefix and usage, or blanks when the usage has none.
std::string termsLineOf(core::Till& till, const std::string& prefix, int type) {
    // The key is the ten-character prefix and the usage digit, 11 characters in all: card "9248"
    // with usage 3 is looked up as "9248", six blanks and "3". The caller must therefore pass the
    // prefix already padded.
    const std::optional<std::string> terms =
        till.cardTables.terms.findLine(prefix + static_cast<char>('0' + type), 11);
    if (!terms) return std::string(kTermsLineWidth, ' ');
    return core::padRight(*terms, kTermsLineWidth);
}

std::string withoutBlanks(const std::string& text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char c) { return c != ' '; });
    return kept;
}

// A whole amount of the terms, right-aligned.
std::string wholeAmountText(std::string_view field, int width) {
    // Going through a number drops leading zeros, so "00000050" in a width of 7 prints as five
    // blanks and "50".
    return core::alignRight(std::to_string(core::wholeValue(field)), width);
}

}  // namespace

// Starts the printout afresh: the list is cleared here, so this must run before any other step
// adds its lines.
void CardWindow::korots() {
    korlista.clear();
    korlista.addItem(core::centreReceiptLine(till_.shopHeader1));
    const bool second = !till_.shopHeader2.empty();
    if (second) korlista.addItem(core::centreReceiptLine(till_.shopHeader2));
    // The third shop line only when the second is not there: the printout keeps two.
    if (!second && !till_.shopHeader3.empty()) {
        korlista.addItem(core::centreReceiptLine(till_.shopHeader3));
    }
    korlista.addItem(kSlipBlank);
}

// Builds the whole printout in korlista and shows it in korpic; nothing goes to the printer. The
// usage lines are an argument of the table call, so they are added before the table, and the terms
// found for them are handed on without a second lookup.
void CardWindow::korkuitti() {
    korots();
    addCardSlipHead();
    addTermsSlipTable(addUsageSlipLines());
    kornayta(0, 0);
}

void CardWindow::addCardSlipHead() {
    const bool domestic = pkopt[0].value() != ui::kUnchecked;
    korlista.addItem(kSlipStars);
    // The number is filled with dots to 19 characters, so "9248" shows as "9248" and 15 dots. The
    // mark after it is K for a domestic card and U for any other.
    korlista.addItem(
        " KORTTINUMERO  : " +
        core::padRight(platform::trimRight(Tkoodi9.text()) + std::string(19, '.'), 19) +
        (domestic ? "K " : "U "));
    korlista.addItem(" " + core::padRight(TNIMI9.text(), 37));
    korlista.addItem(kSlipStars);
    korlista.addItem(kSlipBlank);
}

// Adds a block for each ticked usage and returns the terms lines by usage digit 1 to 3. Element 0
// and the elements of unticked usages stay empty, so a caller must test the tick before cutting
// columns from one.
std::array<std::string, kTypes + 1> CardWindow::addUsageSlipLines() {
    static const std::array<const char*, kTypes> kTypeLabels = {
        " Pankkikortti  :", " Pankkiluotto  :", " Luottokortti  :"};
    const std::string card = cardLine();
    const std::string prefix = core::padRight(Tkoodi9.text(), 10);
    std::array<std::string, kTypes + 1> terms;
    bool anyType = false;
    for (int type = 1; type <= kTypes; ++type) {
        anyType = anyType || pkopt[type].value() != ui::kUnchecked;
    }
    // This rule opens the first block and each block closes with its own, so a card without a
    // ticked usage gets no rule at all.
    if (anyType) korlista.addItem(kSlipRule);
    for (int type = 1; type <= kTypes; ++type) {
        if (pkopt[type].value() == ui::kUnchecked) continue;
        const std::string line = termsLineOf(till_, prefix, type);
        terms[static_cast<std::size_t>(type)] = line;
        // The two-character bank codes stand three apart in the card line: offsets 55, 58 and 61
        // for usages 1, 2 and 3.
        const std::string code = card.substr(static_cast<std::size_t>(52 + 3 * type), 2);
        korlista.addItem(std::string(kTypeLabels[static_cast<std::size_t>(type - 1)]) + " " + code +
                         " " + core::padRight(lookUpBankName(till_, code), 17) + " ");
        // A usage without terms has a line of blanks here, so its phone line is left out while its
        // bank line still prints.
        const std::string phone = line.substr(45, 12);
        if (!platform::trim(phone).empty()) {
            korlista.addItem(" Varmennukset  : puh " + core::padRight(withoutBlanks(phone), 21));
        }
        const std::string merchant = line.substr(57, 11);
        if (core::wholeValue(merchant) > 0) {
            korlista.addItem(" Jäsen numero  : "_w + core::padRight(withoutBlanks(merchant), 21));
        }
        korlista.addItem(kSlipRule);
    }
    return terms;
}

// A usage ticked and allowed shows its four limits; any other "EI".
void CardWindow::addTermsSlipTable(const std::array<std::string, kTypes + 1>& terms) {
    korlista.addItem(kSlipBlank);
    korlista.addItem(" KÄYTTÖEHDOT   :     PK     PL     LK "_w);
    korlista.addItem(kSlipRule);
    static const std::array<const char*, 4> kRowLabels = {" Alin osto ", " Hlötiedot "_utf8,
                                                          " Varmennus ", " Ylin osto "};
    for (std::size_t row = 0; row < kRowLabels.size(); ++row) {
        // Each usage owns seven characters after the colon, from offsets 5, 12 and 19. "EI" is the
        // default in all three, and a limit replaces exactly its own seven, so the columns stay
        // aligned.
        std::string cell = core::padRight("    :     EI     EI     EI", 30);
        for (int type = 1; type <= kTypes; ++type) {
            // pkopt[1] to pkopt[3] tick the usage and pkopt[4] to pkopt[6] allow it. The tick test
            // also keeps the code below from cutting an empty terms line, which would throw.
            if (pkopt[type].value() == ui::kUnchecked ||
                pkopt[type + kTypes].value() == ui::kUnchecked)
                continue;
            const std::string& line = terms[static_cast<std::size_t>(type)];
            // The four limits are eight characters each, at offsets 11, 19, 27 and 35 in the order
            // of the row labels. Usage 2 in the third row thus takes offset 27 and writes over
            // "EI" at offset 12.
            cell.replace(static_cast<std::size_t>(7 * type - 2), 7,
                         wholeAmountText(std::string_view(line).substr(11 + 8 * row, 8), 7));
        }
        korlista.addItem(platform::w(kRowLabels[row]) + cell);
    }
    korlista.addItem(kSlipRule);
}

// Draws the end of korlista. With 30 lines and offset 0 it starts at index 8 and shows the last
// 22; offset -1 starts one line earlier. A list shorter than that is drawn from its first line.
// With `keep` of 1 or more the picture is not cleared, and drawing restarts at its top left
// corner.
void CardWindow::kornayta(int offset, int keep) {
    if (keep < 1) {
        korpic.cls();
    } else {
        korpic.setCurrentX(0);
        korpic.setCurrentY(0);
    }
    for (int line = std::max(0, korlista.listCount() + offset - kPrintoutRows);
         line < korlista.listCount(); ++line) {
        korpic.print(korlista.list(line));
    }
}

std::string CardWindow::changeLine() const {
    // The clock is read once, so the date and the time belong to the same moment even at midnight.
    const double now = till_.clock.now();
    return " TIEDOT ON MUUTETTU " + core::formatDateShort(now) + " " + core::formatTime(now);
}

// Adds the change lines to what korlista already holds and prints all of it, so the printout must
// have been built first. A second call without rebuilding prints both sets of change lines.
void CardWindow::printCardChangeSlip() {
    korlista.addItem(kSlipBlank);
    korlista.addItem(changeLine());
    korlista.addItem(core::centreReceiptLine(till_.signIn.sellerName.view()));
    korlista.addItem(kSlipBlank);
    kornayta(-1, 0);
    core::printService(till_).dispatchPrintList(till_, core::DocumentKind::cardTerms, &korlista);
}

// Clears korlistb and writes the head of a report; endCopyReport adds the tail and prints it, so
// lines added to korlistb in between become its body. The card printout in korlista is left alone.
// `terms` needs at least 50 characters, and 61 when it has a merchant number, because substr
// throws when it starts past the end.
void CardWindow::beginCopyReport(const std::string& terms, const std::string& title,
                                 const std::string& label) {
    // `terms` is a connection terms line: the amounts from its fifth column, then the code, the
    // phone, the merchant number and the industry code.
    const auto field = [&terms](std::size_t column, std::size_t width) {
        return terms.substr(column - 1, width);
    };
    const auto amount = [&field](std::size_t column) {
        // The sale window's currency label.
        return wholeAmountText(field(column, 8), 8) + " euro";
    };
    korlistb.clear();
    korlistb.addItem(" ****** KÄYTTÖEHTOJEN KOPIOINTI ***** "_w);
    korlistb.addItem(kSlipBlank);
    korlistb.addItem(core::centreReceiptLine(till_.shopHeader1));
    for (const std::string* header : {&till_.shopHeader2, &till_.shopHeader3}) {
        if (!header->empty()) korlistb.addItem(core::centreReceiptLine(*header));
    }
    korlistb.addItem(kSlipBlank);
    korlistb.addItem(kSlipBlank);
    korlistb.addItem(" KÄYTTÖEHDOT "_w + title);
    korlistb.addItem(kSlipRule);
    korlistb.addItem(" Alin ostoraja :" + amount(5));
    // The highest purchase is printed second although its column comes last of the four limits.
    korlistb.addItem(" Ylin ostoraja :" + amount(29));
    korlistb.addItem(" Hlötiedotraja :"_w + amount(13));
    korlistb.addItem(" Varmennusraja :" + amount(21));
    korlistb.addItem(" Varmennettava : puh.nro " + platform::trimRight(field(39, 12)));
    // The industry code depends on the merchant number too: without a number above zero both lines
    // are left out.
    if (core::wholeValue(field(51, 11)) > 0) {
        korlistb.addItem(" Jäsenliikenro : "_w + platform::trimRight(field(51, 11)));
        korlistb.addItem(" Toimialakoodi : " + platform::trimRight(field(62, 11)));
    }
    korlistb.addItem(kSlipRule);
    korlistb.addItem(kSlipBlank);
    korlistb.addItem(kSlipBlank);
    korlistb.addItem(" KÄYTTÖEHDOT KOPIOITU "_w + label);
    korlistb.addItem(kSlipRule);
}

void CardWindow::endCopyReport() {
    korlistb.addItem(kSlipRule);
    korlistb.addItem(kSlipBlank);
    korlistb.addItem(changeLine());
    korlistb.addItem(core::centreReceiptLine(till_.signIn.sellerName.view()));
    korlistb.addItem(kSlipBlank);
    core::printService(till_).dispatchPrintList(till_, core::DocumentKind::cardRanges, &korlistb);
}

}  // namespace cards
