#pragma once
// Something that handles menu and accelerator commands by id.

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // True when the command was handled here.
    virtual bool OnCmdMsg(int id) = 0;
};
