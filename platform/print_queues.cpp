#include "platform/print_queues.h"

#include <pwd.h>
#include <unistd.h>

#include <sstream>

#include "platform/file.h"
#include "platform/text.h"

namespace platform {
namespace {

std::vector<std::string> answerLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        line = trim(toWindows1252(line));
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The jobs of this program's user: another user's job on a shared queue is never taken for ours.
std::string userName() {
    const passwd* user = ::getpwuid(::geteuid());
    return user != nullptr && user->pw_name != nullptr ? user->pw_name : "";
}

}  // namespace

int cupsJobNumber(const std::string& jobName) {
    const std::size_t dash = jobName.rfind('-');
    if (dash == std::string::npos || dash + 1 == jobName.size()) return 0;
    for (std::size_t i = dash + 1; i < jobName.size(); ++i)
        if (jobName[i] < '0' || jobName[i] > '9') return 0;
    return static_cast<int>(leadingNumber(jobName.substr(dash + 1)));
}

std::optional<std::vector<std::string>> CupsPrintQueues::installed() {
    // A print system with no queue answers with nothing and success, one that is not running
    // too; a failure says only that it could not answer, never that it has no queue.
    const ClientResult answer = runClient({"lpstat", "-e"}, timeLimit_);
    if (!answer.output) return std::nullopt;
    return answerLines(*answer.output);
}

std::optional<std::string> CupsPrintQueues::defaultQueue() {
    // "system default destination: NAME", or "no system default destination".
    const ClientResult answer = runClient({"lpstat", "-d"}, timeLimit_);
    if (!answer.output) return std::nullopt;
    const std::vector<std::string> lines = answerLines(*answer.output);
    if (lines.empty()) return std::string();
    const std::size_t colon = lines.front().find(':');
    if (colon == std::string::npos) return std::string();
    return trim(lines.front().substr(colon + 1));
}

RawSubmission CupsPrintQueues::submitRaw(const std::string& queue, const std::string& file,
                                         const std::string& title) {
    const ClientResult answer = runClient(
        {"lp", "-d", toUtf8(queue), "-o", "raw", "-t", toUtf8(title), "--", nativePath(file)},
        timeLimit_);
    if (answer.timedOut) return {RawSubmission::Outcome::NoAnswer};
    if (!answer.output) return {RawSubmission::Outcome::Refused};
    // "request id is kuitti-12 (1 file(s))"
    std::istringstream words(*answer.output);
    std::string word;
    while (words >> word && word != "is") {
    }
    words >> word;
    return {RawSubmission::Outcome::Taken, cupsJobNumber(toWindows1252(word))};
}

std::optional<std::vector<int>> CupsPrintQueues::jobNumbers(const std::string& queue) {
    const ClientResult answer = runClient({"lpstat", "-W", "all", "-o", toUtf8(queue)}, timeLimit_);
    if (answer.timedOut) return std::nullopt;
    // A queue that is gone holds no job of ours any more.
    std::vector<int> numbers;
    if (!answer.output) return numbers;
    const std::string user = userName();
    // "kuitti-12   user   1024   date", one job a line.
    for (const std::string& line : answerLines(*answer.output)) {
        std::istringstream fields(line);
        std::string name;
        std::string owner;
        fields >> name >> owner;
        const int number = cupsJobNumber(name);
        if (number > 0 && (user.empty() || owner == user)) numbers.push_back(number);
    }
    return numbers;
}

bool CupsPrintQueues::running() {
    // "scheduler is running" or "scheduler is not running".
    const auto output = runClientProgram({"lpstat", "-r"}, timeLimit_);
    return !output || output->find("not running") == std::string::npos;
}

std::optional<bool> CupsPrintQueues::paused(const std::string& queue) {
    // "printer kuitti is idle.  enabled since ..." or "printer kuitti disabled since ...".
    const auto output = runClientProgram({"lpstat", "-p", toUtf8(queue)}, timeLimit_);
    if (!output) return std::nullopt;
    for (const std::string& line : answerLines(*output)) {
        std::istringstream words(line);
        std::string printer;
        std::string name;
        std::string state;
        words >> printer >> name >> state;
        if (printer == "printer" && name == queue) return state == "disabled";
    }
    return std::nullopt;
}

std::optional<bool> CupsPrintQueues::accepting(const std::string& queue) {
    // "kuitti accepting requests since ..." or "kuitti not accepting requests since ...".
    const ClientResult answer = runClient({"lpstat", "-a", toUtf8(queue)}, timeLimit_);
    if (answer.timedOut) return std::nullopt;
    // A queue it cannot tell of is left to the printing itself, which fails for one that is gone.
    if (!answer.output) return true;
    for (const std::string& line : answerLines(*answer.output)) {
        std::istringstream words(line);
        std::string name;
        std::string state;
        words >> name >> state;
        if (name == queue) return state == "accepting";
    }
    return true;
}

bool CupsPrintQueues::answersWithin(std::chrono::milliseconds check) {
    // A question the scheduler itself must answer: "lpstat -r" only connects, which a stopped
    // scheduler's socket still lets it do.
    return !runClient({"lpstat", "-d"}, check).timedOut;
}

}  // namespace platform
