#pragma once
// The personnel register's password check and save, over the person edited in the register
// window cfmja (its code Tkoodi5, name TNIMI5, password sala with its stored form
// (scrambledPassword), and the rights boxes heopt(0) to heopt(7)). The password is the login code
// and the code alone identifies the person at login, so no two persons may share a password.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace users {

// 1 when a person other than the one whose code is in the window already has the password typed
// in the window's password field (the text as typed, compared exactly), else 0. Reads the persons
// at the front of the item index in the files as open, so it runs before the save's bracket;
// leaves the last person read in till.currentPerson.
int16_t isPasswordTaken(core::Till& till);

// Saves the person edited in the window, inside the write-mode bracket (outside it, throws
// std::logic_error before anything is written). A person whose name,
// stored password and rights are as stored is not saved at all: nothing is written or printed.
// A new person is appended to DALMO.002 with its index entry and a journal record of type "1"
// ("0" when DALMO.002 was empty); a changed one has its stored version moved to DALMO.003 and a
// journal record of type "2" chained to the previous one. A save writes the slip header and its
// time into the Kassa window's list and prints the rights slip; once the bracket commits, the
// window's code field is left empty with the focus. Till::itemFoundState is 0 afterwards.
void savePersonRecord(core::Till& till);

}  // namespace users
