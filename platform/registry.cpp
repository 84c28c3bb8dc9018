#include "platform/registry.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <unordered_map>

#include "platform/system_error_text.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"

using namespace platform::literals;

namespace platform {

// Identity, size and change time of the file: what a changed file changes. Outside the
// anonymous namespace, as Registry::Contents holds one.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec changed{};
    timespec modified{};

    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// The value as a line of the file: line breaks and backslashes escaped, quoted when outer blanks
// or a leading quote would otherwise be lost.
std::string valueText(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    const bool quoted =
        !out.empty() && (isBlank(out.front()) || isBlank(out.back()) || out.front() == '"');
    return quoted ? '"' + out + '"' : out;
}

std::string valueOf(std::string_view text) {
    text = trimBlanks(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '\\' && (next == '\\' || next == 'n' || next == 'r')) {
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

FileStamp stampOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_ctim, info.st_mtim};
}

// The exclusive lock of the writers, held for as long as it lives. An open-file-description
// lock, so that two registries of one process exclude each other too.
class WriterLock {
  public:
    explicit WriterLock(const std::filesystem::path& file) {
        const std::string lockPath = file.string() + ".lock";
        fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;  // the write itself will tell what is wrong with the folder
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        while (::fcntl(fd_, F_OFD_SETLKW, &lock) != 0 && errno == EINTR) {
        }
    }
    ~WriterLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

  private:
    int fd_ = -1;
};

// A step of a write that the system refused: its error, and whether something other than a
// file of the program's stands at the work file's name.
struct RefusedStep {
    int error;
    bool atWorkName = false;
};

// The failure told as one of the settings file itself (names as the program writes them): the
// user knows the file, not its work file, unless something stands at the work file's name.
RegistryWriteError writeError(const std::filesystem::path& file, const std::string& workFile,
                              const RefusedStep& step, bool inPlace) {
    if (step.atWorkName) {
        const NotPlainFile found = step.error == EISDIR  ? NotPlainFile::Folder
                                   : step.error == ELOOP ? NotPlainFile::Link
                                                         : NotPlainFile::Other;
        return RegistryWriteError(notPlainFileText(FileStep::Write, toWindows1252(workFile), found),
                                  inPlace);
    }
    return RegistryWriteError(
        systemErrorText(step.error, FileStep::Write, toWindows1252(file.string())), inPlace);
}

// The bytes on the disk under the work name `temp`, then under `target` in one step, so that no
// reader sees half of them. The calls are the system's own on the native names, as the rest of the
// program's writes are, so that a failing disk reaches them alike. A failure takes the work name
// away again where it can. Only a kind of file that has no flush may answer EINVAL to one: a plain
// file's flush error is a failure, whatever came before it.
void putInPlace(const std::string& temp, const std::string& target, std::string_view bytes) {
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        const int error = errno;
        throw RefusedStep{error, error == EISDIR || error == ELOOP || error == ENXIO};
    }
    std::size_t done = 0;
    int error = 0;
    while (done < bytes.size() && error == 0) {
        const ssize_t put =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put == 0 || errno != EINTR) {
            error = put == 0 ? EIO : errno;
        }
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        throw RefusedStep{error};
    }
}

// Forces the folder's list of names to the disk. A folder that cannot be opened to be flushed
// (no right to read it) is left to the system, as one whose file system keeps no list of its own
// to force (EINVAL); EROFS or EIO mean the new name may never reach the disk.
void flushFolderOf(const std::filesystem::path& file) {
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (error != 0 && error != EINVAL) throw RefusedStep{error};
}

// The whole file as it is on the disk.
std::string wholeFile(const std::filesystem::path& file) {
    std::string text;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw RefusedStep{errno};
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            throw RefusedStep{error};
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

}  // namespace

struct Registry::Contents {
    struct Entry {
        std::string key;    // Windows-1252
        std::string value;  // Windows-1252
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t> byKey;  // upper-cased name -> entry

