// make_messages <source> <output>: builds the message file from its readable source. A fault in
// the source stops the build instead of shipping a wrong file.

#include <iostream>

#include "resources/message_catalogue.h"
#include "resources/source_tool.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_messages <source> <output>\n";
        return 2;
    }
    return resources::convertSource(
        argv[1], argv[2],
        [](const std::string& text) {
            return resources::buildMessageFile(resources::parseMessageSource(text));
        },
        "message file");
}
