#pragma once

#include "winsys/FrameWnd.hpp"

// The main window, 570 by 400 pixels; no toolbar, no status bar.
class CMainFrame : public CFrameWnd {
public:
    bool PreCreateWindow(CREATESTRUCT& cs) override;
};

inline constexpr int kMainFrameWidth = 570;
inline constexpr int kMainFrameHeight = 400;
