#pragma once
// Which subfolders of the program folder the login offers as data sets. Anyone who can write the
// program folder can put anything there, so a folder is offered only when it holds a data set or
// is a new, empty one: a real folder (never a link to one elsewhere) holding a data set's file
// (DALMO.*) as a plain file, or holding nothing at all under a name without an extension (the
// program's own files all have one, so a folder planted at such a name is never taken for a new
// data set). The program's own folder DATASET, a real folder, is a data set whatever it holds.
// "BACKUP" in any case and the hidden folders are never data sets.

#include <string>

namespace users {

// `programFolder` ends with "/"; `name` is the subfolder's name as listed.
bool isDataSetFolder(const std::string& programFolder, const std::string& name);

}  // namespace users
