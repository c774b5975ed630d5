#include "app/TrackloomApp.hpp"

// The one application object, built before main() runs.
CTrackloomApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
