#include "customers/party_import.h"

#include <algorithm>
#include <optional>

#include "core/batched_import.h"
#include "core/import_line.h"
#include "core/key_register.h"
#include "core/progress_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "customers/party_fields.h"
#include "customers/party_load.h"
#include "customers/party_save.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace customers {

using namespace platform::literals;

namespace {

// An empty or blank line, or one whose first character after its blanks is a TAB.
bool isPartyFileSeparator(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos || line[first] == '\t';
}

// The new name must be free for the rename at the bracket's commit, or the lines would be stored
// and the file taken again at the next login.
bool partyFileCanBeMoved(core::Till& till, const PartyImportFile& file) {
    if (platform::folderWritable(till.dataFolder) &&
        !platform::folderExists(till.dataFolder + file.doneName)) {
        return true;
    }
    till.boxes.show("Tiedostoa "_w + till.dataFolder + file.name + " ei voi siirtää nimelle "_w +
                        file.doneName + ". " + file.registerText + " ei päivitetty."_w,
                    ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    return false;
}

void emptyPartyFields(PartyFields& fields, bool untickPassive) {
    fields.partyCode().setText("");
    fields.addressBlock().setText("");
    fields.partyNotes().setText("");
    fields.partyDiscount().setText("");
    fields.partyGroup().setText("");
    if (untickPassive) fields.partyPassive().setValue(ui::kUnchecked);
}

// Told by the till that took the last line, over every bracket of the file: the lines refused,
// and a file of lines of which none was stored.
void tellPartyImportEnd(core::Till& till, const PartyImportFile& file,
                        const core::ImportProgress& done, bool hadLines) {
    if (!done.refused.empty()) {
        till.boxes.show(core::refusedImportLinesText(file.name, done.refused),
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
    if (hadLines && done.stored == 0) {
        till.boxes.show("Tiedostosta "_w + file.name + " ei tallennettu yhtään riviä. "_w +
                            file.registerText + " ei päivitetty."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
}

}  // namespace

StoredPartyFields storedPartyFields(core::Till& till, const PartyKind& kind,
                                    const std::string& code) {
    StoredPartyFields stored;
    if (core::findKeyIndexPosition(till, kind.keyLetter + code) <= 0) return stored;
    const int32_t party = till.keyProbe.recordNumber;
    const KeyInfoRecord info =
        core::readRecord<KeyInfoRecord>(till.files.at(core::kKeyInfoSlot), party)
            .value_or(KeyInfoRecord{});
    stored.address = info.infoText.trimmed();
    stored.notes = info.notesText.trimmed();
    // A group the register does not hold, or none, is the header key, as the save makes it.
    const std::string group = core::keyName(till, info.groupRecordNumber);
    stored.group = group.empty() ? "*" : group;
    stored.discount = supplierDiscountText(info.discountPercent);
    return stored;
}

std::string blankPairsToLineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t n = 0; n < text.size(); ++n) {
        if (text[n] == ' ' && n + 1 < text.size() && text[n + 1] == ' ') {
            out += "\r\n";
            ++n;
        } else {
            out += text[n];
        }
    }
    return out;
}

std::string joinedImportLines(const core::ImportLine& fields, int first) {
    std::string text = fields[static_cast<std::size_t>(first)];
    for (int n = first + 1; n <= first + 3; ++n) {
        const std::string& more = fields[static_cast<std::size_t>(n)];
        if (!more.empty()) text += "  " + more;
    }
    return blankPairsToLineBreaks(std::move(text));
}

std::string importDiscountText(std::string field) {
    const std::size_t comma = field.find(',');
    if (comma != std::string::npos) field[comma] = '.';
    return field;
}

bool importDiscountFits(const std::string& field) {
    if (field.empty()) return true;
    const std::optional<platform::Currency> percent =
        platform::Currency::parse(importDiscountText(field));
    // Three whole digits, as the field is typed: no party's percent goes beyond.
    return percent && *percent >= platform::Currency{} &&
           *percent <= platform::Currency::fromRaw(9'999'900);
}

std::size_t partyImportHeaderEnd(const std::vector<std::string>& lines) {
    std::size_t separator = 0;
    std::size_t headerEnd = 0;
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        if (isPartyFileSeparator(lines[n - 1])) {
            separator = n;
        } else {
            headerEnd = separator;
        }
    }
    return headerEnd;
}

bool importPartyFile(core::Till& till, const PartyImportFile& file, const PartyLineApply& apply,
                     int linesPerBracket) {
    const std::string path = platform::resolvePath(till.dataFolder + file.name);
    if (!core::importFileThere(till, path, file.registerText + " ei päivitetty."_w)) return true;
    PartyFields* fields = partyFields(till, file.kind);
    // Without the windows there are no fields to take the lines through: the file waits.
    if (fields == nullptr || till.app == nullptr) return true;
    const std::optional<core::ImportFile> read =
        core::readImportFile(till, path, till.dataFolder + file.doneName);
    // A file that cannot be read was named by the reader; it stays for the next login.
    if (!read || !partyFileCanBeMoved(till, file)) return true;
    const std::vector<std::string>& lines = read->lines;
    const std::size_t headerEnd = partyImportHeaderEnd(lines);

    auto& cdsal = till.app->form<core::ProgressWindow>();
    cdsal.start(file.caption, std::max(1, static_cast<int>(lines.size())));
    till.currentModule = file.module;
    const auto takeLine = [&](std::size_t n, core::ImportProgress& progress) {
        cdsal.step(static_cast<int>(n));
        if (n <= headerEnd) return;
        std::string line = lines[n - 1];
        if (!line.ends_with('\t')) line += '\t';
        // A line of more than 20 fields is taken by its first 20.
        const core::ImportLine split = core::splitImportLine(line);
        // A line without a code is passed over as before, whatever it holds (a DOS file's end
        // mark).
        if (const std::size_t field = core::fieldNotText(split); field != 0 && !split[2].empty()) {
            progress.refused.push_back(core::notTextRefusal(n, field));
            return;
        }
        fields->partyCode().setText(split[2]);
        if (split[2].empty()) return;
        if (!importDiscountFits(split[11])) {
            progress.refused.push_back("rivi "_w + std::to_string(n) + " (" + split[2] +
                                       "): alennusprosentti");
            return;
        }
        apply(till, *fields, split, static_cast<long>(split.count));
        saveParty(till, file.kind);
        ++progress.stored;
    };
    const core::ImportRun run = core::takeImportLines(till, *read, takeLine, linesPerBracket);

    emptyPartyFields(*fields, file.untickPassiveAtEnd);
    till.currentModule = ' ';
    cdsal.hide();
    if (run.done) tellPartyImportEnd(till, file, *run.done, !lines.empty());
    return run.stored;
}

}  // namespace customers
