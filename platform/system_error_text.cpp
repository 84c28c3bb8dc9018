#include "platform/system_error_text.h"

#include <cerrno>

#include "platform/text.h"

namespace platform {

using namespace literals;

namespace {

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
        case EAGAIN:
        case EDEADLK:
            return "tiedosto on toisen ohjelman käytössä"_w;
        case EISDIR:
            return "samalla nimellä on kansio"_w;
        case ELOOP:
            return "nimi on linkki toiseen paikkaan, eikä linkkiä seurata"_w;
        default:
            return "käyttöjärjestelmä ilmoitti virheen numero "_w + std::to_string(error);
    }
}

}  // namespace

std::string systemErrorText(int error, FileStep step, std::string_view path) {
    std::string text = stepText(step, path);
    if (error != 0) text += ": " + causeText(error);
    return text;
}

std::string linkedFolderText(FileStep step, std::string_view path, std::string_view folder) {
    return stepText(step, path) + ": kansio " + std::string(folder) +
           " on linkki toiseen paikkaan, eikä linkkiä seurata"_w;
}

}  // namespace platform
