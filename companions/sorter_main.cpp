// DAL00.EXE: sorts the data lines of DALMO.txt in the folder named by its argument, by the
// columns the argument's six digits give (first and last, three digits each). Exit status 0 only
// when the file was sorted.

#include <cstdlib>
#include <string>

#include "companions/companion_argument.h"
#include "companions/line_sort.h"
#include "platform/text.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const auto argument = companions::parseCompanionArgument(platform::toWindows1252(argv[1]), 6);
    if (!argument) return 2;
    const auto first = static_cast<std::size_t>(std::stoi(argument->digits.substr(0, 3)));
    const auto last = static_cast<std::size_t>(std::stoi(argument->digits.substr(3, 3)));
    if (first < 1 || last < first) return 2;
    return companions::sortFileLines(companions::fileInFolder(*argument, "DALMO.txt"), first, last)
               ? 0
               : 1;
}
