#include "core/companion_wait.h"

#include <chrono>
#include <thread>

#include "core/companion_start.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

std::chrono::steady_clock::duration waitLimit(const Till& till) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(till.companionWaitSeconds));
}

}  // namespace

bool userWaitsOnCompanion(Till& till, const std::string& program) {
    return till.boxes.show("Ohjelma "_w + platform::trim(program) +
                               " ei ole vielä päättynyt. Odotetaanko edelleen ?"_w,
                           ui::kYesNo + ui::kIconQuestion, "Kysymys") == ui::kAnswerYes;
}

CompanionEnd waitForCompanion(Till& till, const std::string& program) {
    if (till.launcher == nullptr) return CompanionEnd::failed;
    const std::string file = findCompanion(till, program);
    const auto path = platform::nativePath(file.empty() ? program : file);
    auto deadline = std::chrono::steady_clock::now() + waitLimit(till);
    for (;;) {
        if (const auto status = till.launcher->companionExitStatus(path)) {
            return *status == 0 ? CompanionEnd::done : CompanionEnd::failed;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (!userWaitsOnCompanion(till, program)) {
                till.launcher->stopCompanion(path);
                return CompanionEnd::stopped;
            }
            deadline = std::chrono::steady_clock::now() + waitLimit(till);
        }
        if (till.app != nullptr) till.app->doEvents();
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace core
