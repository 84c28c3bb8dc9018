/*
 * Takes lines that are already composed to their export file through an appender and tells the
 * user the outcome. The appender decides whether failed bytes can be kept for the next day close,
 * and that answer shapes both the message and the return value. Messages are held back until the
 * write-mode bracket has been left.
 */
#include "dayclose/export_batch.h"

#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "dayclose/day_close_plan.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace dayclose {

using namespace platform::literals;

void showExportMessages(core::Till& till, const std::vector<ExportMessage>& messages) {
    for (const ExportMessage& message : messages) {
        till.boxes.show(message.prompt, message.style, message.title);
    }
}

void DirectAppender::append(const std::string& path, std::string_view bytes) {
    core::appendTextFile(path, bytes);
}

std::string keptForNextDayClose(const core::Till& till, const std::string& path) {
    return "Rivit säilytettiin päivän lopetuksen tiedostoon "_w + till.dataFolder +
           dayClosePlanName(till) + ", ja ne kirjoitetaan tiedostoon " + path +
           " seuraavassa päivän lopetuksessa ennen sen omia rivejä, kerran."_w;
}

bool appendExportBatch(core::Till& till, const ExportBatch& batch, ExportAppender& appender,
                       const FailureText& failed) {
    // Nothing to append: the messages say why, and false tells the caller that no lines reached a
    // file.
    if (batch.path.empty()) {
        showExportMessages(till, batch.messages);
        return false;
    }
    std::string failure;
    bool kept = false;
    core::WriteModeScope bracket(till);
    // AppendLeftInFile is itself a FileError, so it must be caught first; its message has to warn
    // that some of the lines may already be in the file.
    try {
        appender.append(batch.path, batch.bytes);
    } catch (const core::AppendLeftInFile& left) {
        kept = appender.keep(batch.path, batch.bytes);
        failure = failed(left, kept) +
                  (kept ? " Seuraava päivän lopetus katsoo ensin, mitä riveistä tiedostossa jo "
                          "on, eikä kirjoita niitä kahdesti."_w
                        : " Tarkista tiedosto, ennen kuin kirjoitat rivit siihen uudelleen, "
                          "etteivät ne ole siinä kahdesti."_w);
    } catch (const platform::FileError& error) {
        // Kept before the message is worded, since the text depends on whether that succeeded.
        kept = appender.keep(batch.path, batch.bytes);
        failure = failed(error, kept);
    }
    // Reached after a failure too, so that no message box holds the bracket open while other tills
    // wait.
    bracket.commit();
    if (!failure.empty()) {
        till.boxes.show(failure, ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        return kept;
    }
    showExportMessages(till, batch.messages);
    return true;
}

}  // namespace dayclose
