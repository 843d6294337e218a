/*
 * Prints by running other programs and reading what they write. RunProgram does the process work:
 * it forks, gathers the child's standard output from a pipe until end of file, then waits for the
 * exit status. The two queries pick printer names out of that text, while SubmitJob needs just the
 * result and the error. Calls block until the program has ended.
 */
#include "platform/print/cups.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace pl::print {

bool RunProgram(const std::vector<std::string>& argv, std::string* out, std::string* error) {
    if (argv.empty()) return false;
    int fds[2];
    if (pipe(fds) != 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execvp needs a null pointer after the last argument.
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        if (error) *error = std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            if (!out) dup2(devnull, STDOUT_FILENO);
        }
        execvp(args[0], args.data());
        // Reached when execvp fails. _exit leaves the stdio buffers copied from the parent
        // unflushed, and 127 is the status the parent reports as "cannot be run".
        _exit(127);
    }
    // The parent has to drop its own write end, or read would not see end of file after the child
    // exits.
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // The wait comes after the pipe is drained, since a child with much output would block on a
    // full pipe and not exit.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (out) *out = text;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
                *error = argv[0] + " cannot be run";
            else
                *error = argv[0] + " failed";
        }
        return false;
    }
    return true;
}

std::vector<std::string> CupsPrinters() {
    std::string out;
    std::vector<std::string> names;
    if (!RunProgram({"lpstat", "-a"}, &out, nullptr)) return names;
    // "NAME accepting requests since ..." one printer a line.
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        if (words >> name) names.push_back(name);
    }
    return names;
}

std::string DefaultCupsPrinter() {
    std::string out;
    if (!RunProgram({"lpstat", "-d"}, &out, nullptr)) return {};
    // "system default destination: NAME", or "no system default destination".
    const std::string key = "destination: ";
    size_t at = out.find(key);
    if (at == std::string::npos) return {};
    std::istringstream words(out.substr(at + key.size()));
    std::string name;
    words >> name;
    return name;
}

bool SubmitJob(const std::string& printer, const std::string& file, int copies,
               std::string* error) {
    std::vector<std::string> argv{"lp", "-d", printer};
    if (copies > 1) {
        argv.push_back("-n");
        argv.push_back(std::to_string(copies));
    }
    // A name starting with '-' would read as an option.
    argv.push_back(!file.empty() && file[0] == '-' ? "./" + file : file);
    std::string out;
    return RunProgram(argv, &out, error);
}

} // namespace pl::print
