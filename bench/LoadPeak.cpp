// The most memory a Load of a selection file takes, in a process of its own so
// that nothing freed earlier is there to be reused:
//   load_peak FILE    prints "FILE_BYTES PEAK_BYTES"
// The peak is the kernel's high-water mark of resident memory (VmHWM), reset to
// the resident memory of the moment (clear_refs 5) just before the load.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "selection/SelectionFiles.hpp"

namespace {

class Unseen : public MessageSink {
public:
    void Show(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// A count of this process's memory from /proc/self/status, in bytes.
double StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) * 1024.0;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_peak FILE\n");
        return 2;
    }
    AlbumTable table;
    Unseen messages;
    const double before = StatusBytes("VmRSS");
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) {
        std::fprintf(stderr, "this kernel can't reset the peak of resident memory\n");
        return 1;
    }
    if (!LoadSelectionFile(table, argv[1], messages)) return 1;
    std::printf("%.0f %.0f\n", static_cast<double>(std::filesystem::file_size(argv[1])), StatusBytes("VmHWM") - before);
    return 0;
}
