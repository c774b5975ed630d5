// Writes the files of the track reader's table into a folder: the seeds of its fuzz target.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "support/TagLayouts.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tag_corpus_writer FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const TagLayout& layout : TagLayouts()) {
        std::ofstream out(folder / layout.name, std::ios::binary);
        out << layout.bytes;
        if (!out.flush()) {
            std::cerr << "can't write " << (folder / layout.name).string() << "\n";
            return 1;
        }
    }
    return 0;
}