        const Entry* find(const std::string& key) const {
            const auto found = byKey.find(upperCase(key));
            return found == byKey.end() ? nullptr : &entries[found->second];
        }
        void put(const std::string& key, const std::string& value) {
            const auto [at, added] = byKey.emplace(upperCase(key), entries.size());
            if (added) {
                entries.push_back(Entry{key, value});
            } else {
                entries[at->second].value = value;
            }
        }
        void erase(const std::string& key) {
            const auto found = byKey.find(upperCase(key));
            if (found == byKey.end()) return;
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(found->second));
            byKey.clear();
            for (std::size_t i = 0; i < entries.size(); ++i)
                byKey.emplace(upperCase(entries[i].key), i);
        }
    };

    FileStamp stamp;
    std::vector<Section> sections;
    std::unordered_map<std::string, std::size_t> byName;  // upper-cased name -> section
    // Lines that could not be read: a write keeps the file as it was beside the new one.
    bool damaged = false;
    // Sections whose heading stands more than once, each named once, as first spelled.
    std::vector<std::string> repeated;

    const Section* find(const std::string& name) const {
        const auto found = byName.find(upperCase(name));
        return found == byName.end() ? nullptr : &sections[found->second];
    }
    Section& open(const std::string& name) {
        const auto [at, added] = byName.emplace(upperCase(name), sections.size());
        if (added) sections.push_back(Section{name, {}, {}});
        return sections[at->second];
    }

    void parse(std::string_view text) {
        // Editors of some desktops begin a UTF-8 file with a byte order mark.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        Section* section = nullptr;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            parseLine(line, section);
        }
    }

    void parseLine(std::string_view utf8Line, Section*& section) {
        const std::string line = toWindows1252(utf8Line);
        // A byte that is not UTF-8, or a character Windows-1252 lacks, would not survive.
        if (toUtf8(line) != utf8Line) damaged = true;
        const std::string_view text = trimBlanks(line);
        if (text.empty() || text.front() == ';' || text.front() == '#') return;
        if (text.front() == '[' && text.back() == ']' && text.size() > 2) {
            const std::string name(text.substr(1, text.size() - 2));
            if (const Section* earlier = find(name);
                earlier != nullptr &&
                std::find(repeated.begin(), repeated.end(), earlier->name) == repeated.end()) {
                repeated.push_back(earlier->name);
            }
            section = &open(name);
            return;
        }
        const std::size_t equals = text.find('=');
        const std::string_view key =
            trimBlanks(text.substr(0, equals == std::string_view::npos ? 0 : equals));
        if (equals == std::string_view::npos || key.empty() || section == nullptr) {
            damaged = true;
            return;
        }
        section->put(std::string(key), valueOf(text.substr(equals + 1)));
    }

    std::string text() const {
        std::string out;
        out.reserve(stamp.size > 0 ? static_cast<std::size_t>(stamp.size) * 2 : 4096);
        for (const Section& s : sections) {
            if (s.entries.empty()) continue;
            out += '[' + toUtf8(s.name) + "]\n";
            for (const Entry& e : s.entries)
                out += toUtf8(e.key) + '=' + toUtf8(valueText(e.value)) + '\n';
            out += '\n';
        }
        return out;
    }
};

std::filesystem::path Registry::defaultPath() {
    if (const char* explicitPath = std::getenv("NOXWIN_REGISTRY"); explicitPath && *explicitPath)
        return explicitPath;
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = ".";
    }
    return base / "Daskivorn Oy" / "registry.ini";
}

bool Registry::canHoldSection(const std::string& section) {
    return !section.empty() && !hasLineBreak(section);
}

bool Registry::canHoldKey(const std::string& key) {
    if (key.empty() || isBlank(key.back())) return false;
    const char first = key.front();
    if (first == '#' || first == ';' || first == '[' || isBlank(first)) return false;
    // One pass: an import checks every one of thousands of names.
    for (char c : key) {
        if (c == '=' || c == '\n' || c == '\r') return false;
    }
    return true;
}

Registry::Registry(std::filesystem::path file) : file_(std::move(file)) {}

std::vector<std::string> Registry::repeatedSections() const {
    return current().repeated;
}

