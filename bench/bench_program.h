// The whole program in a benchmark's process, headless on a screen of the given size: started
// as main() starts it, and ended as it ends when its main window closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/fw/wnd.h"
#include "platform/fw/winapp.h"
#include "platform/script/launcher.h"
#include "platform/win/runtime.h"
#include "platform/win/window.h"

struct BenchProgram {
    pl::script::Launcher launcher;
    CWinApp* app = nullptr;
    std::string error; // why it did not start, when app is null

    BenchProgram(int width, int height) {
        std::vector<std::string> args = {"pellorin", "--backend=headless",
                                         "--screen=" + std::to_string(width) + "x" + std::to_string(height)};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!launcher.start(static_cast<int>(args.size()), argv.data(), &error)) return;
        if (GetSystemMetrics(SM_CXSCREEN) != width || GetSystemMetrics(SM_CYSCREEN) != height) {
            error = "the screen is not " + std::to_string(width) + " x " + std::to_string(height);
            return;
        }
        CWinApp* started = AfxGetApp();
        static char name[] = "pellorin";
        static char* appArgv[] = {name, nullptr};
        started->m_argc = 1;
        started->m_argv = appArgv;
        started->m_pszExeName = "pellorin";
        if (!started->InitApplication() || !started->InitInstance()) {
            error = "the application did not start";
            return;
        }
        app = started;
        pl::RunUntilIdle();
    }

    ~BenchProgram() {
        if (!app) return;
        if (HWND main = MainWindow()) SendMessageA(main, WM_CLOSE, 0, 0);
        pl::RunUntilIdle();
        app->ExitInstance();
    }

    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    HWND MainWindow() const {
        return app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    }
};

// The benchmark's one program of type P, started by the first benchmark that needs it; main
// ends it (Slot().reset()) before the process exits, while everything the program uses is still
// alive.
template <class P>
std::unique_ptr<P>& BenchProgramSlot() {
    static std::unique_ptr<P> p;
    return p;
}

template <class P>
P& TheBenchProgram() {
    if (!BenchProgramSlot<P>()) BenchProgramSlot<P>() = std::make_unique<P>();
    return *BenchProgramSlot<P>();
}
