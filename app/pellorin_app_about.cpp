// The application's Help > About command.
#include "app/pellorin_app.h"

#include "dialogs/about_dlg.h"

void CPellorinApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
