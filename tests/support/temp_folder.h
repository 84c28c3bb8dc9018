#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include <string>

namespace testing_support {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with a trailing "/", as the program's folder texts end.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    // Creates a subfolder and returns its path with a trailing "/".
    std::string subfolder(const std::string& name) const;
    // The folder as a folder beside it names it: "../" + its own name + "/" (all temporary
    // folders lie side by side).
    std::string fromBeside() const;

  private:
    std::string path_;
};

// Whole content of a file as bytes ("" when missing), and writing one.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

}  // namespace testing_support
