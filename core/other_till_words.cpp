#include "core/other_till_words.h"

#include "platform/text.h"

namespace core {

using namespace platform::literals;

std::string waitForOtherTill() {
    return "Odota, että toinen kassa saa työnsä valmiiksi."_w;
}

}  // namespace core
