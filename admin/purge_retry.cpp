#include "admin/purge_retry.h"

#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace admin {

using namespace platform::literals;

bool retryAfterPurge(core::Till& till, const std::string& missing, std::string reason,
                     const std::function<void()>& step) {
    for (;;) {
        const int answer =
            till.boxes.show("Vanhat tiedot on poistettu, mutta "_w + missing + ": " + reason +
                                ".\r\nVapauta levytilaa tai korjaa levy ja valitse Uudelleen."_w,
                            ui::kRetryCancel + ui::kIconExclamation, " HUOMAUTUS");
        if (answer != ui::kAnswerRetry) return false;
        try {
            step();
            return true;
        } catch (const platform::FileError& error) {
            reason = error.what();
        }
    }
}

}  // namespace admin
