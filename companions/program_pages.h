#pragma once
// The report and invoice programs' printing as their mains run it, on the screen when there is
// one and off screen without: the pages measured by the printing program (the program itself
// started again, within its limit), laid out by the caller for that many lines a page, then handed
// over (companions/companion_pages.h) with the user asked and told on the screen, or on the error
// output without one (companions/companion_notices.h). The program's exit status.

#include <functional>
#include <string>
#include <vector>

#include "companions/companion_pages.h"

namespace companions {

int printProgramPages(int& argc, char** argv, const PagesDocument& document,
                      const std::function<std::vector<std::string>(int linesPerPage)>& pages);

}  // namespace companions
