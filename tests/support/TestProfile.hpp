#pragma once
// The company key under which the window tests keep the program's settings.

#include <string>

// Linux: "Wrenfold", in the settings folder that each test process has to itself. Windows keeps
// settings in the user's registry, which every test process shares, so each process there takes a
// key of its own, and the tests that run side by side never see each other's settings.
const std::string& TestProfileCompany();

// Removes what this process stored under its key (nothing to do where the folder goes with the
// process's temporary home).
void RemoveTestProfile();

// The player folder where the settings name none: on Linux the program's own, in the tests'
// data folder; on Windows the folder the player installs itself in.
std::string OwnPlayerFolderOfTheTests();
