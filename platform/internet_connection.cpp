#include "platform/internet_connection.h"

#include <fstream>
#include <sstream>
#include <string>

namespace platform {

bool SystemInternetConnection::connected() {
    std::ifstream routes("/proc/net/route");
    std::string line;
    // The heading line first; then per route its interface, destination and gateway in hex.
    std::getline(routes, line);
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string interface;
        std::string destination;
        if (fields >> interface >> destination && destination == "00000000" && interface != "lo") {
            return true;
        }
    }
    return false;
}

}  // namespace platform
