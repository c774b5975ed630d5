/*
 * Fixes the main window's size before the base class handles the creation.
 */
#include "app/MainFrame.hpp"

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.cx = kMainFrameWidth;
    cs.cy = kMainFrameHeight;
    return CFrameWnd::PreCreateWindow(cs);
}
