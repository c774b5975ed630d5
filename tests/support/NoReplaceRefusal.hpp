#pragma once
// Lets a test program behave like a file system that refuses RENAME_NOREPLACE
// (renameat2 fails with EINVAL, as on many network mounts), while the object lives.

class NoReplaceRefused {
public:
    NoReplaceRefused();
    ~NoReplaceRefused();
    NoReplaceRefused(const NoReplaceRefused&) = delete;
    NoReplaceRefused& operator=(const NoReplaceRefused&) = delete;
};
