#pragma once
// Notification codes a control hands to its dialog's OnCommand(id, notification),
// named and numbered like the system's, so handlers read like the resource code
// they mirror. Codes overlap between control kinds (CBN_SELCHANGE == LBN_SELCHANGE):
// the control id tells which kind sent it.
enum NotifyCode : int {
    BN_CLICKED = 0,
    BN_DOUBLECLICKED = 5,

    CBN_SELCHANGE = 1,
    CBN_DBLCLK = 2,
    CBN_SETFOCUS = 3,
    CBN_KILLFOCUS = 4,
    CBN_EDITCHANGE = 5,

    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    LBN_SETFOCUS = 4,
    LBN_KILLFOCUS = 5,

    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    EN_CHANGE = 0x0300,

    NM_CLICK = -2,
    NM_DBLCLK = -3,
    NM_RCLICK = -5,
    NM_SETFOCUS = -7,
    NM_KILLFOCUS = -8,
    LVN_ITEMCHANGED = -101,
    TCN_SELCHANGE = -551,
};
