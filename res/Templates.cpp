/*
 * Holds the program's user interface as constant data: dialogs, main menu, keyboard shortcuts,
 * strings and the help text. The tables refer to each other and to the handlers only through the
 * ids of Resource.hpp, so a menu item and a shortcut act alike by carrying the same command
 * number. Each table is built on the first call that asks for it and then lives until the program
 * ends, so callers may keep the references and pointers they get. Strings are the exception and
 * are returned as copies.
 */
#include "res/Templates.hpp"

#include <map>

#include "res/Resource.hpp"

namespace {

constexpr const char* kFont = "MS Sans Serif";
// Common to the album list and the song list, so a change here alters both. LBS_MULTIPLESEL is
// what lets several rows be selected together; in Win32 terms, LBS_NOTIFY is what makes a list
// report double clicks, which the help text relies on for opening an album's songs.
constexpr unsigned kListStyle = LBS_NOTIFY | LBS_MULTIPLESEL | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_BORDER |
                                WS_VSCROLL | WS_HSCROLL | WS_TABSTOP;
// For push buttons, the default ones included. Group boxes, radio buttons and most labels name no
// style and so take whatever the control type's omitted member gives.
constexpr unsigned kButton = WS_TABSTOP;

using K = ControlKind;

// The entries are positional, so the order of the values matters. Icon and bitmap controls end
// with the id of their picture, which is why they spell out a style of 0 before it. The main form
// has nullptr where the dialogs have a title. TRACKLOOM_VERSION must expand to a string literal,
// because it is joined to the text before it at compile time.
const std::vector<DialogTemplate>& Templates() {
    static const std::vector<DialogTemplate> templates = {
        {IDD_ABOUTBOX, "About Trackloom", 217, 55, kFont, 8,
         {
             {K::Icon, IDC_STATIC, "", 11, 17, 20, 20, 0, IDR_MAINFRAME},
             {K::Static, IDC_STATIC, "Trackloom Version " TRACKLOOM_VERSION, 40, 10, 119, 8, SS_NOPREFIX},
             {K::DefPushButton, IDOK, "OK", 178, 7, 32, 14, kButton},
         }},
        {IDD_TRACKLOOM_FORM, nullptr, 371, 213, kFont, 8,
         {
             {K::Static, IDC_STATIC, "Select Albums to Place in Playlist", 11, 10, 136, 8},
             {K::ListBox, IDC_ALBUM_LIST, "", 7, 21, 288, 164, kListStyle},
             {K::PushButton, IDC_SELECT_ALL, "Select All", 310, 25, 50, 14, kButton},
             {K::PushButton, IDC_UNSELECT_ALL, "Unselect All", 310, 49, 50, 14, kButton},
             {K::PushButton, IDC_LAUNCH_PLAYER, "Launch Music Player", 8, 192, 145, 14, kButton},
             {K::PushButton, IDC_DELETE, "Delete", 310, 157, 50, 14, kButton},
             {K::PushButton, IDC_LAUNCH_RANDOM, "Launch Music Player (Randomize Songs)", 204, 192, 148, 14, kButton},
             {K::Bitmap, IDC_STATIC, "", 300, 78, 67, 45, 0, IDB_FORM_PICTURE},
         }},
        {IDD_PATH_SELECTOR, "Path Selector", 326, 159, kFont, 8,
         {
             {K::DefPushButton, IDOK, "OK", 95, 138, 50, 14, kButton},
             {K::PushButton, IDCANCEL, "Cancel", 167, 138, 50, 14, kButton},
             {K::Edit, IDC_PLAYER_PATH, "", 15, 90, 235, 14, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
             {K::PushButton, IDC_BROWSE, "Browse ...", 259, 91, 50, 14, kButton},
             {K::GroupBox, IDC_STATIC, "Select MP3 Player", 7, 7, 312, 55},
             {K::GroupBox, IDC_STATIC, "Enter Path to Player", 7, 72, 312, 54},
             {K::RadioButton, IDC_WINDOWS_MEDIA_PLAYER, "Windows Media Player", 117, 26, 88, 10},
             {K::RadioButton, IDC_MUSICMATCH_JUKEBOX, "MusicMatch Jukebox ", 117, 40, 85, 10},
         }},
        {IDD_SONG_LIST, "Song List", 282, 144, kFont, 8,
         {
             {K::DefPushButton, IDOK, "OK", 79, 123, 50, 14, kButton},
             {K::PushButton, IDCANCEL, "Cancel", 152, 123, 50, 14, kButton},
             {K::ListBox, IDC_SONG_LIST, "", 7, 18, 213, 100, kListStyle},
             {K::PushButton, IDC_SONGS_SELECT_ALL, "Select All", 225, 22, 50, 14, kButton},
             {K::PushButton, IDC_SONGS_UNSELECT_ALL, "Unselect All", 225, 54, 50, 14, kButton},
             {K::Static, IDC_STATIC, "Select the Songs to Play", 79, 7, 74, 8},
         }},
        {IDD_GENERAL_OPTIONS, "General Options", 187, 76, kFont, 8,
         {
             {K::DefPushButton, IDOK, "OK", 36, 55, 50, 14, kButton},
             {K::PushButton, IDCANCEL, "Cancel", 105, 55, 50, 14, kButton},
             {K::CheckBox, IDC_READ_TRACK_NUMBERS, "Read Track Number from MP3 file", 33, 37, 139, 10, WS_TABSTOP},
             {K::Edit, IDC_ALBUM_PREFIX, "", 75, 17, 83, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
             {K::Static, IDC_STATIC, "Prefix for Albums", 7, 17, 59, 12, WS_EX_RIGHT},
         }},
        {IDD_HELP, "Help", 248, 162, kFont, 8,
         {
             {K::DefPushButton, IDOK, "Close", 98, 141, 50, 14, kButton},
             {K::Edit, IDC_HELP_TEXT, "", 7, 7, 234, 126,
              ES_MULTILINE | ES_READONLY | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_EX_STATICEDGE |
                  WS_EX_DLGMODALFRAME},
             {K::Icon, IDC_STATIC, "", 14, 139, 20, 20, 0, IDR_MAINFRAME},
         }},
    };
    return templates;
}

}  // namespace

// Compares numbers only and returns the first match: 133 finds the help dialog, even if the caller
// meant IDB_FORM_PICTURE. An id without a dialog, such as 128, gives nullptr, so the result needs
// a check before use.
const DialogTemplate* FindDialogTemplate(int id) {
    for (const DialogTemplate& t : Templates())
        if (t.id == id) return &t;
    return nullptr;
}

// Each item is a text, a command and its subitems. A separator has nullptr for text and 0 for
// command; a top-level menu also has command 0, so it is the null text that marks a separator, and
// it must be tested before the text is read. An ampersand stands before the letter that serves as
// the access key.
const std::vector<MenuItem>& MainMenu() {
    static const std::vector<MenuItem> menu = {
        {"&File",
         0,
         {
             {"&Load Selections ...", ID_LOAD_SELECTIONS, {}},
             {"&Save Selections ...", ID_SAVE_SELECTIONS, {}},
             {nullptr, 0, {}},
             {"&Clear List", ID_CLEAR_LIST, {}},
             {nullptr, 0, {}},
             {"&Add Music Directory ...", ID_ADD_MUSIC_DIRECTORY, {}},
             {nullptr, 0, {}},
             {"Lauch Music &Player", ID_LAUNCH_PLAYER, {}},
             {nullptr, 0, {}},
             {"E&xit", ID_APP_EXIT, {}},
         }},
        {"&Options",
         0,
         {
             {"General Options ...", ID_GENERAL_OPTIONS, {}},
             {"Set Path to Music Player ...", ID_SET_PLAYER_PATH, {}},
         }},
        {"Tools", 0, {{"Rename Song Files with Track # Prefix ...", ID_RENAME_SONG_FILES, {}}}},
        {"&Help",
         0,
         {
             {"&About Trackloom...", ID_APP_ABOUT, {}},
             {"General Help ...", ID_GENERAL_HELP, {}},
         }},
    };
    return menu;
}

// A command may have several keys: undo, cut, copy and paste each have a Ctrl+letter form and an
// older one, such as Ctrl+Z and Alt+Backspace for undo. A key combination should stand here just
// once, as it can mean only one command.
const std::vector<Accelerator>& MainAccelerators() {
    static const std::vector<Accelerator> accelerators = {
        {"Ctrl+N", ID_FILE_NEW},       {"Ctrl+O", ID_FILE_OPEN},      {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+Z", ID_EDIT_UNDO},      {"Ctrl+X", ID_EDIT_CUT},       {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+V", ID_EDIT_PASTE},     {"Alt+Backspace", ID_EDIT_UNDO}, {"Shift+Del", ID_EDIT_CUT},
        {"Ctrl+Ins", ID_EDIT_COPY},    {"Shift+Ins", ID_EDIT_PASTE},  {"F6", ID_NEXT_PANE},
        {"Shift+F6", ID_PREV_PANE},
    };
    return accelerators;
}

// The IDR_MAINFRAME text is a framework document string: seven fields told apart by position and
// separated by \n. The empty fields must keep their separators, or the later ones, such as
// Trackloom.Document in sixth place, would be read as something else.
std::string LoadResourceString(int id) {
    static const std::map<int, std::string> strings = {
        {IDR_MAINFRAME, "Trackloom\n\nTrackl\n\n\nTrackloom.Document\nTrackl Document"},
        {IDS_APP_TITLE, "Trackloom"},
        {ID_RENAME_SONG_FILES, "Useful for MP3 Players that play songs sorted by name"},
        {57345, "Ready"},
    };
    const auto it = strings.find(id);
    // An unknown id yields an empty string, not an error, so a caller can't tell a missing entry
    // from an empty one.
    return it == strings.end() ? std::string() : it->second;
}

// Breaks are bare \n, the form ConvertHelpText takes: the pair after the heading becomes two CR LF
// pairs. The paragraph itself has no breaks and is left to wrap. Its literals are joined as they
// stand, so the blanks at their ends keep the words apart.
const char* const kGeneralHelpText =
    "\t\t\tTrackloom\n\nSelect the File then Add Music Directory ... menu pick to add albums to the list.  Double "
    "click on an album to enable/disable individual songs.  Selections can be saved and loaded using the File then "
    "Load/Save Selections menu pick.";
