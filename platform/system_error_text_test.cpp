/*
 * Checks word for word the sentences a user reads when a call on a file is refused. One test makes
 * File fail for real and reads the text out of the FileError; the other hands errno values
 * straight to systemErrorText, which covers conditions that are hard to bring about in a temporary
 * folder, such as a full disk. The results are Windows-1252, so expected texts with letters beyond
 * ASCII pass through _w or w() before they are compared.
 */
#include "platform/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using namespace literals;

// Failures the system really gives: the box names the file and says why in Finnish.
TEST(SystemErrorText, RealFailuresAreToldInFinnishWithTheFilesName) {
    testing_support::TempFolder folder;
    // Nothing here creates the folder kansio, so the open fails on the way to the file.
    const std::string missing = folder.file("kansio/DALMO.001");
    try {
        File::openSharedRead(missing);
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Tiedostoa " + missing + " ei voi avata: tiedostoa tai kansiota ei ole");
    }
    try {
        // The closing slash makes the path name the folder itself, and the expected text keeps
        // that slash.
        File::openWriteLocked(folder.path() + "/");
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Tiedostoa " + folder.path() +
                      "/ ei voi avata: samalla nimellä on kansio. Siirrä se pois kansiosta ja "
                      "palauta tiedosto tarvittaessa varmuuskopiosta"_w);
    }
}

TEST(SystemErrorText, EachCauseHasItsWordsAndAnyOtherItsNumber) {
    struct Case {
        int error;
        FileStep step;
        const char* expected;  // UTF-8
    };
    // Related errno values share one wording: EDQUOT reads as a full disk, EPERM as a missing
    // permission and ENOTDIR as a missing file.
    const Case cases[] = {
        {EDQUOT, FileStep::Write, "Tiedostoon /d/AdeEko.txt ei voi kirjoittaa: levy on täynnä"},
        {EACCES, FileStep::Open, "Tiedostoa /d/AdeEko.txt ei voi avata: ei käyttöoikeutta"},
        {EPERM, FileStep::Delete, "Tiedostoa /d/AdeEko.txt ei voi poistaa: ei käyttöoikeutta"},
        {EROFS, FileStep::Create,
         "Tiedostoa /d/AdeEko.txt ei voi luoda: ei käyttöoikeutta, levy on vain luettavissa"},
        {ENOTDIR, FileStep::Read,
         "Tiedostoa /d/AdeEko.txt ei voi lukea: tiedostoa tai kansiota ei ole"},
        {EBUSY, FileStep::Rename,
         "Tiedoston /d/AdeEko.txt nimeä ei voi muuttaa: tiedosto on toisen ohjelman käytössä"},
        {EAGAIN, FileStep::Lock,
         "Tiedostoa /d/AdeEko.txt ei voi lukita: tiedosto on toisen ohjelman käytössä"},
        {EIO, FileStep::Write,
         "Tiedostoon /d/AdeEko.txt ei voi kirjoittaa: käyttöjärjestelmä ilmoitti virheen numero "
         "5"},
        {0, FileStep::Open, "Tiedostoa /d/AdeEko.txt ei voi avata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string text = systemErrorText(c.error, c.step, "/d/AdeEko.txt");
        EXPECT_EQ(text, w(c.expected));
        // The English text of strerror must not leak into the sentence; 0 is no error and has no
        // such text to look for.
        if (c.error != 0) {
            EXPECT_EQ(text.find(std::strerror(c.error)), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace platform
