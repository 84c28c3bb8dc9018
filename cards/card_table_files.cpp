#include "cards/card_table_files.h"

#include "core/card_tables.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace cards {

using namespace platform::literals;

std::string cardTableFileName(CardTable table) {
    switch (table) {
        case CardTable::ranges:
            return "DALMO.009";
        case CardTable::terms:
            return "DALMO.011";
        case CardTable::bankCodes:
            return "DALMO.008";
        case CardTable::connectionTerms:
            return "DALMO.010";
    }
    return {};
}

core::CardTableLines& cardTableLines(core::Till& till, CardTable table) {
    core::CardTables& tables = till.cardTables;
    switch (table) {
        case CardTable::ranges:
            return tables.ranges;
        case CardTable::terms:
            return tables.terms;
        case CardTable::bankCodes:
            return tables.bankCodes;
        case CardTable::connectionTerms:
            break;
    }
    return tables.connectionTerms;
}

std::string cardTableText(core::Till& till, CardTable table,
                          const std::function<bool(std::string_view item)>& leaveOut) {
    std::string text;
    for (const std::string& item : cardTableLines(till, table).lines()) {
        // A bank code beginning with a blank stays listed until the next load but is not kept.
        if (table == CardTable::bankCodes &&
            (item.empty() || static_cast<unsigned char>(item[0]) <= ' '))
            continue;
        if (leaveOut && leaveOut(item)) continue;
        text += item;
        text += "\r\n";
    }
    return text;
}

bool saveCardTable(core::Till& till, CardTable table,
                   const std::function<bool(std::string_view item)>& leaveOut) {
    const std::string name = cardTableFileName(table);
    const std::string path = till.dataFolder + name;
    const std::string text = cardTableText(till, table, leaveOut);
    try {
        core::WriteModeScope bracket(till);
        if (text.empty()) {
            // An empty table is kept as an empty file: a missing range table refuses every card
            // with another message than an empty one.
            core::replaceAtCommitWithBracket(till, path, [](platform::File&) {});
        } else {
            core::replaceWithBracket(till, path, text);
        }
        bracket.commit();
        return true;
    } catch (const platform::FileError& error) {
        // An outermost bracket has taken the temporary back already; inside an outer one (the
        // data upgrade) it would stay until that bracket ends.
        const std::string temporary = platform::resolvePath(path) + "~";
        std::string leftOver;
        if (platform::fileExists(temporary) && !platform::deleteFile(temporary)) {
            leftOver = "\r\nTilapäinen tiedosto "_w + temporary + " jäi poistamatta."_w;
        }
        till.boxes.show("Korttitaulukkoa " + name +
                            " ei voitu tallentaa, vanha taulukko on ennallaan.\r\n" + error.what() +
                            leftOver,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        return false;
    }
}

}  // namespace cards
