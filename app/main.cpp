// Pellorin's entry point: the launcher starts the platform (the back-end, the screen, a UI script
// and the script's words for what the framework shows), and the framework runs the application
// object on it.
#include "platform/fw/winapp.h"
#include "platform/script/fw/framework_words.h"
#include "platform/script/launcher.h"

int main(int argc, char** argv) {
    pl::script::Launcher launcher;
    return AfxWinMain(argc, argv,
                      [&launcher](int argc, char** argv, std::vector<std::string>& args, std::string& error) {
                          if (!launcher.start(argc, argv, &error)) return false;
                          pl::script::RegisterFrameworkWords();
                          pl::script::ApplyTestingSeamsFromEnvironment();
                          args = launcher.args();
                          return true;
                      });
}
