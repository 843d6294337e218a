// Where in a script something is, and the error that stops compilation with that place in it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace rc {

struct SourceLoc {
    std::shared_ptr<const std::string> file;
    int line = 0;
    int column = 0;

    std::string str() const {
        return (file ? *file : std::string("<input>")) + ":" + std::to_string(line) + ":" +
               std::to_string(column);
    }
};

// what() reads "file:line:column: error: message", the form editors and build logs recognise.
class Error : public std::runtime_error {
public:
    Error(const SourceLoc& loc, const std::string& message)
        : std::runtime_error(loc.str() + ": error: " + message), loc_(loc), message_(message) {}
    const SourceLoc& loc() const { return loc_; }
    const std::string& message() const { return message_; }

private:
    SourceLoc loc_;
    std::string message_;
};

} // namespace rc
