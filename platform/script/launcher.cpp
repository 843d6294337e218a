/*
 * Turns the command line into a running platform: it picks the options out, makes the back-end,
 * hooks a script driver to its input and registers the words scripts may use. A program calls
 * start first, takes what is left from args, and asks failureCode once its run is over. The
 * back-end and driver live as long as the launcher.
 */
#include "platform/script/launcher.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/backend/factory.h"
#include "platform/script/clipboard_commands.h"
#include "platform/script/control_targets.h"
#include "platform/script/dialog_targets.h"
#include "platform/script/dock_targets.h"
#include "platform/script/file_commands.h"
#include "platform/script/menu_targets.h"
#include "platform/script/script_driver.h"
#include "platform/script/toolbar_targets.h"
#include "platform/win/runtime.h"

namespace pl::script {

Launcher::Launcher() = default;

Launcher::~Launcher() {
    // This runs before the members are destroyed, so the back-end handed to InitPlatform still
    // exists during shutdown.
    if (started_) ShutdownPlatform();
}

bool Launcher::headless() const { return backend_ && std::strcmp(backend_->name(), "headless") == 0; }

int Launcher::failureCode() const {
    // A script failure is tested first, so it gives 1 even if the input also ran out.
    if (badScript_ || (driver_ && driver_->failed())) return 1;
    ScriptableInput* input = backend_ ? backend_->scriptableInput() : nullptr;
    return input && input->inputRanOut() ? 2 : 0;
}

bool Launcher::start(int argc, char** argv, std::string* error) {
    std::string backendChoice, scriptPath;
    SIZE screen{1024, 768};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Accepts both "--screen=800x600" and "--screen 800x600"; the second form moves i on past
        // the value. An option standing last without a value does not match and ends up in args_.
        auto value = [&](const char* name, std::string& out) {
            std::string prefix = std::string(name) + "=";
            if (a.rfind(prefix, 0) == 0) {
                out = a.substr(prefix.size());
                return true;
            }
            if (a == name && i + 1 < argc) {
                out = argv[++i];
                return true;
            }
            return false;
        };
        std::string v;
        if (value("--backend", backendChoice)) continue;
        if (value("--script", scriptPath)) continue;
        if (value("--screen", v)) {
            int w = 0, h = 0;
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
                if (error) *error = "--screen needs a size like 1024x768";
                return false;
            }
            screen = SIZE{w, h};
            continue;
        }
        args_.push_back(a);
    }
    if (!scriptPath.empty() && backendChoice.empty()) backendChoice = "headless";
    if (!scriptPath.empty() && backendChoice != "headless") {
        if (error) *error = "a script runs on the headless back-end only";
        return false;
    }
    backend_ = MakeBackend(backendChoice, screen, error);
    if (!backend_) return false;
    if (!scriptPath.empty()) {
        // The driver is null both for an unreadable script and for bad quoting; opening the path
        // again tells the two apart.
        driver_ = ScriptDriver::FromFile(scriptPath, error);
        // A script that is there but badly quoted fails as a failing line does.
        badScript_ = !driver_ && std::ifstream(scriptPath).good();
        if (!driver_) return false;
        ScriptableInput* input = backend_->scriptableInput();
        if (!input) {
            if (error) *error = "the " + std::string(backend_->name()) + " back-end takes no script";
            return false;
        }
        driver_->attach(*input);
    }
    InitPlatform(backend_.get());
    // Registering after the script is loaded is enough, because target and command names are
    // looked up when a line runs.
    RegisterControlTargets();
    RegisterDialogTargets();
    RegisterMenuTargets();
    RegisterToolbarTargets();
    RegisterFileCommands();
    RegisterDockTargets();
    RegisterClipboardCommands();
    // Set last, so a start that returned early leaves the destructor nothing to shut down.
    started_ = true;
    return true;
}

} // namespace pl::script
