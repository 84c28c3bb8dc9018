/*
 * Runs a change in a write bracket and judges a file error by whether the journal's commit count
 * has moved. Unmoved, the window is put back and the result is false; moved, the change counts as
 * stored although the save ended in an error. Only FileError is handled: another exception passes
 * through with neither putBack nor a box.
 */
#include "core/told_change.h"

#include <cstdint>

#include "core/other_till_words.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

bool changeInToldBracket(Till& till, const ToldChangeTexts& texts,
                         const std::function<void()>& change,
                         const std::function<void()>& putBack) {
    if (till.writeModeDepth > 0) {
        // True means here that the change was made, not yet that it is stored: that waits for the
        // outer bracket. A FileError passes to that bracket's owner, and putBack is not called.
        change();
        return true;
    }
    // Must be read before the bracket opens. With 7 here, 7 in the handler means not stored and 8
    // means stored.
    const uint64_t commitsBefore = till.rollbackJournal.commitCount();
    try {
        WriteModeScope bracket(till);
        change();
        bracket.commit();
        return true;
    } catch (const platform::FileError& error) {
        if (till.rollbackJournal.commitCount() == commitsBefore) {
            // Stack unwinding has already destroyed the bracket, so putBack runs outside it.
            putBack();
            const auto [notStored, stillOpen] = texts.notStoredNow
                                                    ? texts.notStoredNow()
                                                    : std::pair(texts.notStored, texts.stillOpen);
            // A file another till holds is let go once that till is done: nothing to mend.
            const std::string remedy =
                " " + whatToDoAfter(error, "Tarkista tietokansion yhteys ja yritä uudelleen."_w);
            till.boxes.show(" " + notStored + ": " + error.what() + ".\r\n" + stillOpen + remedy,
                            ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
            return false;
        }
        till.boxes.show(texts.stored + "; tallennuksen viimeistely ei onnistunut: "_w +
                            error.what() + ".\r\nTarkista tietokansion yhteys ja levytila."_w,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        return true;
    }
}

}  // namespace core
