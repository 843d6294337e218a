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
        if (!launcher_->start(argc, argv, &error)) return false;
        pl::script::RegisterFrameworkWords();
        pl::script::ApplyTestingSeamsFromEnvironment();
        args = launcher_->args();
        return true;
    }
    void StopPlatform() override { launcher_.reset(); }

private:
    std::unique_ptr<pl::script::Launcher> launcher_;
};

} // namespace

int main(int argc, char** argv) {
    ProgramLauncher launcher;
    return AfxWinMain(argc, argv, launcher);
}
