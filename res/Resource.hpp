/*
 * Gives the numbers that tie the dialog, menu, shortcut and string tables to the code that handles
 * them. A number has to be unique only within its own kind, and for controls only within one
 * dialog, so some values occur twice on purpose of lookup by kind. The styles at the end are flags
 * that a control entry combines into a single mask.
 */
#pragma once
// Resource and command ids, and the control styles the templates use.

// Templates, menu, accelerators, icon and bitmap.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_TRACKLOOM_FORM = 101;
inline constexpr int IDR_MAINFRAME = 128;  // menu, accelerators, icon and document string
inline constexpr int IDD_PATH_SELECTOR = 130;
inline constexpr int IDD_SONG_LIST = 131;
inline constexpr int IDD_GENERAL_OPTIONS = 132;
inline constexpr int IDD_HELP = 133;
// Shares 133 with IDD_HELP; the one names a bitmap and the other a dialog, so they must not be
// looked up in a common table.
inline constexpr int IDB_FORM_PICTURE = 133;

// Controls.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_ALBUM_LIST = 1000;
inline constexpr int IDC_HELP_TEXT = 1001;
inline constexpr int IDC_SELECT_ALL = 1002;
inline constexpr int IDC_UNSELECT_ALL = 1003;
inline constexpr int IDC_LAUNCH_PLAYER = 1004;
inline constexpr int IDC_LAUNCH_RANDOM = 1005;
// Equal to IDC_LAUNCH_RANDOM, which sits on the main form; a handler must know which dialog a 1005
// comes from.
inline constexpr int IDC_PLAYER_PATH = 1005;  // edit of the Path Selector
inline constexpr int IDC_BROWSE = 1006;
inline constexpr int IDC_SONG_LIST = 1007;
inline constexpr int IDC_SONGS_SELECT_ALL = 1008;
inline constexpr int IDC_SONGS_UNSELECT_ALL = 1009;
inline constexpr int IDC_DELETE = 1010;
inline constexpr int IDC_READ_TRACK_NUMBERS = 1011;
inline constexpr int IDC_ALBUM_PREFIX = 1012;
inline constexpr int IDC_WINDOWS_MEDIA_PLAYER = 1013;
inline constexpr int IDC_MUSICMATCH_JUKEBOX = 1014;
// Shared by labels, icons, pictures and group boxes, so a control with this id can't be found by
// its id alone.
inline constexpr int IDC_STATIC = -1;

// Menu commands.
inline constexpr int ID_SET_PLAYER_PATH = 32771;
inline constexpr int ID_CLEAR_LIST = 32772;
inline constexpr int ID_ADD_MUSIC_DIRECTORY = 32773;
inline constexpr int ID_LOAD_SELECTIONS = 32774;
inline constexpr int ID_SAVE_SELECTIONS = 32775;
inline constexpr int ID_LAUNCH_PLAYER = 32776;
inline constexpr int ID_GENERAL_OPTIONS = 32777;
inline constexpr int ID_GENERAL_HELP = 32778;
// Keys both the menu item and its description in LoadResourceString. The program's own commands
// run on from 32771, so the next free number is 32780.
inline constexpr int ID_RENAME_SONG_FILES = 32779;

// The framework's standard commands.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;

// Strings.
inline constexpr int IDS_APP_TITLE = 57344;

// Notification codes.
inline constexpr int BN_CLICKED = 0;
inline constexpr int LBN_DBLCLK = 2;

// Virtual key codes.
inline constexpr int VK_RETURN = 0x0D;

// Control styles (our own bit values).
enum ControlStyle : unsigned {
    WS_TABSTOP = 1u << 0,
    WS_BORDER = 1u << 1,
    WS_VSCROLL = 1u << 2,
    WS_HSCROLL = 1u << 3,
    LBS_NOTIFY = 1u << 4,
    LBS_MULTIPLESEL = 1u << 5,
    LBS_USETABSTOPS = 1u << 6,
    LBS_NOINTEGRALHEIGHT = 1u << 7,
    ES_AUTOHSCROLL = 1u << 8,
    ES_MULTILINE = 1u << 9,
    ES_READONLY = 1u << 10,
    ES_WANTRETURN = 1u << 11,
    SS_NOPREFIX = 1u << 12,
    WS_EX_RIGHT = 1u << 13,
    WS_EX_STATICEDGE = 1u << 14,
    // Extended styles share one mask with the ordinary ones, so each needs its own bit. Bit 15 is
    // the highest taken; a new style starts at 1u << 16, as a reused bit would switch on two
    // styles at once.
    WS_EX_DLGMODALFRAME = 1u << 15,
};
