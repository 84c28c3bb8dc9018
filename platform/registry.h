#pragma once
// Installation settings of the application "Daskivorn Oy": sections of named text values in one
// UTF-8 INI-style file. Texts given and returned are Windows-1252, as inside the program.
// Section and value names compare without regard to case, as registry names always did.
// The file is read on every call, so a value written by another program is seen at once, and is
// written whole to a temporary file and renamed over the old one, so no reader sees half a file.
// An unreadable or missing file counts as empty.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

class Registry {
  public:
    // $NOXWIN_REGISTRY, else $XDG_CONFIG_HOME (or ~/.config) / "Daskivorn Oy" / registry.ini.
    static std::filesystem::path defaultPath();

    explicit Registry(std::filesystem::path file) : file_(std::move(file)) {}

    std::string get(const std::string& section, const std::string& key,
                    const std::string& defaultValue = "") const;
    bool contains(const std::string& section, const std::string& key) const;
    // Throws std::runtime_error when the file cannot be written.
    void set(const std::string& section, const std::string& key, const std::string& value);
    void remove(const std::string& section, const std::string& key);
    // Name and value of every entry of a section, in file order.
    std::vector<std::pair<std::string, std::string>> section(const std::string& section) const;

    const std::filesystem::path& file() const { return file_; }

  private:
    struct Entry {
        std::string key;    // Windows-1252
        std::string value;  // Windows-1252
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<Section> load() const;
    void save(const std::vector<Section>& sections) const;

    std::filesystem::path file_;
};

}  // namespace platform
