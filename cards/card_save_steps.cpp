// The save steps of the payment cards window (liittyma), called by the window itself and by its
// two dialogs. Each step changes the till's card tables and rewrites the changed ones through the
// card table writer; a table that cannot be written is read back from its file, so the window
// shows what is stored, and nothing is printed for it.

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cards/bank_name.h"
#include "cards/card_range.h"
#include "cards/card_table_files.h"
#include "cards/card_terms_dialog.h"
#include "cards/card_window.h"
#include "cards/connection_code_dialog.h"
#include "core/amount_format.h"
#include "core/card_tables.h"
#include "core/entry_fields.h"
#include "core/system_records.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"

namespace cards {

namespace {

constexpr int kTypeBoxes = 3;
constexpr int16_t kRangeKey = 9;
constexpr int16_t kTermsKey = 11;
constexpr int16_t kConnectionKey = 4;
constexpr int16_t kBankCodeKey = 2;

// The line replaces the table's line of the same key, or is added in its place.
void putInCardTable(core::Till& till, CardTable table, int16_t keyLength, const std::string& line) {
    core::CardTableLines& lines = cardTableLines(till, table);
    if (const std::optional<std::size_t> at = lines.find(line, keyLength)) {
        lines.replace(*at, line);
    } else {
        lines.add(line);
    }
}

int typeOfColumn(int column) {
    return (column - 53) / 3;
}

}  // namespace

void CardWindow::liittyma(int step) {
    switch (step) {
        case 1:
            saveConnectionCode();
            return;
        case 2:
            saveCardLine();
            return;
        case 3:
            pkopt[typeOfColumn(editedColumn())].setValue(ui::kUnchecked);
            return;
        case 4:
            pkopt[typeOfColumn(editedColumn()) + kTypeBoxes].setValue(ui::kUnchecked);
            Tkoodi9.setEnabled(false);
            till_.app->form<CardTermsDialog>().hide();
            return;
        case 5:
            till_.app->form<CardTermsDialog>().showCopyQuestion();
            return;
        case 6:
            saveTerms();
            return;
        case 7:
            dropUnallowedTerms();
            return;
        case 8: {
            std::string line = cardLine();
            line.replace(static_cast<std::size_t>(editedColumn() - 1), 2, "  ");
            setCardLine(line);
            return;
        }
        default:
            return;
    }
}

int CardWindow::editedColumn() const {
    const int column = till_.app->form<ConnectionCodeDialog>().editedColumn();
    // The column of type 1 when the dialog has not been opened for a type yet.
    return column == 56 || column == 59 || column == 62 ? column : 56;
}

void CardWindow::saveConnectionCode() {
    ConnectionCodeDialog& dialog = till_.app->form<ConnectionCodeDialog>();
    const int column = editedColumn();
    const std::string code = core::padRight(dialog.kysytxt[0].text(), 2);
    // A type cannot stay ticked without its code.
    if (platform::trim(code).empty()) pkopt[typeOfColumn(column)].setValue(ui::kUnchecked);
    putInCardTable(till_, CardTable::bankCodes, kBankCodeKey,
                   code + ": " + dialog.kysytxt[1].text());
    std::string line = cardLine();
    line.replace(static_cast<std::size_t>(column - 1), 2, code);
    setCardLine(line);
    saveOrReload(CardTable::bankCodes);
}

void CardWindow::saveCardLine() {
    const std::string shown = cardLine();
    CardRange range = readCardRange(shown);
    // The fields show the first 9 of the prefix's 10 columns and 32 of the name's 35; the rest
    // stays as loaded.
    range.prefix.replace(0, 9, core::padRight(Tkoodi9.text(), 9));
    range.name.replace(0, 32, core::padRight(TNIMI9.text(), 32));
    range.domestic = pkopt[0].value() != ui::kUnchecked;
    range.cashWithdrawal = pkopt[9].value() != ui::kUnchecked;
    range.usages.clear();
    for (int type = 1; type <= kTypeBoxes; ++type) {
        if (pkopt[type].value() != ui::kUnchecked) range.usages += static_cast<char>('0' + type);
    }
    const std::string line = writeCardRange(shown, range);
    setCardLine(line);
    const std::string loadedBefore = loadedCardLine();
    if (line == loadedBefore) return;
    core::CardTableLines& ranges = till_.cardTables.ranges;
    if (const std::optional<std::size_t> at = ranges.find(line, kRangeKey)) {
        if (ranges[*at] == line) return;
        ranges.replace(*at, line);
    } else {
        ranges.add(line);
    }
    setLoadedCardLine(line);
    if (!saveOrReload(CardTable::ranges)) {
        // Not stored: the next pass of the last box tries again.
        setLoadedCardLine(loadedBefore);
        return;
    }
    printCardChangeSlip();
}

void CardWindow::saveTerms() {
    saveCardLine();
    const CardTermsDialog& dialog = till_.app->form<CardTermsDialog>();
    const std::string code = core::padRight(dialog.termsCode, 2);
    const int type = typeOfColumn(editedColumn());
    const char usage = static_cast<char>('0' + type);
    const auto typed = [&dialog](int field, int16_t width) {
        return core::padRight(dialog.kysytxt[field].text(), width);
    };
    const std::string terms = code + ":" + usage + typed(2, 8) + typed(3, 8) + typed(4, 8) +
                              typed(5, 8) + code + typed(6, 12) + typed(7, 11) + typed(8, 11);
    const std::string cardTerms = terms.substr(3);
    const std::string prefix = core::padRight(Tkoodi9.text(), 10);

    std::string title = code + ":" + platform::left(lookUpBankName(till_, code), 20);
    const std::string label = type == 1   ? "PANKKIKORTEILLE"
                              : type == 2 ? "PANKKILUOTOILLE"
                                          : "LUOTTOKORTEILLE";
    if (type == 1 && platform::trim(code).empty()) title = "SUOMALAISET PANKKIKORTIT";

    if (dialog.kysChk.value() == ui::kUnchecked) {
        putInCardTable(till_, CardTable::terms, kTermsKey, prefix + cardTerms);
        if (saveOrReload(CardTable::terms)) {
            korkuitti();
            printCardChangeSlip();
        } else {
            korkuitti();
        }
    } else {
        beginCopyReport(terms, title, label);
        // The connection's terms and the cards given them are kept together or not at all.
        core::WriteModeScope bracket(till_);
        putInCardTable(till_, CardTable::connectionTerms, kConnectionKey, terms);
        bool stored = saveCardTable(till_, CardTable::connectionTerms);
        if (stored) {
            copyTermsToCards(code, usage, cardTerms);
            stored = saveCardTable(till_, CardTable::terms);
        }
        if (stored) {
            bracket.commit();
            endCopyReport();
        } else {
            bracket.abandon();
            core::fillLookupLists(till_);
        }
    }
    Tkoodi9.setEnabled(false);
    till_.app->form<CardTermsDialog>().hide();
    core::colourForFocus(Tkoodi9, false);
}

void CardWindow::copyTermsToCards(const std::string& code, char usage,
                                  const std::string& cardTerms) {
    // One pass over each table: the terms are built again from the lines that stay and the lines
    // given, both in order, so that a connection of many cards costs no more than a reload.
    core::CardTableLines& cardTermsTable = till_.cardTables.terms;
    std::vector<std::string> kept;
    kept.reserve(cardTermsTable.size());
    for (std::string item : cardTermsTable.lines()) {
        if (item.size() >= 45 && item[10] == usage && item.compare(43, 2, code) == 0) continue;
        kept.push_back(std::move(item));
    }
    std::vector<std::string> given;
    const std::size_t codeColumn = static_cast<std::size_t>(editedColumn() - 1);
    for (const std::string& range : till_.cardTables.ranges.lines()) {
        const std::string card = core::padRight(range, 70);
        if (card.substr(45, 6).find(usage) == std::string::npos) continue;
        std::string cardCode = card.substr(codeColumn, 2);
        if (usage == '1' && isDomesticBankCode(cardCode)) cardCode = "  ";
        if (cardCode != code) continue;
        korlistb.addItem(" " + card.substr(0, 36));
        given.push_back(card.substr(0, 10) + cardTerms);
    }
    std::sort(given.begin(), given.end());
    std::vector<std::string> merged;
    merged.reserve(kept.size() + given.size());
    std::merge(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()),
               std::make_move_iterator(given.begin()), std::make_move_iterator(given.end()),
               std::back_inserter(merged));
    cardTermsTable.clear();
    for (std::string& line : merged) cardTermsTable.add(std::move(line));
}

void CardWindow::dropUnallowedTerms() {
    const std::string prefix = core::padRight(Tkoodi9.text(), 10);
    core::CardTableLines& cardTerms = till_.cardTables.terms;
    bool removed = false;
    for (int type = 1; type <= kTypeBoxes; ++type) {
        if (pkopt[type + kTypeBoxes].value() != ui::kUnchecked) continue;
        if (const std::optional<std::size_t> at =
                cardTerms.find(prefix + static_cast<char>('0' + type), kTermsKey)) {
            cardTerms.remove(*at);
            removed = true;
        }
    }
    if (removed) saveOrReload(CardTable::terms);
}

bool CardWindow::saveOrReload(CardTable table) {
    if (saveCardTable(till_, table)) return true;
    if (table == CardTable::ranges) {
        lue009(till_);
    } else {
        core::fillLookupLists(till_);
    }
    return false;
}

}  // namespace cards
