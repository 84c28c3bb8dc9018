#include "cards/authorisation_program.h"

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "cards/authorisation_files.h"
#include "cards/authorisation_windows.h"
#include "core/companion_wait.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/process_launcher.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace cards {

namespace {

constexpr auto kAnswerPollInterval = std::chrono::milliseconds(10);
constexpr const char* kRefusedTitle = " VARMENNUSTA EI SAATU ";

enum class ProgramEnd { answered, silent };

// Whether the answer is there and the program has let it go: nobody holds it open.
bool answerComplete(const std::string& answer) {
    const std::string actual = platform::resolvePath(answer);
    if (!platform::fileExists(actual)) return false;
    try {
        const platform::File held = platform::File::openExclusive(actual);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

ProgramEnd waitForAnswer(core::Till& till, const std::string& program, const std::string& answer) {
    const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(till.companionWaitSeconds));
    auto deadline = std::chrono::steady_clock::now() + limit;
    const std::string native = platform::nativePath(program);
    for (;;) {
        if (answerComplete(answer)) return ProgramEnd::answered;
        if (till.launcher->companionExitStatus(native)) {
            // It may have answered just before it ended.
            return answerComplete(answer) ? ProgramEnd::answered : ProgramEnd::silent;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (!core::userWaitsOnCompanion(till, "mpvar.exe")) {
                till.launcher->stopCompanion(native);
                return ProgramEnd::silent;
            }
            deadline = std::chrono::steady_clock::now() + limit;
        }
        if (till.app != nullptr) till.app->doEvents();
        std::this_thread::sleep_for(kAnswerPollInterval);
    }
}

std::optional<AuthorisationAnswer> previousAnswer(const std::string& answer) {
    const std::string actual = platform::resolvePath(answer);
    if (!platform::fileExists(actual)) return std::nullopt;
    return readAuthorisationAnswer(platform::File::openSharedRead(actual).readAll());
}

// Starts the program and waits for its answer behind cdomv; the text of a refusal when there is
// none to read.
std::optional<std::string> runProgram(core::Till& till, const std::string& program,
                                      const std::string& answer) {
    std::vector<std::string> arguments{"-b"};
    const std::string settings = platform::resolvePath(till.dataFolder + "mpvar.cfg");
    if (platform::fileExists(settings)) {
        arguments.push_back("-cf");
        arguments.push_back(platform::nativePath(settings));
    }
    if (till.launcher == nullptr ||
        !till.launcher->startProgram(platform::nativePath(program), arguments,
                                     platform::WindowStyle::MinimisedNoFocus)) {
        return "Varmennusohjelmaa mpvar.exe ei voitu käynnistää."_w;
    }
    ProgramEnd end = ProgramEnd::silent;
    const auto wait = [&] { end = waitForAnswer(till, program, answer); };
    if (till.app != nullptr) {
        till.app->form<AuthorisationWaitWindow>().showWhile(wait);
    } else {
        wait();
    }
    if (end != ProgramEnd::answered) return std::string("Varmennusohjelma ei vastannut.");
    return std::nullopt;
}

}  // namespace

std::string authorisationProgramPath(const core::Till& till) {
    const std::string program = platform::resolvePath(till.programFolder + "mpvar.exe");
    return platform::fileExists(program) ? program : std::string();
}

void authoriseThroughProgram(core::Till& till, ui::TextBox& code, platform::Currency amount) {
    CardsState& state = till.cards;
    code.setTag("");
    state.cardTrackText = trackForAuthorisation(state.cardTrackText);
    const std::string program = authorisationProgramPath(till);
    const std::string answer = till.programFolder + "mpvar.ret";

    AuthorisationRequest request;
    request.amount = amount;
    request.cardNumber = state.cardNumber;
    request.cardExpiry = state.cardExpiry;
    request.cardTrackText = state.cardTrackText;
    request.transactionType = state.cardTransactionType;
    request.paymentOnly = till.sale.paymentOnlyMode != 0;
    if (amount < platform::Currency{}) request.previous = previousAnswer(answer);
    core::replaceTextFile(platform::resolvePath(till.programFolder + "mpvar.dat"),
                          composeAuthorisationRequest(request));
    platform::deleteFile(platform::resolvePath(answer));

    ui::Screen* screen = till.app != nullptr ? &till.app->screen() : nullptr;
    if (screen != nullptr) screen->setMousePointer(ui::kPointerHourglass);
    till.devices.serialControl.port.close();
    // Inside a write bracket the data files stay in its keeping.
    const bool letFilesGo = till.writeModeDepth == 0;
    if (letFilesGo) till.files.closeAll();
    std::optional<std::string> refusal = runProgram(till, program, answer);
    if (letFilesGo) core::manageDataFiles(till, 0);
    if (screen != nullptr) screen->setMousePointer(ui::kPointerDefault);

    AuthorisationAnswer answered;
    if (!refusal) {
        answered = readAuthorisationAnswer(
            platform::File::openSharedRead(platform::resolvePath(answer)).readAll());
        if (answered.result != "00" || answered.code.empty()) {
            refusal = answered.message.empty() ? "Varmennus ei onnistunut." : answered.message;
        }
    }
    code.form().setFocus();
    if (refusal) {
        till.boxes.show(*refusal, ui::kOkOnly, kRefusedTitle);
        return;
    }
    code.setText(answered.code);
    code.setTag("X");
}

}  // namespace cards
