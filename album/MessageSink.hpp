#pragma once
// Where the window-free work reports its messages, one text at a time, in the
// order it meets them. The window shows each as a message box; tests record them.

#include <string>

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(const std::string& text) = 0;
};
