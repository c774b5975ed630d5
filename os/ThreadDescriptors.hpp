#pragma once
// A worker thread that opens and closes many files can keep a descriptor table
// of its own. Every open and close takes the lock of the table it goes to, so
// threads sharing the process's table wait on each other there: with a dozen
// threads opening songs that lock took more than half of their time. A table
// of its own is a copy of the process's at that moment; what the thread opens
// afterwards exists for it alone. So a thread that calls this must close every
// descriptor it opens itself and hand none to another thread, and the copies
// it holds of the process's descriptors stay open until it ends, so it should
// be short-lived (a scan's worker).

// Gives the calling thread a descriptor table of its own where the system has
// per-process tables (Linux); elsewhere, and on failure, nothing changes.
void UseOwnDescriptorTable();
