#include <cstdio>

#include "app/InfoOptions.hpp"
#include "app/TrackloomApp.hpp"
#include "os/CommandLine.hpp"
#include "os/Console.hpp"

// The one application object, built before main() runs.
CTrackloomApp theApp;

int main(int argc, char** argv) {
    // The arguments as program text (on Windows from the wide command line).
    std::vector<std::string> args = ProgramArguments(argc, argv);
    std::vector<char*> utf8Argv;
    for (std::string& a : args) utf8Argv.push_back(a.data());
    utf8Argv.push_back(nullptr);
    if (const auto text = InfoRequested(std::vector<std::string>(args.begin() + (args.empty() ? 0 : 1), args.end()))) {
        UseParentConsoleForOutput();
        std::fputs(text->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    return AfxWinMain(static_cast<int>(args.size()), utf8Argv.data());
}
