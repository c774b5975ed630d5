/*
 * Declares the application object, which handles start-up and the About command.
 */
#pragma once

#include "winsys/WinApp.hpp"

class CTrackloomApp : public CWinApp {
public:
    bool InitInstance() override;
    bool OnCmdMsg(int id) override;
    void OnAppAbout();
};


