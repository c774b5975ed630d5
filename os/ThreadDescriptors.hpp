#pragma once
// A worker thread that opens and closes many files can keep a descriptor table
// of its own. Every open and close takes the lock of the table it goes to, so
// threads sharing the process's table wait on each other there: with a dozen
// threads opening songs that lock took more than half of their time. What the
// thread opens afterwards exists for it alone, so a thread that calls this
// must close every descriptor it opens itself and hand none to another thread.
// Its table holds none of the process's descriptors but the standard three:
// a thread kept from one scan to the next holds no copy of a pipe or file that
// the program opens and closes meanwhile (a pipe's other end would never see
// it closed).

// Gives the calling thread a descriptor table of its own where the system has
// per-process tables (Linux); elsewhere, and on failure, nothing changes.
void UseOwnDescriptorTable();
