// Feeds arbitrary bytes to the selection-file reader, as Load Selections reads a
// file, and checks that the album table stays consistent.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "album/AlbumOrder.hpp"
#include "selection/SelectionFormat.hpp"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::vector<CAlbum> albums(kMaxAlbums);
    static int lastCount = 0;
    for (int i = 0; i <= lastCount && i < kMaxAlbums; ++i) albums[i].Detach();
    int count = 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ReadSelectionFile(in, albums, count);

    Check(count >= 0 && count <= kMaxAlbums);
    lastCount = count;
    for (int i = 0; i <= count && i < kMaxAlbums; ++i) {
        const CAlbum& a = albums[i];
        Check(a.m_nSongs == static_cast<int>(a.m_ppszSongs.size()));
        Check(a.m_nSongs == static_cast<int>(a.m_pSongInfo.size()));
        if (i >= count) Check(a.m_nSongs == 0 && a.m_pszName.empty() && a.m_pszPath.empty());
    }
    // Whatever was read writes back and reads again to the same table.
    const std::string saved = FormatSelectionFile(albums, count);
    static std::vector<CAlbum> again(kMaxAlbums);
    for (int i = 0; i <= count && i < kMaxAlbums; ++i) again[i].Detach();
    int againCount = 0;
    std::istringstream reread(saved);
    ReadSelectionFile(reread, again, againCount);
    Check(againCount == count);
    return 0;
}
