#pragma once
// The customer's collective lines file as the shared data folder may hold it: anything else at
// its name (a folder, a link, a pipe) holds no lines, yet is no sign that they were invoiced
// either; it is named for what it is, never followed or opened.

#include <optional>
#include <string>

namespace invoicing {

// "nimellä <path> on kansio, ei asiakkaan kokoomalaskun rivien tiedosto" where no plain file
// stands at `path`, something else does; none for a plain file or nothing at all.
std::optional<std::string> notCollectiveLinesFile(const std::string& path);

// What the user does about it: the sales' lines go to that name.
std::string collectiveLinesFileAdvice();

}  // namespace invoicing
