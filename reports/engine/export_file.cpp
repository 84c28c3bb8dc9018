/*
 * Collects report lines in memory, writes them in large pieces to a temporary file beside the
 * target, and swaps that file in by a rename. The constructor opens the temporary, add() may
 * follow any number of times, and put() ends the work once. The first write error is kept in
 * failure_ and told by put(), while the destructor clears up when put() was not reached.
 */
#include "reports/engine/export_file.h"

#include "core/damaged_data_file.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace reports::engine {

namespace {

using namespace platform::literals;

constexpr std::size_t kWriteSize = 1 << 20;

// For "/a/b.txt" this gives "/a/"; without a slash find_last_of() returns npos, npos + 1 wraps to
// 0 and the result is empty.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('/') + 1);
}

}  // namespace

ExportFile::ExportFile(core::Till& till, std::string path)
    : till_(till),
      path_(std::move(path)),
      target_(platform::resolvePath(path_)),
      temporary_(target_ + ".uusi") {
    try {
        core::clearWorkNameTold(till_, temporary_);
        file_.emplace(platform::File::openExclusive(temporary_));
        // Left by a run that died half way: emptied first.
        if (file_->size() > 0) file_->truncate(0);
    } catch (const platform::FileError& error) {
        // An empty file_ tells add(), put() and the destructor that there is nothing to write or
        // delete; the user hears of it here and not again in put().
        file_.reset();
        tell(error.what());
    }
}

ExportFile::~ExportFile() {
    if (placed_ || !file_) return;
    file_.reset();
    platform::deleteFile(temporary_);
}

void ExportFile::add(std::string_view line) {
    if (!file_ || failure_) return;
    pending_ += line;
    if (pending_.size() >= kWriteSize) writePending();
}

void ExportFile::writePending() {
    try {
        file_->writeAt(written_, pending_);
        written_ += static_cast<int64_t>(pending_.size());
        pending_.clear();
    } catch (const platform::FileError& error) {
        // From the first failure on add() drops further lines, so pending_ stops growing, and
        // put() reports this reason.
        failure_ = error.what();
    }
}

bool ExportFile::put() {
    if (!file_) return false;
    if (!failure_) writePending();
    if (!failure_) {
        try {
            // The contents must be on the disk before the rename, or a power cut could leave the
            // target's name on a file without its data.
            file_->sync();
            file_.reset();
            platform::renameFile(temporary_, target_);
        } catch (const platform::FileError& error) {
            failure_ = error.what();
        }
    }
    if (!failure_) {
        // In place for every reader from the rename on: a folder that cannot be flushed is told
        // as what it is, never as the old file left as it was.
        placed_ = true;
        try {
            platform::flushFolder(folderOf(target_));
        } catch (const platform::FileError& error) {
            tellUnconfirmed(error.what());
        }
        return true;
    }
    file_.reset();
    platform::deleteFile(temporary_);
    tell(*failure_);
    return false;
}

void ExportFile::tellUnconfirmed(const std::string& reason) const {
    till_.boxes.show("Tiedosto "_w + path_ +
                         " on kirjoitettu, mutta levy ei vahvistanut sen tallennusta (" + reason +
                         "). Jos kone sammuu ennen kuin levy on kunnossa, tiedostossa voi olla "
                         "aiempi sisältö: tarkista se ja aja raportti tarvittaessa uudelleen."_w,
                     ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

void ExportFile::tell(const std::string& reason) const {
    till_.boxes.show(
        "Tiedostoa "_w + path_ + " ei voitu kirjoittaa (" + reason +
            "). Aiempi tiedosto on ennallaan. Vapauta levytilaa tai tarkista levyn yhteys ja aja "
            "raportti uudelleen."_w,
        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

}  // namespace reports::engine
