/*
 * Turns the arguments into a CommandRequest. It finds the first mode word, then the file after it,
 * then the order. Without a mode word the defaults stand and the window gets every argument.
 */
#include "app/CommandRequest.hpp"

#include <algorithm>

#include "os/CommandLine.hpp"

namespace {

bool IsModeWord(const std::string& arg) { return arg == "--play" || arg == "--print" || arg == "--open"; }

// The first argument after `from` that is no flag; `args.size()` for none.
std::size_t FileAfter(const std::vector<std::string>& args, std::size_t from) {
    // Empty arguments are skipped too, so an empty request.file means no file was named.
    for (std::size_t i = from + 1; i < args.size(); ++i)
        if (!IsCommandLineFlag(args[i]) && !args[i].empty()) return i;
    return args.size();
}

CommandRequest::Order OrderOf(const std::vector<std::string>& args) {
    CommandRequest::Order order = CommandRequest::ListOrder;
    for (const std::string& arg : args) {
        if (arg == "--shuffle") order = CommandRequest::ShuffleSongs;
        if (arg == "--shuffle-albums") order = CommandRequest::ShuffleAlbums;
    }
    return order;
}

}  // namespace

CommandRequest ReadCommandRequest(const std::vector<std::string>& args) {
    CommandRequest request;
    request.windowArgs = args;
    const auto mode = std::find_if(args.begin(), args.end(), IsModeWord);
    if (mode == args.end()) return request;
    const std::size_t at = static_cast<std::size_t>(mode - args.begin());
    const std::size_t file = FileAfter(args, at);
    if (file < args.size()) request.file = args[file];
    request.kind = *mode == "--play" ? CommandRequest::Play
                   : *mode == "--print" ? CommandRequest::Print
                                        : CommandRequest::Open;
    // Order words count even when they stand before the mode word.
    request.order = OrderOf(args);
    if (request.kind == CommandRequest::Open) {
        // The file goes first because it stands after the mode word: from {"x", "--open", "a.cfg"}
        // index 2 and then index 1 are cut, leaving {"x"}. Cutting "--open" first would shift the
        // file to index 1.
        if (file < args.size()) request.windowArgs.erase(request.windowArgs.begin() + static_cast<long>(file));
        request.windowArgs.erase(request.windowArgs.begin() + static_cast<long>(at));
    }
    return request;
}
