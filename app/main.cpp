// Pellorin's entry point: the framework starts the platform and runs the application object.
#include "platform/fw/winapp.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
