// EmvCard.Exe, a stand-in terminal program for the tests and for trying the till without a
// terminal: it takes the till's request (platform/emv_exchange.h) and answers from the script
// file that the environment variable NOXWIN_EMV_SCRIPT names, one command a line:
//
//     print TEXT        a print event with TEXT ("\r", "\n" and "\\" as escapes)
//     delay SECONDS     waits that long (a decimal number)
//     reference TEXT    the card reference of the answer
//     result TEXT       the result code of the answer ("C1" ...)
//     receipt TEXT      the receipt text of the answer (escapes as for print)
//     approve           answers True with the reference, result and receipt given so far
//     decline           answers False
//     hang              never answers: waits until it is ended
//     exit              ends without an answer
//     garbage           writes an answer that cannot be read, and ends
//
// A script that ends without an answer ends the program without one. With NOXWIN_EMV_LOG set the
// request is appended to that file, followed by a line "--". Started without the argument
// "--request" (as the till starts the terminal's own window) it ends at once.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "platform/emv_exchange.h"

namespace {

std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return out;
}

void answer(const std::string& name, const std::string& value) {
    std::cout << platform::emvAnswerItem(name, value) << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != platform::kEmvRequestArgument) return 0;
    const std::string request((std::istreambuf_iterator<char>(std::cin)),
                              std::istreambuf_iterator<char>());
    if (const char* log = std::getenv("NOXWIN_EMV_LOG")) {
        std::ofstream(log, std::ios::app | std::ios::binary) << request << "--\n";
    }
    const char* scriptName = std::getenv("NOXWIN_EMV_SCRIPT");
    std::ifstream script(scriptName != nullptr ? scriptName : "");
    std::string reference;
    std::string result;
    std::string receipt;
    std::string line;
    while (std::getline(script, line)) {
        const std::size_t blank = line.find(' ');
        const std::string command = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (command == "print") {
            answer("PrintText", unescaped(rest));
        } else if (command == "delay") {
            std::this_thread::sleep_for(std::chrono::duration<double>(std::atof(rest.c_str())));
        } else if (command == "reference") {
            reference = rest;
        } else if (command == "result") {
            result = rest;
        } else if (command == "receipt") {
            receipt = unescaped(rest);
        } else if (command == "approve") {
            answer("CardReference", reference);
            answer("ResultText", result);
            answer("ReceiptText", receipt);
            answer("RunTransaction", "True");
            return 0;
        } else if (command == "decline") {
            answer("RunTransaction", "False");
            return 0;
        } else if (command == "hang") {
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        } else if (command == "exit") {
            return 0;
        } else if (command == "garbage") {
            std::cout << "This is no answer\n" << std::flush;
            return 0;
        }
    }
    return 0;
}
