// make_message_numbers <source> <header>: writes the enum of message names from the message
// file's readable source, so that the program names each message as DALMO.MSG numbers it.

#include <iostream>

#include "resources/message_catalogue.h"
#include "resources/source_tool.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_message_numbers <source> <header>\n";
        return 2;
    }
    return resources::convertSource(
        argv[1], argv[2],
        [](const std::string& text) {
            return resources::buildMessageNumberHeader(resources::parseMessageSource(text));
        },
        "message number header");
}
