#include "dayclose/export_batch.h"

#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "ui/message_box.h"

namespace dayclose {

void showExportMessages(core::Till& till, const std::vector<ExportMessage>& messages) {
    for (const ExportMessage& message : messages) {
        till.boxes.show(message.prompt, message.style, message.title);
    }
}

void DirectAppender::append(const std::string& path, std::string_view bytes) {
    core::appendTextFile(path, bytes);
}

bool appendExportBatch(core::Till& till, const ExportBatch& batch, ExportAppender& appender,
                       const std::function<std::string(const platform::FileError&)>& failed) {
    if (batch.path.empty()) {
        showExportMessages(till, batch.messages);
        return false;
    }
    std::string failure;
    core::WriteModeScope bracket(till);
    try {
        appender.append(batch.path, batch.bytes);
    } catch (const platform::FileError& error) {
        failure = failed(error);
    }
    bracket.leave();
    if (!failure.empty()) {
        till.boxes.show(failure, ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        return false;
    }
    showExportMessages(till, batch.messages);
    return true;
}

}  // namespace dayclose
