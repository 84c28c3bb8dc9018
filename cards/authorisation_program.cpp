#include "cards/authorisation_program.h"

#include <chrono>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cards/authorisation_files.h"
#include "cards/authorisation_windows.h"
#include "cards/cards_state.h"
#include "core/companion_wait.h"
#include "core/customer_display.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/process_launcher.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace cards {

using namespace platform::literals;

namespace {

constexpr auto kAnswerPollInterval = std::chrono::milliseconds(10);
// How long the answer must lie unchanged, all its values there, before it is taken while the
// program still runs: a writer that pauses between its parts is not read half-way.
constexpr auto kAnswerSettleTime = std::chrono::milliseconds(300);
constexpr const char* kRefusedTitle = " VARMENNUSTA EI SAATU ";

// The answer file's text, or nothing while it is missing or cannot be read.
std::optional<std::string> answerText(const std::string& answer) {
    const std::string actual = platform::resolvePath(answer);
    if (!platform::fileExists(actual)) return std::nullopt;
    try {
        return platform::File::openSharedRead(actual).readAll();
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

// The separators (a comma or a line end) outside quotation marks, and whether a quotation is
// left open. A cut-off answer ("00","654) lacks its later values.
struct AnswerShape {
    int separators = 0;
    bool quoted = false;
};

AnswerShape answerShape(std::string_view text) {
    AnswerShape shape;
    for (const char c : text) {
        if (c == '"') shape.quoted = !shape.quoted;
        if (shape.quoted) continue;
        if (c == ',' || c == '\n') ++shape.separators;
    }
    return shape;
}

// The answer is written to its end: four values, each closed by its separator and the last by
// a line end, no quotation left open.
bool answerComplete(std::string_view text) {
    const AnswerShape shape = answerShape(text);
    return !shape.quoted && shape.separators >= 4 && text.back() == '\n';
}

// A program that has ended writes no more: its answer is whole when all four values are there
// and no quotation is left open, the last line end may be missing.
bool answerWholeAfterEnd(std::string_view text) {
    const AnswerShape shape = answerShape(text);
    return !shape.quoted && shape.separators >= 3;
}

// Watches the answer file while the program runs. It is taken once whole and no longer
// changing; after the program has ended, as it lies.
class AnswerWatch {
  public:
    explicit AnswerWatch(std::string answer) : answer_(std::move(answer)) {}

    std::optional<std::string> whole() {
        const std::optional<std::string> text = answerText(answer_);
        const auto now = std::chrono::steady_clock::now();
        if (text != seen_) {
            seen_ = text;
            since_ = now;
            return std::nullopt;
        }
        if (!text || !answerComplete(*text) || now - since_ < kAnswerSettleTime) {
            return std::nullopt;
        }
        return text;
    }
    // The answer as it lies once the program has ended, or why there is none to take.
    struct Ended {
        std::optional<std::string> text;
        std::string refusal;
    };
    Ended afterEnd(int exitStatus) const {
        std::optional<std::string> text = answerText(answer_);
        if (!text) return {std::nullopt, "Varmennusohjelma ei vastannut."};
        if (!answerWholeAfterEnd(*text)) {
            const std::string ended = exitStatus < 0 ? "Varmennusohjelma keskeytyi"_w
                                                     : "Varmennusohjelma päättyi (tila "_w +
                                                           std::to_string(exitStatus) + ")";
            return {std::nullopt, ended + ", ja sen vastaus jäi kesken. Korttia ei varmennettu."_w};
        }
        return {std::move(text), {}};
    }

  private:
    std::string answer_;
    std::optional<std::string> seen_;
    std::chrono::steady_clock::time_point since_;
};

// Starts the program and waits for its answer behind cdomv: the answer's text, or the refusal
// to show when there is none.
struct ProgramRun {
    std::optional<std::string> answer;
    std::string refusal;
};

// The answer's text, or the refusal when the program ended without a whole one or the user gave
// up on it.
ProgramRun waitForAnswer(core::Till& till, const std::string& program, const std::string& answer) {
    const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(till.companionWaitSeconds));
    auto deadline = std::chrono::steady_clock::now() + limit;
    const std::string native = platform::nativePath(program);
    AnswerWatch watch(answer);
    for (;;) {
        if (auto text = watch.whole()) return {std::move(text), {}};
        if (const std::optional<int> status = till.launcher->companionExitStatus(native)) {
            // It may have answered just before it ended: what it wrote is all there will be, and
            // a part of an answer is no answer.
            AnswerWatch::Ended ended = watch.afterEnd(*status);
            return {std::move(ended.text), std::move(ended.refusal)};
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (!core::userWaitsOnCompanion(till, "mpvar.exe")) {
                till.launcher->stopCompanion(native);
                return {std::nullopt, "Varmennusohjelma ei vastannut."};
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

// Starts the program and waits for its answer behind cdomv.
ProgramRun runProgram(core::Till& till, const std::string& program, const std::string& answer) {
    std::vector<std::string> arguments{"-b"};
    const std::string settings = platform::resolvePath(till.dataFolder + "mpvar.cfg");
    if (platform::fileExists(settings)) {
        arguments.push_back("-cf");
        arguments.push_back(platform::nativePath(settings));
    }
    if (till.launcher == nullptr ||
        !till.launcher->startProgram(platform::nativePath(program), arguments,
                                     platform::WindowStyle::MinimisedNoFocus)) {
        return {std::nullopt, "Varmennusohjelmaa mpvar.exe ei voitu käynnistää."_w};
    }
    ProgramRun run;
    const auto wait = [&] { run = waitForAnswer(till, program, answer); };
    if (till.app != nullptr) {
        till.app->form<AuthorisationWaitWindow>().showWhile(wait);
    } else {
        wait();
    }
    return run;
}

}  // namespace

std::string authorisationProgramPath(const core::Till& till) {
    const std::string program = platform::resolvePath(till.programFolder + "mpvar.exe");
    return platform::fileExists(program) ? program : std::string();
}

void authoriseThroughProgram(core::Till& till, ui::TextBox& code, platform::Currency amount,
                             bool moneyMovement) {
    CardsState& state = till.cards;
    state.codeAuthorisedOnline = false;
    state.cardTrackText = trackForAuthorisation(state.cardTrackText);
    const std::string program = authorisationProgramPath(till);
    const std::string answer = till.programFolder + "mpvar.ret";

    AuthorisationRequest request;
    request.amount = amount;
    request.cardNumber = state.cardNumber;
    request.cardExpiry = state.cardExpiry;
    request.cardTrackText = state.cardTrackText;
    request.transactionType = state.cardTransactionType;
    request.paymentOnly = moneyMovement;
    if (amount < platform::Currency{}) request.previous = previousAnswer(answer);
    core::replaceTextFile(till, platform::resolvePath(till.programFolder + "mpvar.dat"),
                          composeAuthorisationRequest(request));
    platform::deleteFile(platform::resolvePath(answer));

    ui::Screen* screen = till.app != nullptr ? &till.app->screen() : nullptr;
    if (screen != nullptr) screen->setMousePointer(ui::kPointerHourglass);
    core::closeDevicesSerialPort(till);
    // Inside a write bracket the data files stay in its keeping.
    const bool letFilesGo = till.writeModeDepth == 0;
    if (letFilesGo) till.files.closeAll();
    const ProgramRun run = runProgram(till, program, answer);
    if (letFilesGo) core::manageDataFiles(till, 0);
    if (screen != nullptr) screen->setMousePointer(ui::kPointerDefault);

    std::string refusal = run.refusal;
    AuthorisationAnswer answered;
    if (run.answer) {
        answered = readAuthorisationAnswer(*run.answer);
        if (answered.result != "00" || answered.code.empty()) {
            refusal = answered.message.empty() ? "Varmennus ei onnistunut." : answered.message;
        }
    }
    code.form().setFocus();
    if (!refusal.empty()) {
        till.boxes.show(refusal, ui::kOkOnly, kRefusedTitle);
        return;
    }
    code.setText(answered.code);
    state.codeAuthorisedOnline = true;
}

}  // namespace cards
