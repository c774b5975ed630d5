#pragma once
// A folder held open while it is walked, and where it really is. Its entries are
// listed and its sub-folders opened through the open folder itself, so a walk
// knows where every link it meets leads and never wanders off with a name that
// is swapped for a link behind its back.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "os/FolderSearch.hpp"

class OpenFolder {
public:
    // Opens the folder `path` names; a link on the way is followed. Nothing when
    // it is no folder or can't be opened.
    static std::optional<OpenFolder> Open(const std::string& path);
    // Opens the sub-folder `name` of this folder, following a link.
    std::optional<OpenFolder> OpenSub(const std::string& name) const;

    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) noexcept;
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder();

    // The folder's full path with every link resolved, as the system gives it,
    // without a trailing separator (but the root's own).
    const std::string& RealPath() const { return m_realPath; }
    // The real path of the entry `name` of this folder.
    std::string PathOf(const std::string& name) const;
    // Whether `other` is this folder or lies below it.
    bool Holds(const OpenFolder& other) const;

    // Every entry in listing order (see FolderSearch.hpp), hidden and companion
    // names passed over; nothing when the folder can't be read.
    std::optional<std::vector<FindEntry>> List() const;

    // The system's descriptor or handle, for the platform files of os/.
    std::intptr_t Handle() const { return m_handle; }

private:
    OpenFolder(std::intptr_t handle, std::string realPath) : m_handle(handle), m_realPath(std::move(realPath)) {}
    void Close();

    std::intptr_t m_handle = -1;
    std::string m_realPath;
};
