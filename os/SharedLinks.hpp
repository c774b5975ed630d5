#pragma once
// Links in shared sticky folders such as /tmp: another user can leave one there
// under a name a program writes, leading to a file of yours. The kernel refuses
// to follow such a link (fs.protected_symlinks); where that protection is
// switched off, the writers apply the same rule themselves.

#include <string>

// False when a component of `path` is a link in a world-writable sticky folder
// that neither this user nor the folder's owner owns: such a link is not
// followed. Links met inside a link's own target are the kernel's to judge.
bool LinksOnPathMayBeFollowed(const std::string& path);
