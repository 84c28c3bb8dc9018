/*
 * Gets the decimal sign from a temporary C library locale, leaving the process's own locale
 * untouched; the environment lookup only chooses a name and passes it on, and a name that yields
 * no single-byte sign ends in the comma.
 */
#include "platform/locale_numbers.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

namespace platform {

namespace {

constexpr char kFinnishSeparator = ',';

struct LocaleRelease {
    void operator()(locale_t locale) const { freelocale(locale); }
};
using OwnedLocale = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleRelease>;

bool isCLocale(std::string_view name) {
    return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

}  // namespace

char decimalSeparatorOfLocale(std::string_view localeName) {
    // Answered before the library is asked, since its C locale would give a full stop.
    if (isCLocale(localeName)) return kFinnishSeparator;
    const std::string name(localeName);
    const OwnedLocale locale(newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0)));
    if (!locale) return kFinnishSeparator;
    const char* separator = nl_langinfo_l(RADIXCHAR, locale.get());
    if (separator == nullptr || std::strlen(separator) != 1) return kFinnishSeparator;
    return separator[0];
}

char localeDecimalSeparator() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is not empty decides alone: LC_ALL=C gives the comma even when
        // LANG names en_US.UTF-8.
        if (value != nullptr && *value != 0) return decimalSeparatorOfLocale(value);
    }
    return kFinnishSeparator;
}

}  // namespace platform
