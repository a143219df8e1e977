#pragma once
// The types of dialog templates: what each dialog resource holds (control id, kind,
// caption, position and size in dialog units, style bits). No Qt here; the dialog
// base in controls/ turns a template into widgets. The templates themselves live in
// resources/dialogs/, one header per dialog or view, and are handed to the dialog
// base directly: there is no lookup by number.
#include <span>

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
    IconView = 1u << 17,     // LVS_ICON: large icons, stays an ordinary list view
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
    std::span<const DlgControl> controls;  // the count comes from the array
    const char* fontFace = "MS Shell Dlg";
    int fontPoints = 8;
};

// Id of labels that code never addresses; any number of controls may share it.
inline constexpr int kStaticId = -1;
// The buttons that end a dialog (IDOK and IDCANCEL of the user-interface port).
inline constexpr int kOkId = 1;
inline constexpr int kCancelId = 2;

// False when two controls share an id or a size is negative: every declaration
// checks its template with static_assert, so such a template does not compile.
constexpr bool ValidDialogTemplate(const DlgTemplate& t) {
    if (t.cx <= 0 || t.cy <= 0) return false;
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        if (t.controls[i].cx < 0 || t.controls[i].cy < 0) return false;
        for (std::size_t j = i + 1; j < t.controls.size(); ++j)
            if (t.controls[i].id != kStaticId && t.controls[i].id == t.controls[j].id) return false;
    }
    return true;
}
