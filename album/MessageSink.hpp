#pragma once
// Where the window-free work reports its messages, one text at a time, in the
// order it meets them. The window shows each as a message box; tests record them.

#include <string>
#include <vector>

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(const std::string& text) = 0;
};

// Keeps the messages of work done away from the window, to be shown after it, in order.
class KeptMessages : public MessageSink {
public:
    void Show(const std::string& text) override { m_texts.push_back(text); }
    void ShowTo(MessageSink& sink) const {
        for (const std::string& text : m_texts) sink.Show(text);
    }

private:
    std::vector<std::string> m_texts;
};
