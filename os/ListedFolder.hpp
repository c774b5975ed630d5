#pragma once
// A folder the scan lists and reads songs from, held open while it does. On
// POSIX its sub-folders and songs are opened relative to it, so the system
// does not walk the whole path again for every song; on Windows, which opens
// no file relative to a folder through its documented calls, it keeps the path
// and opens by it. A listing is exactly FindFiles' of the folder's path and the
// same pattern (see FolderSearch.hpp). Each thread uses its own objects.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "os/FolderSearch.hpp"

class ListedFolder {
public:
    // `path` names the folder and ends in a separator. Nothing when it can't be
    // opened for listing (where the system tells at once; else List says so).
    static std::optional<ListedFolder> Open(const std::string& path);
    // The sub-folder `name`, a link followed; its path is this path, `name` and a separator.
    std::optional<ListedFolder> OpenSub(const std::string& name) const;

    ListedFolder(ListedFolder&& other) noexcept;
    ListedFolder& operator=(ListedFolder&& other) noexcept;
    ListedFolder(const ListedFolder&) = delete;
    ListedFolder& operator=(const ListedFolder&) = delete;
    ~ListedFolder();

    // What FindFiles(Path() + namePattern) gives, for a pattern of "*" and "?" only.
    std::optional<std::vector<FindEntry>> List(const std::string& namePattern) const;

    const std::string& Path() const { return m_path; }
    // The open folder for the platform files of os/; -1 when none.
    std::intptr_t Handle() const { return m_handle; }

private:
    ListedFolder(std::intptr_t handle, std::string path) : m_handle(handle), m_path(std::move(path)) {}

    std::intptr_t m_handle = -1;
    std::string m_path;
    mutable bool m_listed = false;  // whether the handle has been read from
};
