#pragma once
// Dialog templates as plain data: what each dialog resource holds (control id,
// kind, caption, position and size in dialog units, style bits). No Qt here; the
// dialog base in controls/ turns a template into widgets.
//
// Header-only on purpose: the templates are constant data, and each dialog's
// owner may add its own table in its own header and register it at start with
// RegisterDialogTemplate (or hand the template straight to the dialog base).
#include <map>

// What kind of dialog control a template line makes (the resource statement).
enum class DlgKind {
    PushButton,      // PUSHBUTTON
    DefPushButton,   // DEFPUSHBUTTON
    CheckBox,        // AUTOCHECKBOX / CHECKBOX (button types 2 and 3)
    RadioButton,     // AUTORADIOBUTTON
    GroupBox,        // GROUPBOX
    Text,            // LTEXT / CTEXT / RTEXT (alignment through DS_ style bits below)
    Frame,           // black or etched frame static (the panel placeholder 1000 is one)
    Picture,         // bitmap or icon static
    Edit,            // EDITTEXT
    ComboBox,        // COMBOBOX
    ListBox,         // LISTBOX
    ListView,        // SysListView32
    Progress,        // msctls_progress32
};

// Style bits of a control (own values, not the system's).
namespace dlgstyle {
enum : unsigned {
    Hidden = 1u << 0,        // not WS_VISIBLE
    Disabled = 1u << 1,
    OwnerDraw = 1u << 2,     // BS_OWNERDRAW, LBS_OWNERDRAWFIXED, CBS_OWNERDRAWFIXED
    Center = 1u << 3,        // SS_CENTER / ES_CENTER
    Right = 1u << 4,         // SS_RIGHT / ES_RIGHT
    Border = 1u << 5,        // WS_BORDER
    MultiLine = 1u << 6,     // ES_MULTILINE
    NoWrap = 1u << 7,        // SS_LEFTNOWORDWRAP
    Sort = 1u << 8,          // LBS_SORT / CBS_SORT
    DropDownList = 1u << 9,  // CBS_DROPDOWNLIST (else an editable drop-down)
    ReadOnly = 1u << 10,     // ES_READONLY
    Password = 1u << 11,     // ES_PASSWORD
    Number = 1u << 12,       // ES_NUMBER
    VScroll = 1u << 13,      // WS_VSCROLL
    TabStop = 1u << 14,
    ReportView = 1u << 15,   // LVS_REPORT
    Simple = 1u << 16,       // SS_SIMPLE
};
}

// Style bits of a dialog.
namespace dlgframe {
enum : unsigned {
    ModalFrame = 1u << 0,  // DS_MODALFRAME | WS_CAPTION | WS_SYSMENU
    Child = 1u << 1,       // WS_CHILD: a view or a property page, no frame of its own
};
}

struct DlgControl {
    int id;
    DlgKind kind;
    const char* caption;  // UTF-8, tags included
    int x, y, cx, cy;     // dialog units
    unsigned style;
};

struct DlgTemplate {
    int id;
    const char* caption;  // UTF-8
    int cx, cy;           // client size in dialog units
    unsigned frame;
    const DlgControl* controls;
    int controlCount;
    const char* fontFace = "MS Shell Dlg";
    int fontPoints = 8;
};

// Dialog 112: the program's message box (controls in resource order).
inline constexpr DlgControl kMessageBoxControls[] = {
    {2011, DlgKind::PushButton, "&Abbrechen", 112, 42, 50, 14, dlgstyle::Hidden | dlgstyle::TabStop},
    {2010, DlgKind::DefPushButton, "OK", 60, 42, 50, 14, dlgstyle::TabStop},
    {2000, DlgKind::PushButton, "<html>", 15, 12, 244, 19, dlgstyle::OwnerDraw},
    {1000, DlgKind::Frame, "", 7, 7, 260, 32, 0},
    {2009, DlgKind::PushButton, "Abbrechen", 164, 42, 50, 14, dlgstyle::Hidden | dlgstyle::TabStop},
};
inline constexpr DlgTemplate kMessageBoxTemplate = {
    112, "Hinweis", 274, 63, dlgframe::ModalFrame, kMessageBoxControls,
    int(sizeof kMessageBoxControls / sizeof kMessageBoxControls[0])};

// Templates known to the program, by dialog id. Registered templates are not copied:
// they must live as long as the program (constant data).
inline std::map<int, const DlgTemplate*>& DialogTemplateTable() {
    static std::map<int, const DlgTemplate*> table = {{kMessageBoxTemplate.id, &kMessageBoxTemplate}};
    return table;
}
inline void RegisterDialogTemplate(const DlgTemplate& t) { DialogTemplateTable()[t.id] = &t; }
// nullptr for an unknown id.
inline const DlgTemplate* FindDialogTemplate(int id) {
    auto& table = DialogTemplateTable();
    auto it = table.find(id);
    return it == table.end() ? nullptr : it->second;
}
