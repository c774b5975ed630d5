/*
 * Gives the window tests a fixed settings key and a player folder under XDG_DATA_HOME.
 */
#include "support/TestProfile.hpp"

#include <cstdlib>

const std::string& TestProfileCompany() {
    static const std::string company = "Wrenfold";
    return company;
}

void RemoveTestProfile() {}

std::string OwnPlayerFolderOfTheTests() { return std::string(std::getenv("XDG_DATA_HOME")) + "/trackloom/player/"; }
