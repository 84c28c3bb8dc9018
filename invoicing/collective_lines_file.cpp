/*
 * Words the platform's finding about a path as a Finnish message for the user, and gives the
 * matching advice as a second text.
 */
#include "invoicing/collective_lines_file.h"

#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"

namespace invoicing {

using namespace platform::literals;

std::optional<std::string> notCollectiveLinesFile(const std::string& path) {
    const std::optional<platform::NotPlainFile> found = platform::notPlainFileAt(path);
    if (!found) return std::nullopt;
    // A link has its own wording, which adds that it is not followed; other kinds take the
    // platform's name for them.
    const std::string what = *found == platform::NotPlainFile::Link
                                 ? "linkki toiseen paikkaan, jota ei seurata"_w
                                 : platform::notPlainFileName(*found);
    return "nimellä "_w + path + " on " + what + ", ei asiakkaan kokoomalaskun rivien tiedosto"_w;
}

std::string collectiveLinesFileAdvice() {
    return "Siirrä se pois tietokansiosta: asiakkaan kokoomalaskulle menevien myyntien rivit "
           "kirjoitetaan tälle nimelle."_w;
}

}  // namespace invoicing
