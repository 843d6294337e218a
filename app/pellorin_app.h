// The application object: start-up of the editor and its application-wide commands.
#pragma once

#include "platform/fw/winapp.h"

class CPellorinApp : public CWinApp {
public:
    CPellorinApp() = default;
    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnAppAbout(); // pellorin_app_about.cpp
};

extern CPellorinApp theApp;
