/*
 * Runs one card transaction as one run of an outside program. The members set beforehand become
 * request lines on the program's standard input, and its standard output is cut into items until
 * the answer comes. Only an approved transaction passes its collected items on to get(). The whole
 * call stays on the caller's thread: the wait is a loop of short polls with the window events run
 * in between. The process object lives inside the call, so each way out of it also ends the
 * program.
 */
#include "platform/emv_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <thread>

#include "platform/emv_exchange.h"
#include "platform/file.h"
#include "platform/spawn_arguments.h"
#include "platform/spawn_objects.h"
#include "platform/text.h"

extern char** environ;

namespace platform {

namespace {

using TerminalClock = std::chrono::steady_clock;

constexpr int kTerminalPollMilliseconds = 10;
// After its answer the program has this long to end by itself before it is ended.
constexpr auto kTerminalEndGrace = std::chrono::seconds(2);

// The started terminal program: ended with whatever it started and collected, however the call
// ends, so that no process of it is left.
class TerminalProcess {
  public:
    TerminalProcess() = default;
    TerminalProcess(const TerminalProcess&) = delete;
    TerminalProcess& operator=(const TerminalProcess&) = delete;
    ~TerminalProcess() { stop(); }

    // Returns true once the program runs, even if it took only part of the request. Meant to be
    // called once per object, as a second start would overwrite the process id that stop() needs.
    bool start(const std::string& program, const std::string& request) {
        int inputEnds[2];
        // A socket pair and not a pipe, because MSG_NOSIGNAL works only on sockets: writing to a
        // program that has already ended then gives an error instead of a SIGPIPE that would kill
        // the till.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, inputEnds) != 0) return false;
        Descriptor inputOurs(inputEnds[0]);
        Descriptor inputTheirs(inputEnds[1]);
        int outputEnds[2];
        if (::pipe2(outputEnds, O_CLOEXEC) != 0) return false;
        output_ = std::make_unique<Descriptor>(outputEnds[0]);
        Descriptor outputTheirs(outputEnds[1]);

        SpawnActions actions;
        // The copies made by dup2 lose the close-on-exec mark that the originals carry, so just
        // these ends survive into the program.
        posix_spawn_file_actions_adddup2(actions.get(), inputTheirs.get(), STDIN_FILENO);
        posix_spawn_file_actions_adddup2(actions.get(), outputTheirs.get(), STDOUT_FILENO);
        posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // No file of the till, and none of its locks, reaches the terminal program.
        posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
        // A group of its own, so that stopping it also stops what it started.
        SpawnAttributes attributes;
        posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(attributes.get(), 0);
        std::vector<std::string> arguments{nativePath(program), kEmvRequestArgument};
        const std::vector<char*> argv = pointersTo(arguments);
        if (::posix_spawn(&process_, argv[0], actions.get(), attributes.get(), argv.data(),
                          environ) != 0) {
            process_ = 0;
            return false;
        }
        // The till must give up its copy of the output's write end, or the read would never report
        // the end of the output.
        inputTheirs.reset();
        outputTheirs.reset();
        // The request is a few short lines; a program that does not read them still answers.
        std::size_t sent = 0;
        while (sent < request.size()) {
            const ssize_t n =
                ::send(inputOurs.get(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            // A failed send does not fail the start; whether the call succeeds is decided by what
            // the program answers.
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    int output() const { return output_ ? output_->get() : -1; }

    // Gives a program that has answered a moment to end by itself, then stops it.
    void finish() {
        const auto deadline = TerminalClock::now() + kTerminalEndGrace;
        while (process_ > 0 && TerminalClock::now() < deadline) {
            int status = 0;
            const pid_t done = ::waitpid(process_, &status, WNOHANG);
            if (done == process_ || (done < 0 && errno != EINTR)) {
                // A collected process id may be given to another process, so it is forgotten at
                // once and stop() sends no signal to it.
                process_ = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kTerminalPollMilliseconds));
        }
        stop();
    }

    void stop() {
        // Zero must not reach the kill below: a negated 0 is still 0, which signals the till's own
        // process group.
        if (process_ <= 0) return;
        ::kill(-process_, SIGKILL);
        int status = 0;
        while (::waitpid(process_, &status, 0) < 0 && errno == EINTR) {
        }
        process_ = 0;
    }

  private:
    pid_t process_ = 0;
    std::unique_ptr<Descriptor> output_;
};

// "waiting" also covers a read that brought bytes; "ended" means that no process holds the
// output's write end any more.
enum class ReadResult { waiting, ended, failed };

// Reads what the program wrote, without waiting longer than one poll.
ReadResult readSome(int fd, std::string& pending) {
    pollfd wanted{fd, POLLIN, 0};
    const int ready = ::poll(&wanted, 1, kTerminalPollMilliseconds);
    if (ready < 0 && errno != EINTR) return ReadResult::failed;
    // A timeout and an interrupted poll both count as nothing yet, so the caller gets to its
    // events and deadline.
    if (ready <= 0) return ReadResult::waiting;
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) return errno == EINTR ? ReadResult::waiting : ReadResult::failed;
    if (got == 0) return ReadResult::ended;
    pending.append(buffer, static_cast<std::size_t>(got));
    return ReadResult::waiting;
}

// Items with other names give nullopt and are passed over by the caller.
std::optional<EmvMember> answeredMember(const std::string& name) {
    for (const EmvMember member :
         {EmvMember::CardReference, EmvMember::ResultText, EmvMember::ReceiptText}) {
        if (name == emvMemberName(member)) return member;
    }
    return std::nullopt;
}

}  // namespace

const char* emvMemberName(EmvMember member) {
    switch (member) {
        case EmvMember::FlagA:
            return "FlagA";
        case EmvMember::FlagB:
            return "FlagB";
        case EmvMember::RefundReference:
            return "RefundReference";
        case EmvMember::AmountInCents:
            return "AmountInCents";
        case EmvMember::TerminalSetting:
            return "TerminalSetting";
        case EmvMember::CardReference:
            return "CardReference";
        case EmvMember::ResultText:
            return "ResultText";
        case EmvMember::ReceiptText:
            return "ReceiptText";
        case EmvMember::RunTransaction:
            return "RunTransaction";
    }
    return "";
}

// The last line relies on text being the only alternative left; a new type in EmvValue needs its
// own branch before it.
std::string emvValueText(const EmvValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    if (const int32_t* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    return std::get<std::string>(value);
}

bool isEmvFolderSetting(const std::string& setting) {
    return (setting.size() >= 2 && setting[1] == ':') || setting.starts_with("\\\\") ||
           setting.starts_with("/");
}

// resolvePath returns the path unchanged when it finds no other spelling, so the existence check
// decides. "/srv/terminal" is tried as "/srv/terminal/EmvCard.Exe".
std::string findEmvCardProgram(const std::string& folder) {
    std::string base = folder;
    if (!base.empty() && base.back() != '/' && base.back() != '\\') base += '/';
    const std::string path = resolvePath(base + "EmvCard.Exe");
    return fileExists(path) ? path : std::string();
}

// The setting is also kept apart from the list, because runTransaction empties the list before it
// looks for the program, and later transactions may not set it again.
void EmvTerminalProgram::put(EmvMember member, const EmvValue& value) {
    if (member == EmvMember::TerminalSetting) terminalSetting_ = emvValueText(value);
    members_.emplace_back(member, value);
}

std::string EmvTerminalProgram::get(EmvMember member) const {
    const auto found = answer_.find(member);
    return found == answer_.end() ? std::string() : found->second;
}

std::string EmvTerminalProgram::programPath() const {
    return findEmvCardProgram(isEmvFolderSetting(terminalSetting_) ? terminalSetting_
                                                                   : programFolder_);
}

bool EmvTerminalProgram::runTransaction(int16_t& kind, const EmvCallEvents& events) {
    // Cleared first, so that after a failed call get() cannot return an earlier payment's
    // reference or receipt.
    answer_.clear();
    std::string request;
    for (const auto& [member, value] : members_) {
        request += emvRequestLine(emvMemberName(member), emvValueText(value));
    }
    members_.clear();
    request += emvRequestLine(emvMemberName(EmvMember::RunTransaction), std::to_string(kind));

    const std::string program = programPath();
    TerminalProcess terminal;
    if (program.empty() || !terminal.start(program, request)) return false;

    std::map<EmvMember, std::string> answered;
    std::string pending;
    auto deadline = TerminalClock::now() + events.patience;
    for (;;) {
        const ReadResult read = readSome(terminal.output(), pending);
        bool unreadable = false;
        // Items are taken before the read result is judged, so an answer that arrived just before
        // the output ended still counts.
        while (const std::optional<EmvAnswerItem> item = takeEmvAnswerItem(pending, unreadable)) {
            if (item->name == "PrintText") {
                if (events.printText) events.printText(item->value);
            } else if (item->name == emvMemberName(EmvMember::RunTransaction)) {
                terminal.finish();
                if (item->value != "True") return false;
                answer_ = std::move(answered);
                return true;
            } else if (const std::optional<EmvMember> member = answeredMember(item->name)) {
                // A repeated item replaces the earlier one.
                answered[*member] = item->value;
            }
        }
        if (unreadable || read != ReadResult::waiting) return false;
        if (events.runEvents) events.runEvents();
        // The period runs from the start or from the last waitOn, not from the last output: with
        // 60000 ms the question comes after a minute even if texts were printed meanwhile.
        if (TerminalClock::now() >= deadline) {
            if (!events.waitOn || !events.waitOn()) return false;
            deadline = TerminalClock::now() + events.patience;
        }
    }
}

}  // namespace platform
