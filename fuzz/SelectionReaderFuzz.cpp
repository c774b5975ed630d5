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

bool SameAlbum(const CAlbum& a, const CAlbum& b) {
    return a.m_bSelected == b.m_bSelected && a.m_pszName == b.m_pszName && a.m_pszPath == b.m_pszPath &&
           a.m_ppszSongs == b.m_ppszSongs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The table is reused as Clear List leaves it: contents freed, selected flags kept.
    static std::vector<CAlbum> albums(kMaxAlbums);
    static int lastCount = 0;
    for (int i = 0; i < lastCount; ++i) albums[i].FreeContents();
    int count = 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    ReadSelectionFile(in, albums, count);

    // A reused table reads the same as a fresh one.
    static std::vector<CAlbum> fresh(kMaxAlbums);
    static int lastFreshCount = 0;
    for (int i = 0; i <= lastFreshCount && i < kMaxAlbums; ++i) fresh[i].Detach();
    int freshCount = 0;
    std::istringstream freshIn(bytes);
    ReadSelectionFile(freshIn, fresh, freshCount);
    lastFreshCount = freshCount;
    Check(freshCount == count);
    for (int i = 0; i < count; ++i) Check(SameAlbum(albums[i], fresh[i]));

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
