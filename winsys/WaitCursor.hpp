#pragma once
// The wait cursor over long commands; a scope guard ends it on every way out.

void BeginWaitCursor();
void RestoreWaitCursor();  // shows it again after a message box
void EndWaitCursor();

class CWaitCursor {
public:
    CWaitCursor() { BeginWaitCursor(); }
    ~CWaitCursor() { EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { RestoreWaitCursor(); }
};
