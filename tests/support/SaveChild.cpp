// A save in a process of its own, for tests that preload a fault into it:
//   save_child PATH COUNT BYTE
// saves COUNT copies of BYTE to PATH. Exit code 0: saved; 1: "Can't open ... for
// write"; 2: "Can't write ..."; 3: wrong arguments.

#include <cstdlib>
#include <string>

#include "os/TextFile.hpp"

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[3]).size() != 1) return 3;
    const std::string bytes(std::strtoul(argv[2], nullptr, 10), argv[3][0]);
    switch (SaveFileSafely(argv[1], bytes)) {
        case SaveResult::Ok: return 0;
        case SaveResult::OpenFailed: return 1;
        case SaveResult::WriteFailed: return 2;
    }
    return 3;
}
