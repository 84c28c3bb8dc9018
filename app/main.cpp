// The noxwin till program. Until the program start is in place this only checks that the
// program folder holds its message file and tells how far the program is built.

#include <iostream>

#include "core/program_exit.h"
#include "platform/file.h"

int main() {
    if (!platform::fileExists("DALMO.MSG")) {
        std::cerr << "noxwin: viestitiedosto DALMO.MSG puuttuu ohjelmakansiosta\n";
        return 1;
    }
    std::cout << "NoxWin myymäläkassajärjestelmä: ohjelman käynnistys ei ole vielä valmis.\n";
    return 0;
}
