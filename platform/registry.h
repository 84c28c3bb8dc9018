#pragma once
// Installation settings of the application "Daskivorn Oy": sections of named text values in one
// UTF-8 INI-style file. Texts given and returned are Windows-1252, as inside the program.
// Section and value names compare without regard to case, as registry names always did.
//
// The file as a person may edit it:
//   [Section]              a section; the same section written twice is one section (a later
//                          value of a name overrides an earlier one), and repeatedSections
//                          names it so that the user can be told
//   Name=Value             blanks around the name and the value are not part of them
//   Name="  Value  "       quotes keep outer blanks (and are not part of the value)
//   ; or #                 a comment line
// In a value "\n", "\r" and "\\" stand for a line feed, a carriage return and one backslash; any
// other backslash is itself. The program writes every value so that it reads back exactly.
//
// A read parses the file only when it changed since the last read (its identity, size and
// change time differ), so reading many values costs one status call each. A write takes the
// file's lock (a ".lock" file beside it), writes the whole file to a temporary file and renames
// it over the old one, so no reader sees half a file and no two writers lose each other's
// values. A file with lines that cannot be read is not overwritten by the first write: it is
// kept beside the new one as ".bad", and the terminal is told. A missing or unreadable file
// counts as empty. The file is written, flushed, renamed and its folder flushed by the same system
// calls as the program's other writes (so that a failing disk reaches them alike), each failure
// told with its cause; the names stay native, as the user's home may hold any character.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A write of the file that failed, told in the user's words (the file and the cause). When the
// new file had already taken the old one's name and only the flush of its folder failed, the new
// values are in place (every reader sees them) but not known to outlast a power cut: inPlace().
class RegistryWriteError : public std::runtime_error {
  public:
    RegistryWriteError(const std::string& cause, bool inPlace)
        : std::runtime_error(cause), inPlace_(inPlace) {}
    bool inPlace() const { return inPlace_; }

  private:
    bool inPlace_;
};

class Registry {
  public:
    struct Setting {
        std::string section;
        std::string key;
        std::string value;
    };

    // $NOXWIN_REGISTRY, else $XDG_CONFIG_HOME (or ~/.config) / "Daskivorn Oy" / registry.ini.
    static std::filesystem::path defaultPath();

    // A section name is kept when it is not empty and has no line break; a value name also must
    // not hold "=", begin with "#", ";" or "[", nor begin or end with a blank or tab. Every value
    // is kept.
    static bool canHoldSection(const std::string& section);
    static bool canHoldKey(const std::string& key);

    explicit Registry(std::filesystem::path file);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    std::string get(const std::string& section, const std::string& key,
                    const std::string& defaultValue = "") const;
    bool contains(const std::string& section, const std::string& key) const;
    // Name and value of every entry of a section, in file order.
    std::vector<std::pair<std::string, std::string>> section(const std::string& section) const;

    // Stores every setting with one write of the file, over any value there, or none of them:
    // std::invalid_argument for a name the file cannot hold (canHoldSection, canHoldKey),
    // RegistryWriteError when the file cannot be written (or its new name not flushed).
    void set(const std::vector<Setting>& settings);
    void set(const std::string& section, const std::string& key, const std::string& value);
    void remove(const std::string& section, const std::string& key);

    // The sections whose heading stands more than once in the file as it is now, in the order
    // found, each once.
    std::vector<std::string> repeatedSections() const;

    const std::filesystem::path& file() const { return file_; }

  private:
    struct Contents;
    // The parsed file as it is now on disk, parsed again only when it changed.
    const Contents& current() const;
    void write(Contents& contents) const;

    std::filesystem::path file_;
    mutable std::unique_ptr<Contents> cache_;
};

}  // namespace platform