Registry::~Registry() = default;

const Registry::Contents& Registry::current() const {
    const FileStamp stamp = stampOf(file_);
    if (cache_ && cache_->stamp == stamp) return *cache_;
    auto contents = std::make_unique<Contents>();
    contents->stamp = stamp;
    const int fd = stamp.size < 0 ? -1 : ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        std::string text;
        char buffer[65536];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fd);
        contents->parse(text);
    }
    cache_ = std::move(contents);
    return *cache_;
}

void Registry::write(Contents& contents) const {
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    const std::string temp = file_.string() + ".tmp" + std::to_string(::getpid());
    if (contents.damaged) {
        // The lines that could not be read are the user's work: keep them where they can be found.
        const std::filesystem::path kept = file_.string() + ".bad";
        try {
            putInPlace(temp + ".bad", kept.string(), wholeFile(file_));
        } catch (const RefusedStep& step) {
            throw writeError(kept, temp + ".bad", step, false);
        }
        std::cerr << "noxwin: asetustiedostossa " << file_.string()
                  << " oli rivejä, joita ei voitu lukea; alkuperäinen on tallessa nimellä "_utf8
                  << kept.string() << '\n';
        contents.damaged = false;
    }
    try {
        putInPlace(temp, file_.string(), contents.text());
    } catch (const RefusedStep& step) {
        throw writeError(file_, temp, step, false);
    }
    contents.repeated.clear();  // the file now holds each section once
    contents.stamp = stampOf(file_);
    // The new name must outlast a power cut as surely as the content it names. Once renamed the
    // new values are what every reader sees, so a failed flush is told as such, never as a file
    // left as it was, and is not tried again: a flush that fails has lost what it was to store.
    try {
        flushFolderOf(file_);
    } catch (const RefusedStep& step) {
        throw writeError(file_, temp, step, true);
    }
}

std::string Registry::get(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const {
    const Contents::Section* s = current().find(section);
    const Contents::Entry* e = s ? s->find(key) : nullptr;
    return e ? e->value : defaultValue;
}

bool Registry::contains(const std::string& section, const std::string& key) const {
    const Contents::Section* s = current().find(section);
    return s != nullptr && s->find(key) != nullptr;
}

std::vector<std::pair<std::string, std::string>> Registry::section(
    const std::string& section) const {
    std::vector<std::pair<std::string, std::string>> out;
    if (const Contents::Section* s = current().find(section)) {
        for (const Contents::Entry& e : s->entries) out.emplace_back(e.key, e.value);
    }
    return out;
}

void Registry::set(const std::vector<Setting>& settings) {
    for (const Setting& setting : settings) {
        if (!canHoldSection(setting.section) || !canHoldKey(setting.key)) {
            throw std::invalid_argument("Asetusta [" + setting.section + "] " + setting.key +
                                        " ei voi tallentaa asetustiedostoon");
        }
    }
    const WriterLock lock(file_);
    current();
    Contents& contents = *cache_;
    // Imports store thousands of values into one section: look it up once for a run of them.
    const std::string* lastName = nullptr;
    Contents::Section* section = nullptr;
    for (const Setting& setting : settings) {
        if (lastName == nullptr || *lastName != setting.section) {
            section = &contents.open(setting.section);
            lastName = &setting.section;
        }
        section->put(setting.key, setting.value);
    }
    try {
        write(contents);
    } catch (...) {
        cache_.reset();  // what is in memory is no longer what the file holds
        throw;
    }
}

void Registry::set(const std::string& section, const std::string& key, const std::string& value) {
    set(std::vector<Setting>{{section, key, value}});
}

void Registry::remove(const std::string& section, const std::string& key) {
    const WriterLock lock(file_);
    const Contents::Section* found = current().find(section);
    if (found == nullptr || found->find(key) == nullptr) return;
    Contents& contents = *cache_;
    contents.open(section).erase(key);
    try {
        write(contents);
    } catch (...) {
        cache_.reset();
        throw;
    }
}

}  // namespace platform
