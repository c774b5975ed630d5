#include <cstdio>

#include "app/CommandRequest.hpp"
#include "app/Globals.hpp"
#include "app/InfoOptions.hpp"
#include "app/PlayCommand.hpp"
#include "app/TrackloomApp.hpp"
#include "os/CommandLine.hpp"
#include "os/Console.hpp"
#include "os/Process.hpp"

// The one application object, built before main() runs.
CTrackloomApp theApp;

int main(int argc, char** argv) {
    // The arguments as program text (on Windows from the wide command line).
    const std::vector<std::string> all = ProgramArguments(argc, argv);
    const std::vector<std::string> given(all.begin() + (all.empty() ? 0 : 1), all.end());
    if (const auto text = InfoRequested(given)) {
        UseParentConsoleForOutput();
        std::fputs(text->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const CommandRequest request = ReadCommandRequest(given);
    if (request.kind == CommandRequest::Play || request.kind == CommandRequest::Print)
        return RunWithoutWindow(request);  // before any display is looked for
    if (request.kind == CommandRequest::Open && !request.file.empty()) g_szOpenFile = AbsolutePath(request.file);

    std::vector<std::string> args = request.windowArgs;
    args.insert(args.begin(), all.empty() ? std::string("trackloom") : all.front());
    std::vector<char*> utf8Argv;
    for (std::string& a : args) utf8Argv.push_back(a.data());
    utf8Argv.push_back(nullptr);
    return AfxWinMain(static_cast<int>(args.size()), utf8Argv.data());
}
