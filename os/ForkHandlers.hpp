#pragma once
// What keeps threads of its own must mind fork(): only the thread that forks
// goes on in the child, and a lock another thread held at that moment stays
// held there. `prepare` runs in the parent just before a fork, `parent` after
// it in the parent and `child` in the child. Where processes are not forked
// (Windows) nothing is registered.
void RegisterForkHandlers(void (*prepare)(), void (*parent)(), void (*child)());
