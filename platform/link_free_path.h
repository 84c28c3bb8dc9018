#pragma once
// Folders whose insides anyone who can write the shared data folder may have laid out. A symbolic
// link there, at a subfolder as well as at a file, could lead a till's writes anywhere: below such
// a folder no file operation of this module follows a link at any part of a path. The folder's
// own path is the till's setting and is taken as it stands.

#include <string>

namespace platform {

// From now on no link below `folder` (ending with "/") is followed, at any part of a path.
void refuseLinksBelow(const std::string& folder);

// Where the last name of a path lies, for the *at calls of the system: the descriptor of its
// folder and the name in it. Below a folder given to refuseLinksBelow, every part between that
// folder and the last name is opened in turn without following a link, so that no link planted
// on the way is passed, and the caller must not follow one at the last name either (confined()).
// Any other path is left to the system as it stands.
class PathPlace {
  public:
    // `path` in the program's form (Windows-1252); a "/" at its end is passed over.
    explicit PathPlace(const std::string& path);
    PathPlace(const PathPlace&) = delete;
    PathPlace& operator=(const PathPlace&) = delete;
    ~PathPlace();

    // Whether the last name's folder was reached; else error() tells why (an errno value,
    // ELOOP when a part is a link) and stoppedAt() names the part.
    bool reached() const { return error_ == 0; }
    int error() const { return error_; }
    const std::string& stoppedAt() const { return stoppedAt_; }
    // Whether the path lies below a folder whose links are refused.
    bool confined() const { return confined_; }
    int folder() const { return folder_; }
    const char* name() const { return name_.c_str(); }
    // The folder of the last name opened for reading its list of names; -1 with errno set when
    // it cannot be.
    int openFolderForListing() const;
    // The last name itself opened as a folder for reading its list (not followed when it is a
    // link and the path is confined); -1 with errno set when it cannot be.
    int openAsFolder() const;

  private:
    int folder_;
    std::string name_;        // native; the whole path when folder_ is the current folder
    std::string folderPath_;  // native, ending with "/": the last name's folder
    int error_ = 0;
    std::string stoppedAt_;
    bool confined_ = false;
};

}  // namespace platform
