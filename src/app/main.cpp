/*
 * Parses the command line, then returns its exit code or runs GameApp.
 */
#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto code = app::parse_options(argc, argv, options)) return *code;
    return app::GameApp(options).run();
}
