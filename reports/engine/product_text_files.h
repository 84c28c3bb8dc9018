#pragma once
// The products' own text files in the data folder ("<code>.txt", any letter case), which the web
// shop's list takes as the products' descriptions.

#include <map>
#include <optional>
#include <string>

namespace reports::engine {

class ProductTextFiles {
  public:
    // Lists the folder's text files once.
    explicit ProductTextFiles(std::string folder);

    // The whole text of the product's file; nothing when it has none, when it cannot be read, or
    // when the code could name a file elsewhere (it holds "/", "\", ":" or "..").
    std::optional<std::string> read(const std::string& code) const;

  private:
    std::string folder_;
    // Upper-cased names to the names on disk.
    std::map<std::string, std::string> names_;
};

}  // namespace reports::engine
