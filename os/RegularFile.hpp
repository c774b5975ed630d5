#pragma once
// A regular file opened for reading on POSIX, by the bounded read and by its
// helper program (trackloom-read-file) alike.

// A descriptor of `path` when it is a regular file this user may read; -1 otherwise.
// A device is not even opened (opening one can act); a FIFO swapped in meanwhile
// fails the check after the open, unread.
int OpenRegularFile(const char* path);
