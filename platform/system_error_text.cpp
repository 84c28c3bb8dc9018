/*
 * Builds the Finnish messages shown when a file operation fails. Each message starts with
 * stepText, which says what could not be done to which file, and continues after a colon with the
 * cause. The cause comes from an errno value, from a linked folder on the way, or from the kind of
 * thing found where a plain file was expected. The functions share no state and only return text.
 */
#include "platform/system_error_text.h"

#include <cerrno>

#include "platform/text.h"

namespace platform {

using namespace literals;

namespace {

// Whole sentences per step, because the Finnish word for the file changes its ending with the
// verb: "Tiedostoa", "Tiedostoon", "Tiedoston".
std::string stepText(FileStep step, std::string_view path) {
    const std::string name(path);
    switch (step) {
        case FileStep::Open:
            return "Tiedostoa " + name + " ei voi avata";
        case FileStep::Read:
            return "Tiedostoa " + name + " ei voi lukea";
        case FileStep::Write:
            return "Tiedostoon " + name + " ei voi kirjoittaa";
        case FileStep::Create:
            return "Tiedostoa " + name + " ei voi luoda";
        case FileStep::Delete:
            return "Tiedostoa " + name + " ei voi poistaa";
        case FileStep::Rename:
            return "Tiedoston " + name + " nimeä ei voi muuttaa"_w;
        case FileStep::Lock:
            return "Tiedostoa " + name + " ei voi lukita";
    }
    // Reached only by a step value that has no case above.
    return "Tiedostoa " + name + " ei voi käyttää"_w;
}

std::string causeText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "levy on täynnä"_w;
        case EACCES:
        case EPERM:
            return "ei käyttöoikeutta"_w;
        case EROFS:
            return "ei käyttöoikeutta, levy on vain luettavissa"_w;
        case ENOENT:
        case ENOTDIR:
            return "tiedostoa tai kansiota ei ole";
        case EBUSY:
        case ETXTBSY:
        // Lock conflicts arrive as EAGAIN or EDEADLK and read the same to the user as a busy file.
        case EAGAIN:
        case EDEADLK:
            return "tiedosto on toisen ohjelman käytössä"_w;
        case EISDIR:
            return "samalla nimellä on kansio"_w;
        case ELOOP:
            return "nimi on linkki toiseen paikkaan, eikä linkkiä seurata"_w;
        default:
            // An errno without a text of its own keeps its number, so EIO, 5 on Linux, ends in
            // "virheen numero 5".
            return "käyttöjärjestelmä ilmoitti virheen numero "_w + std::to_string(error);
    }
}

}  // namespace

std::string systemErrorText(int error, FileStep step, std::string_view path) {
    std::string text = stepText(step, path);
    // With error 0 there is no cause to name and the message ends after the step. ENOENT on
    // opening a.txt gives "Tiedostoa a.txt ei voi avata: tiedostoa tai kansiota ei ole".
    if (error != 0) text += ": " + causeText(error);
    return text;
}

std::string linkedFolderText(FileStep step, std::string_view path, std::string_view folder) {
    return stepText(step, path) + ": kansio " + std::string(folder) +
           " on linkki toiseen paikkaan, eikä linkkiä seurata"_w;
}

std::string notPlainFileName(NotPlainFile found) {
    switch (found) {
        case NotPlainFile::Folder:
            return "kansio";
        case NotPlainFile::Pipe:
            return "nimetty putki (FIFO)";
        case NotPlainFile::Socket:
            return "pistoke (socket)";
        case NotPlainFile::Device:
            return "laitetiedosto";
        case NotPlainFile::Link:
            return "linkki toiseen paikkaan";
        case NotPlainFile::HardLinked:
            return "tiedosto, jolla on muitakin nimiä (kova linkki)"_w;
        case NotPlainFile::Other:
            break;
    }
    return "muu kuin tavallinen tiedosto";
}

std::string notPlainFileText(FileStep step, std::string_view path, NotPlainFile found) {
    // Handled apart because the file is an ordinary one: the advice is to copy it or remove its
    // extra names, not to move it away.
    if (found == NotPlainFile::HardLinked) {
        // Written through, the bytes would land in every file the name is shared with.
        return stepText(step, path) +
               ": tiedostolla on muitakin nimiä (kova linkki), joten siihen kirjoittaminen "
               "muuttaisi myös toista tiedostoa. Kopioi tiedosto omaksi tiedostokseen tai poista "
               "sen ylimääräiset nimet"_w;
    }
    // A link gets its own sentence; other kinds are named by notPlainFileName, so a pipe reads
    // "samalla nimellä on nimetty putki (FIFO), ei tiedosto". A folder goes without the ", ei
    // tiedosto" ending.
    const std::string what = found == NotPlainFile::Link
                                 ? "nimi on linkki toiseen paikkaan, eikä linkkiä seurata"_w
                                 : "samalla nimellä on "_w + notPlainFileName(found) +
                                       (found == NotPlainFile::Folder ? "" : ", ei tiedosto");
    return stepText(step, path) + ": " + what +
           ". Siirrä se pois kansiosta ja palauta tiedosto tarvittaessa varmuuskopiosta"_w;
}

}  // namespace platform
