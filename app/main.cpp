#include <cstdio>

#include "app/InfoOptions.hpp"
#include "app/TrackloomApp.hpp"

// The one application object, built before main() runs.
CTrackloomApp theApp;

int main(int argc, char** argv) {
    if (const auto text = InfoRequested(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc))) {
        std::fputs(text->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    return AfxWinMain(argc, argv);
}
