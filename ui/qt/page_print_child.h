#pragma once
// The program side of the desktop's printing in a program of its own
// (platform/page_print_program.h): the till starts its own executable again with
// platform::kPagePrintOption and a request file, and main hands the run here before anything
// else. Prints the request's document, or writes the page's measure on the standard output;
// exit status 0 when done, 1 when not, 2 for a request it cannot read.

namespace ui::qt {

// Whether the program was started as the desktop's printing.
bool startedForPagePrint(int argc, char** argv);
// Does the printing of the request named by argv[2]; makes the QApplication of its run.
int runPagePrint(int argc, char** argv);

}  // namespace ui::qt
