// Pellorin's entry point: the launcher starts the platform (the back-end, the screen, a UI script
// and the script's words for what the framework shows), and the framework runs the application
// object on it.
#include <memory>

#include "platform/fw/winapp.h"
#include "platform/script/fw/framework_words.h"
#include "platform/script/launcher.h"

namespace {

class ProgramLauncher : public AfxPlatformLauncher {
public:
    bool StartPlatform(int argc, char** argv, std::vector<std::string>& args, std::string& error) override {
        launcher_ = std::make_unique<pl::script::Launcher>();
        if (!launcher_->start(argc, argv, &error)) {
            failureCode_ = launcher_->failureCode();
            return false;
        }
        pl::script::RegisterFrameworkWords();
        pl::script::ApplyTestingSeamsFromEnvironment();
        args = launcher_->args();
        return true;
    }
    void StopPlatform() override {
        if (launcher_) failureCode_ = launcher_->failureCode();
        launcher_.reset();
    }
    // A failed script or a run that ran out of input ends the program so, whatever it returned.
    int ExitCode(int programCode) const { return failureCode_ ? failureCode_ : programCode; }

private:
    std::unique_ptr<pl::script::Launcher> launcher_;
    int failureCode_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    ProgramLauncher launcher;
    int code = AfxWinMain(argc, argv, launcher);
    return launcher.ExitCode(code);
}
