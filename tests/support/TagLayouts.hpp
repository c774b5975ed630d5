#pragma once
// Song files of every tag layout the track reader meets, each with the track it
// must give: the table of the track reader's tests and the seeds of its fuzz target.

#include <optional>
#include <string>
#include <vector>

struct TagLayout {
    std::string name;   // also the file name of its seed in fuzz/corpus/track_tag/
    std::string bytes;  // the whole file
    std::optional<int> track;  // nullopt: no byte stands at size - 2 ("Can't read 2nd last byte")
};

std::vector<TagLayout> TagLayouts();
