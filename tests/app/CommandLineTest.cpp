// The command line on every system: flags ("-" and "/" words) are passed over and
// the first other argument is the file.

#include <gtest/gtest.h>

#include "app/CommandRequest.hpp"
#include "winsys/Document.hpp"

namespace {

TEST(CommandLineTest, TheFirstArgumentThatIsNoFlagIsTheFile) {
    CCommandLineInfo info;
    // Two file names follow the flags, so a parser that let a later name replace an earlier one
    // would end with "second.txt".
    info.Parse({"/p", "-dde", "first.txt", "second.txt"});
    EXPECT_EQ(info.m_strFileName, "first.txt");
    CCommandLineInfo none;
    none.Parse({"/dde", "--x"});
    EXPECT_EQ(none.m_strFileName, "");
}

}  // namespace

namespace {

// One row of the table below. Rows are filled by position, so the fields must keep this order.
struct RequestCase {
    std::vector<std::string> args;
    CommandRequest::Kind kind;
    std::string file;
    CommandRequest::Order order;
    std::vector<std::string> windowArgs;
};

TEST(CommandRequestTest, ModesFilesOrdersAndWhatTheWindowGets) {
    using R = CommandRequest;
    // Only --open is taken out of the window's arguments, with the file it finds after it:
    // "-session s1 --open -x a.cfg b" skips "s1" and "-x", takes "a.cfg" and leaves "-session s1
    // -x b". An empty argument is no file and stays. --play and --print leave every argument in
    // place. An order counts before or after the mode, the later of two wins, and without --play
    // or --print it stays ListOrder.
    const std::vector<RequestCase> cases = {
        {{}, R::Window, "", R::ListOrder, {}},
        {{"start.txt", "-session", "x"}, R::Window, "", R::ListOrder, {"start.txt", "-session", "x"}},
        {{"--open", "a.cfg"}, R::Open, "a.cfg", R::ListOrder, {}},
        {{"--open"}, R::Open, "", R::ListOrder, {}},
        {{"--open", ""}, R::Open, "", R::ListOrder, {""}},
        {{"-session", "s1", "--open", "-x", "a.cfg", "b"}, R::Open, "a.cfg", R::ListOrder, {"-session", "s1", "-x", "b"}},
        {{"--play"}, R::Play, "", R::ListOrder, {"--play"}},
        {{"--play", "a.cfg", "--shuffle"}, R::Play, "a.cfg", R::ShuffleSongs, {"--play", "a.cfg", "--shuffle"}},
        {{"--shuffle-albums", "--play", "a.cfg"}, R::Play, "a.cfg", R::ShuffleAlbums, {"--shuffle-albums", "--play", "a.cfg"}},
        {{"--print", "--shuffle", "--shuffle-albums"}, R::Print, "", R::ShuffleAlbums, {"--print", "--shuffle", "--shuffle-albums"}},
        {{"--print", "--shuffle-albums", "b.cfg", "c.cfg"}, R::Print, "b.cfg", R::ShuffleAlbums, {"--print", "--shuffle-albums", "b.cfg", "c.cfg"}},
        {{"--shuffle", "a.cfg"}, R::Window, "", R::ListOrder, {"--shuffle", "a.cfg"}},
    };
    for (const RequestCase& c : cases) {
        // Rows have no name, so a failure shows its arguments instead.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandRequest request = ReadCommandRequest(c.args);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.file, c.file);
        EXPECT_EQ(request.order, c.order);
        EXPECT_EQ(request.windowArgs, c.windowArgs);
    }
}

}  // namespace
