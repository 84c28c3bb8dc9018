#include "platform/registry.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/text.h"

namespace platform {
namespace {

bool sameName(const std::string& a, const std::string& b) {
    return upperCase(a) == upperCase(b);
}

// Values may hold any byte; line breaks and backslashes are escaped so one entry is one line.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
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
    return out;
}

std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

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

std::vector<Registry::Section> Registry::load() const {
    std::vector<Section> sections;
    std::ifstream in(file_, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            sections.push_back(Section{toWindows1252(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos || sections.empty()) continue;
        sections.back().entries.push_back(
            Entry{toWindows1252(line.substr(0, eq)), unescape(toWindows1252(line.substr(eq + 1)))});
    }
    return sections;
}

void Registry::save(const std::vector<Section>& sections) const {
    std::ostringstream text;
    for (const auto& s : sections) {
        text << '[' << toUtf8(s.name) << "]\n";
        for (const auto& e : s.entries)
            text << toUtf8(e.key) << '=' << toUtf8(escape(e.value)) << '\n';
        text << '\n';
    }
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    const auto temp = file_.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.flush();
        if (!out) throw std::runtime_error("Asetustiedostoa ei voi kirjoittaa: " + temp);
    }
    std::error_code error;
    std::filesystem::rename(temp, file_, error);
    if (error) {
        std::filesystem::remove(temp, ignored);
        throw std::runtime_error("Asetustiedostoa ei voi kirjoittaa: " + file_.string());
    }
}

std::string Registry::get(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const {
    for (const auto& s : load()) {
        if (!sameName(s.name, section)) continue;
        for (const auto& e : s.entries)
            if (sameName(e.key, key)) return e.value;
    }
    return defaultValue;
}

bool Registry::contains(const std::string& section, const std::string& key) const {
    for (const auto& s : load()) {
        if (!sameName(s.name, section)) continue;
        for (const auto& e : s.entries)
            if (sameName(e.key, key)) return true;
    }
    return false;
}

void Registry::set(const std::string& section, const std::string& key, const std::string& value) {
    auto sections = load();
    Section* target = nullptr;
    for (auto& s : sections)
        if (sameName(s.name, section)) target = &s;
    if (!target) {
        sections.push_back(Section{section, {}});
        target = &sections.back();
    }
    for (auto& e : target->entries) {
        if (sameName(e.key, key)) {
            e.value = value;
            save(sections);
            return;
        }
    }
    target->entries.push_back(Entry{key, value});
    save(sections);
}

void Registry::remove(const std::string& section, const std::string& key) {
    auto sections = load();
    bool changed = false;
    for (auto& s : sections) {
        if (!sameName(s.name, section)) continue;
        std::erase_if(s.entries, [&](const Entry& e) {
            const bool match = sameName(e.key, key);
            changed = changed || match;
            return match;
        });
    }
    if (changed) save(sections);
}

std::vector<std::pair<std::string, std::string>> Registry::section(
    const std::string& section) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& s : load()) {
        if (!sameName(s.name, section)) continue;
        for (const auto& e : s.entries) out.emplace_back(e.key, e.value);
    }
    return out;
}

}  // namespace platform
