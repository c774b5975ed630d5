#include "album/TrackByte.hpp"

#include "winsys/TextFile.hpp"

TrackByteResult ReadSecondLastByte(const std::string& path) {
    FilePtr f = OpenFile(path, "rb");
    if (!f) return {TrackByteResult::OpenFailed, 0};
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return {TrackByteResult::ReadFailed, 0};
    const long size = std::ftell(f.get());
    unsigned char byte = 0;
    if (size < 2 || std::fseek(f.get(), size - 2, SEEK_SET) != 0 || std::fread(&byte, 1, 1, f.get()) != 1)
        return {TrackByteResult::ReadFailed, 0};
    return {TrackByteResult::Ok, byte};
}
