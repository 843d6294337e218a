// Starting the platform for a program: the back-end (--backend=headless|sdl, or by whether a
// display is there), the screen size (--screen=WxH), and a UI script (--script FILE).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win/core/backend.h"

namespace pl::script {

class ScriptDriver;

class Launcher {
public:
    Launcher();
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Takes the platform's own options out of argv; false with a message on bad options.
    bool start(int argc, char** argv, std::string* error);
    // The arguments left for the program.
    const std::vector<std::string>& args() const { return args_; }
    Backend* backend() const { return backend_.get(); }
    bool headless() const;
    // The exit code the run has earned whatever the program returns: 1 when a line of the script
    // failed (or, start having failed, could not be read as words), 2 when the input ran out before the program ended (a headless run without a
    // script), 0 otherwise.
    int failureCode() const;

private:
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<ScriptDriver> driver_;
    std::vector<std::string> args_;
    bool started_ = false;
    bool badScript_ = false;
};

} // namespace pl::script
