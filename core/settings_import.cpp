#include "core/settings_import.h"

#include <stdexcept>

#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Past one line end (CR LF, LF or CR alone).
std::size_t skipLineEnd(std::string_view text, std::size_t at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
    return at + 1;
}

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

bool storable(const Entry& entry) {
    const auto hasLineBreak = [](const std::string& text) {
        return text.find_first_of("\r\n") != std::string::npos;
    };
    return !platform::trim(entry.section).empty() && !platform::trim(entry.key).empty() &&
           !hasLineBreak(entry.section) && !hasLineBreak(entry.key) &&
           entry.key.find('=') == std::string::npos && entry.section.find(']') == std::string::npos;
}

// Reads an import file of the program folder whole; false when there is none to import. One that
// cannot be read is named in a message and stays for the next login.
bool readProgramFile(Till& till, const std::string& name, std::string& text, std::string& path) {
    path = platform::resolvePath(till.programFolder + name);
    if (!platform::fileExists(path)) return false;
    try {
        text = platform::File::openSharedRead(path).readAll();
    } catch (const platform::FileError& error) {
        till.boxes.show(std::string(error.what()) + "\nTiedoston "_w + name +
                            " asetuksia ei otettu käyttöön."_w,
                        ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        return false;
    }
    return true;
}

// Stores the entries and deletes the file; see the header for what is left out and when the
// file stays.
void storeEntries(Till& till, const std::string& fileName, const std::string& path,
                  const std::vector<Entry>& entries) {
    std::string skipped;
    try {
        for (const Entry& entry : entries) {
            if (!storable(entry)) {
                skipped += "\n[" + entry.section + "] " + entry.key;
                continue;
            }
            till.registry.set(entry.section, entry.key, entry.value);
        }
    } catch (const std::runtime_error& error) {
        till.boxes.show(std::string(error.what()) + "\nTiedoston "_w + fileName +
                            " asetukset otetaan käyttöön seuraavassa kirjautumisessa."_w,
                        ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        return;
    }
    if (!platform::deleteFile(path) && platform::fileExists(path)) {
        // Left in place, the file would be imported at every login, over what was set since.
        till.boxes.show("Tiedostoa "_w + fileName +
                            " ei voitu poistaa ohjelmakansiosta. Sen asetukset otetaan käyttöön "
                            "uudelleen jokaisessa kirjautumisessa, kunnes tiedosto poistetaan."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
    if (!skipped.empty()) {
        till.boxes.show("Tiedostosta "_w + fileName +
                            " jätettiin pois asetukset, joiden osaa tai nimeä ei voi tallentaa:"_w +
                            skipped,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
}

}  // namespace

std::vector<std::string> readImportFields(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    bool afterComma = false;
    const std::size_t size = text.size();
    while (at < size) {
        while (at < size && (text[at] == ' ' || text[at] == '\t')) ++at;
        if (at >= size) break;
        if (isLineEnd(text[at])) {
            if (afterComma) fields.emplace_back();
            afterComma = false;
            at = skipLineEnd(text, at);
            continue;
        }
        if (text[at] == '"') {
            const std::size_t close = text.find('"', at + 1);
            if (close == std::string_view::npos) return fields;
            fields.emplace_back(text.substr(at + 1, close - at - 1));
            at = close + 1;
            while (at < size && text[at] != ',' && !isLineEnd(text[at])) ++at;
        } else {
            const std::size_t start = at;
            while (at < size && text[at] != ',' && !isLineEnd(text[at])) ++at;
            fields.push_back(platform::trimRight(text.substr(start, at - start)));
        }
        afterComma = at < size && text[at] == ',';
        if (afterComma) ++at;
    }
    if (afterComma) fields.emplace_back();
    return fields;
}

void importRegistrySettings(Till& till) {
    std::string text;
    std::string path;
    if (!readProgramFile(till, "dalmo.cnf", text, path)) return;
    const std::vector<std::string> fields = readImportFields(text);
    std::vector<Entry> entries;
    for (std::size_t i = 0; i + 3 <= fields.size(); i += 3)
        entries.push_back({fields[i], fields[i + 1], fields[i + 2]});
    storeEntries(till, "dalmo.cnf", path, entries);
}

void importAccountMapping(Till& till) {
    std::string text;
    std::string path;
    if (!readProgramFile(till, "nwtili.txt", text, path)) return;
    const std::vector<std::string> fields = readImportFields(text);
    std::vector<Entry> entries;
    for (std::size_t i = 0; i + 2 <= fields.size(); i += 2)
        entries.push_back({"Muuntotaulu", fields[i], fields[i + 1]});
    storeEntries(till, "nwtili.txt", path, entries);
}

}  // namespace core
