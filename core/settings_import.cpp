#include "core/settings_import.h"

#include <functional>
#include <stdexcept>

#include "core/till.h"
#include "platform/file.h"
#include "platform/registry.h"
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

constexpr std::size_t kNamedAtMost = 10;

// What an import could not take, named in its message. Past kNamedAtMost entries only counted,
// so that the box stays readable.
struct Refusals {
    std::string lines;
    std::size_t count = 0;

    void add(const std::string& entry) {
        if (++count <= kNamedAtMost) lines += "\n" + entry;
    }
    std::string text() const {
        if (count <= kNamedAtMost) return lines;
        return lines + "\n... ja "_w + std::to_string(count - kNamedAtMost) + " muuta";
    }
};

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

// The registry settings of an import file, `width` fields an entry, or why none can be taken.
struct ImportedEntries {
    std::vector<platform::Registry::Setting> settings;
    Refusals refused;
};

std::string entryName(const platform::Registry::Setting& setting) {
    return "[" + setting.section + "] " + setting.key;
}

ImportedEntries readEntries(
    const ImportFields& read, std::size_t width,
    const std::function<platform::Registry::Setting(const std::vector<std::string>&, std::size_t)>&
        entryAt) {
    ImportedEntries out;
    const std::vector<std::string>& fields = read.fields;
    const std::size_t complete = fields.size() / width * width;
    out.settings.reserve(complete / width);
    for (std::size_t i = 0; i < complete; i += width) {
        platform::Registry::Setting setting = entryAt(fields, i);
        if (!platform::Registry::canHoldSection(setting.section) ||
            !platform::Registry::canHoldKey(setting.key)) {
            out.refused.add(entryName(setting));
        } else {
            out.settings.push_back(std::move(setting));
        }
    }
    if (!read.unclosed.empty()) {
        // The entry as the file has it: its fields so far and the field whose quote stays open.
        std::string entry;
        for (std::size_t i = complete; i < fields.size(); ++i) entry += fields[i] + ", ";
        out.refused.add(entry + read.unclosed + "   (lainausmerkki puuttuu)");
    }
    return out;
}

// Deletes an imported file and flushes its folder: a file back after a power cut would be
// imported again, over what was set since. False when it stays or its removal cannot be made
// to last.
bool removedForGood(const std::string& path) {
    if (!platform::deleteFile(path) && platform::fileExists(path)) return false;
    try {
        platform::flushFolder(path.substr(0, path.find_last_of('/') + 1));
    } catch (const platform::FileError&) {
        return false;
    }
    return true;
}

// Stores the settings with one write and deletes the file; see the header for when the file
// stays.
void storeEntries(Till& till, const std::string& fileName, const std::string& path,
                  const ImportedEntries& entries) {
    if (entries.refused.count > 0) {
        till.boxes.show("Tiedoston "_w + fileName +
                            " asetuksia ei otettu käyttöön. Näitä rivejä ei voi tallentaa "
                            "asetuksiin:"_w +
                            entries.refused.text() +
                            "\nKorjaa tiedosto ohjelmakansiossa; se luetaan seuraavassa "
                            "kirjautumisessa."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        return;
    }
    try {
        till.registry.set(entries.settings);
    } catch (const platform::RegistryWriteError& error) {
        // Values in place but not confirmed keep their file: a power cut may yet take them back.
        till.boxes.show(
            std::string(error.what()) + "\nTiedoston "_w + fileName +
                (error.inPlace() ? " asetukset ovat käytössä, mutta levy ei vahvistanut niiden "
                                   "tallennusta. Tiedosto säilytettiin, ja se luetaan uudelleen "
                                   "seuraavassa kirjautumisessa."_w
                                 : " asetuksia ei tallennettu; ne otetaan käyttöön seuraavassa "
                                   "kirjautumisessa."_w),
            ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        return;
    }
    if (!removedForGood(path)) {
        // Left in place, the file would be imported at every login, over what was set since.
        till.boxes.show("Tiedostoa "_w + fileName +
                            " ei voitu poistaa ohjelmakansiosta. Sen asetukset otetaan käyttöön "
                            "uudelleen jokaisessa kirjautumisessa, kunnes tiedosto poistetaan."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
}

}  // namespace

ImportFields readImportFields(std::string_view text) {
    ImportFields read;
    std::vector<std::string>& fields = read.fields;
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
            if (close == std::string_view::npos) {
                read.unclosed = text.substr(at, text.find_first_of("\r\n", at) - at);
                return read;
            }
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
    return read;
}

void importRegistrySettings(Till& till) {
    std::string text;
    std::string path;
    if (!readProgramFile(till, "dalmo.cnf", text, path)) return;
    storeEntries(till, "dalmo.cnf", path,
                 readEntries(readImportFields(text), 3, [](const auto& fields, std::size_t i) {
                     return platform::Registry::Setting{fields[i], fields[i + 1], fields[i + 2]};
                 }));
}

void importAccountMapping(Till& till) {
    std::string text;
    std::string path;
    if (!readProgramFile(till, "nwtili.txt", text, path)) return;
    storeEntries(till, "nwtili.txt", path,
                 readEntries(readImportFields(text), 2, [](const auto& fields, std::size_t i) {
                     return platform::Registry::Setting{"Muuntotaulu", fields[i], fields[i + 1]};
                 }));
}

}  // namespace core
