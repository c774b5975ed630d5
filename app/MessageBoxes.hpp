#pragma once
// The view's side of the window-free work's messages: each is a message box,
// with the wait cursor lifted while it is up.

#include "album/MessageSink.hpp"
#include "winsys/ModalHost.hpp"

class MessageBoxes : public MessageSink {
public:
    void Show(const std::string& text) override { AfxMessageBox(text); }
};
