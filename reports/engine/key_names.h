#pragma once
// The names of the keys a product list shows (group, class, supplier): the 25 characters after
// the type letter of the key record, read once a run for each key met.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace core {
struct Till;
}

namespace reports::engine {

class KeyNames {
  public:
    explicit KeyNames(core::Till& till) : till_(till) {}

    // The name of key record n of DALMO.005; nothing for a number below 1 or past the file.
    const std::optional<std::string>& find(int32_t keyRecordNumber);
    // The same, 25 blanks for a key that is not there.
    std::string name(int32_t keyRecordNumber);

  private:
    core::Till& till_;
    std::unordered_map<int32_t, std::optional<std::string>> names_;
};

}  // namespace reports::engine
