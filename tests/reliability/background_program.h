// End-to-end tests that run the real program alongside the test: started without waiting, told
// apart by the files their scripts make when they reach a point, and waited for (or ended).
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "../app/program_fixture.h"

class BackgroundProgramTest : public ProgramTest {
protected:
    // Starts the program on a script (its own file `name`) without waiting for it; its process id.
    pid_t start(const std::string& script, const std::string& args = "", const std::string& name = "start") {
        std::ofstream(dir / (name + ".script")) << script;
        std::string command = "exec env XDG_CONFIG_HOME='" + (dir / "config").string() + "' XDG_STATE_HOME='" +
                              (dir / "state").string() + "' '" + PELLORIN_PROGRAM + "' --script '" +
                              (dir / (name + ".script")).string() + "' " + args + " >'" + p((name + ".log").c_str()) +
                              "' 2>&1";
        pid_t pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    // Waits (at most 20 s) for a file a script makes when it reached its waiting point.
    bool awaitFile(const fs::path& file) {
        for (int i = 0; i < 2000 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(file);
    }
    // Its exit status, or -1 when it did not end within 10 s (it is then killed).
    int finish(pid_t pid) {
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
};
