#pragma once
// The desktop's regional number settings, as the C library's locales give them: the few texts
// written in the system's own number format (the customer display, the margin warning, the
// bookkeeping entries that outside programs read) take their decimal sign from here.

#include <string_view>

namespace platform {

// The decimal sign of a locale ("fi_FI.UTF-8" ",", "en_US.UTF-8" "."). "," for the C locale
// ("", "C", "POSIX", "C.UTF-8"), for a locale this machine lacks and for a sign of more than one
// byte: the Finnish desktop's sign.
char decimalSeparatorOfLocale(std::string_view localeName);

// The decimal sign of this process's numbers: the locale of LC_ALL, else LC_NUMERIC, else LANG,
// as the C library chooses the numeric category.
char localeDecimalSeparator();

}  // namespace platform
