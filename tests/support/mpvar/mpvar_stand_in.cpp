// A stand-in for the authorisation program mpvar.exe, for the tests of the online authorisation:
// copied into a test's program folder as mpvar.exe, it does what the script mpvar.script beside
// it says. It records its arguments, one a line, in mpvar.args and the request mpvar.dat as it
// found it in mpvar.seen, and then, by the script's lines (key=value):
//   answer=<bytes>   what it writes as mpvar.ret (\r and \n written as such);
//   delay=<ms>       how long it works before it answers;
//   hold=<ms>        how long it keeps mpvar.ret locked against everyone, half written;
//   split=<n>        writes the first n bytes of the answer first, the rest after the hold
//                    (default: half of it);
//   lock=no          writes mpvar.ret without any lock, as an outside program does;
//   linger=<ms>      how long it goes on running after it has answered;
//   mode=answer      answers (the default); silent: never answers and runs until ended;
//                    exit: ends at once without an answer;
//   status=<n>       the exit status it ends with once it has answered (default 0).

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "platform/file.h"

namespace {

std::string folderOf(const std::string& program) {
    const std::size_t slash = program.find_last_of('/');
    return slash == std::string::npos ? "./" : program.substr(0, slash + 1);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'r' || text[i + 1] == 'n')) {
            out += text[i + 1] == 'r' ? '\r' : '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void pause(const std::string& milliseconds) {
    if (milliseconds.empty()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stol(milliseconds)));
}

// The till reads the answer file while it waits for one: opened for itself alone, the file may be
// held by that read for a moment, and the program tries again, as the real one waits its turn.
platform::File openAnswer(const std::string& path, platform::Share share) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    for (;;) {
        try {
            return platform::File::open(path, platform::Access::ReadWrite, share,
                                        platform::Create::IfMissing);
        } catch (const platform::FileError& error) {
            if (!error.isSharingConflict() || std::chrono::steady_clock::now() >= until) throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = folderOf(argv[0]);
    {
        std::ofstream args(folder + "mpvar.args", std::ios::binary);
        for (int i = 1; i < argc; ++i) args << argv[i] << "\n";
        std::ofstream seen(folder + "mpvar.seen", std::ios::binary);
        seen << fileText(folder + "mpvar.dat");
    }
    std::map<std::string, std::string> script;
    std::istringstream lines(fileText(folder + "mpvar.script"));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) script[line.substr(0, equals)] = line.substr(equals + 1);
    }
    const std::string mode = script.contains("mode") ? script["mode"] : "answer";
    if (mode == "exit") return 0;
    if (mode == "silent") {
        std::this_thread::sleep_for(std::chrono::minutes(10));
        return 0;
    }
    pause(script["delay"]);
    const std::string answer = unescaped(script["answer"]);
    const platform::Share share =
        script["lock"] == "no" ? platform::Share::DenyNone : platform::Share::DenyAll;
    platform::File written = openAnswer(folder + "mpvar.ret", share);
    written.truncate(0);
    const std::size_t first =
        script["split"].empty() ? answer.size() / 2
                                : std::min<std::size_t>(std::stoul(script["split"]), answer.size());
    written.writeAt(0, std::string_view(answer).substr(0, first));
    written.sync();
    pause(script["hold"]);
    written.writeAt(static_cast<int64_t>(first), std::string_view(answer).substr(first));
    written.sync();
    pause(script["linger"]);
    return script["status"].empty() ? 0 : std::stoi(script["status"]);
}
