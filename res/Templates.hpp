#pragma once
// Dialog templates, the menu, the accelerators and the string table, as data.
// Positions and sizes are in dialog units.

#include <string>
#include <vector>

enum class ControlKind { Static, PushButton, DefPushButton, ListBox, Edit, CheckBox, RadioButton, GroupBox, Bitmap, Icon };

struct ControlTemplate {
    ControlKind kind;
    int id;
    const char* text;
    int x, y, cx, cy;
    unsigned style = 0;
    int resource = 0;  // bitmap or icon id
};

struct DialogTemplate {
    int id;
    const char* caption;  // nullptr for the form, which is a child without caption
    int cx, cy;
    const char* fontName;
    int pointSize;
    std::vector<ControlTemplate> controls;
};

// nullptr for an unknown id.
const DialogTemplate* FindDialogTemplate(int id);

struct MenuItem {
    const char* text;  // nullptr for a separator
    int id;            // 0 for a pop-up
    std::vector<MenuItem> items;
};

const std::vector<MenuItem>& MainMenu();

struct Accelerator {
    const char* keys;  // in the portable key-sequence notation, "Ctrl+N"
    int id;
};

const std::vector<Accelerator>& MainAccelerators();

// The string table; empty for an unknown id.
std::string LoadResourceString(int id);

// The help text of the General Help command.
extern const char* const kGeneralHelpText;
