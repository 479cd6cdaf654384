// Message numbers, notification codes and wire records shared with the editor host and its
// two editor views. Numbers are the documented values of the messages this plug-in relies on.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

// Portable stand-ins for the Win32 handle and message parameter types: the same widths as
// HWND, WPARAM, LPARAM and LRESULT on 64-bit Windows.
using Window = void*;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// The editor component's direct function (SCI_GETDIRECTFUNCTION), called with the view's
// pointer (SCI_GETDIRECTPOINTER).
using DirectFunction = LResult (*)(LParam pointer, unsigned msg, WParam wParam, LParam lParam);

// --- Host messages (sent to the host's main window) ---
constexpr unsigned NPPM_GETNBOPENFILES = 2031;
// lParam the parent window: the host makes an editor window of its own kind, hidden, with an
// empty document, and answers its handle. It sends its notifications to that parent (with the
// host's window as parent, the host forwards them to every plug-in).
constexpr unsigned NPPM_CREATESCINTILLAHANDLE = 2044;
// wParam kModelessAdd or kModelessRemove, lParam the window. The host's message loop hands the
// messages of a registered window and its children to IsDialogMessage instead of running its
// keyboard shortcuts on them.
constexpr unsigned NPPM_MODELESSDIALOG = 2036;
constexpr unsigned NPPM_GETMENUHANDLE = 2049;
constexpr unsigned NPPM_ACTIVATEDOC = 2052;
constexpr unsigned NPPM_DMMSHOW = 2054;
constexpr unsigned NPPM_DMMHIDE = 2055;
// wParam 0, lParam a registered window: the host reads the window's name and additional
// information again through the pointers it kept and redraws its container's caption. A hidden
// window is left alone; NPPM_DMMSHOW reads its texts when it is shown.
constexpr unsigned NPPM_DMMUPDATEDISPINFO = 2056;
constexpr unsigned NPPM_DMMREGASDCKDLG = 2057;
constexpr unsigned NPPM_SETMENUITEMCHECK = 2064;
constexpr unsigned NPPM_ADDTOOLBARICON = 2065;
constexpr unsigned NPPM_GETPLUGINSCONFIGDIR = 2070;
constexpr unsigned NPPM_MENUCOMMAND = 2072;
// wParam a buffer id, lParam the view searched first (0 or 1): a document cloned into both
// views is found in that one. Answers -1 for a buffer no tab holds.
constexpr unsigned NPPM_GETPOSFROMBUFFERID = 2081;
// wParam the buffer id, lParam a buffer for the whole path or null; answers the path's length
// (without the NUL), -1 for a buffer the host does not know. The caller sizes the buffer.
constexpr unsigned NPPM_GETFULLPATHFROMBUFFERID = 2082;
// wParam the tab index, lParam the view: the buffer id of that tab, 0 when there is none.
constexpr unsigned NPPM_GETBUFFERIDFROMPOS = 2083;
// wParam a command id, lParam a TShortcutKey to fill: the shortcut the user has set for the
// command. Answers 1 when the command has one, else 0 with the record zeroed.
constexpr unsigned NPPM_GETSHORTCUTBYCMDID = 2100;
// Opens the file whose path lParam points to (or activates it when it is open); TRUE on success.
constexpr unsigned NPPM_DOOPEN = 2101;
// lParam a TToolbarIcons with all three handles: the bitmap of the standard toolbar, and one
// icon for the light and one for the dark toolbar, which the host scales into its small and
// large toolbars. A host that knows the message answers TRUE, even when it drops a request
// that came after its toolbar was built; an older host answers 0 and adds nothing.
constexpr unsigned NPPM_ADDTOOLBARICON_FORDARKMODE = 2125;
// The current view: 0 (the main view) or 1.
constexpr unsigned NPPM_GETCURRENTVIEW = 2112;
constexpr unsigned NPPM_GETEDITORDEFAULTFOREGROUNDCOLOR = 2114;
constexpr unsigned NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR = 2115;
// Answers TRUE while the host's dark mode is on.
constexpr unsigned NPPM_ISDARKMODEENABLED = 2131;
// wParam the size of the record lParam points to, which must be exactly sizeof(TDarkModeColors);
// the host fills it with its dark-mode colours and answers TRUE, or answers FALSE and leaves it.
constexpr unsigned NPPM_GETDARKMODECOLORS = 2132;
// wParam kDarkModeInit and/or kDarkModeHandleChange, lParam a plug-in dialog: the host themes
// the dialog's standard controls for its current mode.
constexpr unsigned NPPM_DARKMODESUBCLASSANDTHEME = 2136;
constexpr unsigned NPPM_ADDSCNMODIFIEDFLAGS = 2141;
constexpr unsigned NPPM_GETFULLCURRENTPATH = 4025;
constexpr unsigned NPPM_GETFILENAME = 4027;

// wParam of NPPM_DARKMODESUBCLASSANDTHEME: kDarkModeInit once after the dialog is made,
// kDarkModeHandleChange after each NPPN_DARKMODECHANGED.
constexpr WParam kDarkModeInit = 0x1;
constexpr WParam kDarkModeHandleChange = 0x2;

// wParam of NPPM_MODELESSDIALOG.
constexpr WParam kModelessAdd = 0;
constexpr WParam kModelessRemove = 1;

// lParam of NPPM_GETNBOPENFILES.
constexpr LParam kAllOpenFiles = 0;
constexpr LParam kPrimaryViewFiles = 1;
constexpr LParam kSecondViewFiles = 2;
// wParam of NPPM_GETMENUHANDLE.
constexpr WParam kPluginsMenu = 0;
// Buffer size of the path messages: the plug-in passes this as wParam with a buffer one unit
// longer.
constexpr std::size_t kMaxPath = 260;

// NPPM_GETPOSFROMBUFFERID packs the view above bit 30 and the tab index below it.
constexpr int kPosViewShift = 30;
constexpr std::intptr_t kPosIndexMask = 0x3FFFFFFF;

// --- Host notifications (code of the record passed to beNotified) ---
constexpr unsigned NPPN_READY = 1001;
constexpr unsigned NPPN_TBMODIFICATION = 1002;
constexpr unsigned NPPN_FILEBEFORECLOSE = 1003;
// The buffer is gone, after the tabs that showed it (NPPN_FILEBEFORECLOSE came for each).
constexpr unsigned NPPN_FILECLOSED = 1005;
constexpr unsigned NPPN_FILESAVED = 1008;
constexpr unsigned NPPN_BUFFERACTIVATED = 1010;
constexpr unsigned NPPN_WORDSTYLESUPDATED = 1012;
constexpr unsigned NPPN_DOCORDERCHANGED = 1017;
constexpr unsigned NPPN_BEFORESHUTDOWN = 1019;
constexpr unsigned NPPN_CANCELSHUTDOWN = 1020;
constexpr unsigned NPPN_FILERENAMED = 1023;
// The user switched the host's dark mode on or off.
constexpr unsigned NPPN_DARKMODECHANGED = 1027;
// After an operation during which the host switched the editor's modification notifications off
// (Replace All): the changed buffer's id rides in hwndFrom, not in idFrom.
constexpr unsigned NPPN_GLOBALMODIFIED = 1030;

// --- Docking manager notifications (WM_NOTIFY to the docked window, sender = host) ---
constexpr unsigned WM_NOTIFY_MSG = 0x004E;
constexpr unsigned DMN_CLOSE = 1051;
constexpr unsigned DMN_DOCK = 1052;  // the container number rides in the high 16 bits
constexpr unsigned DMN_FLOAT = 1053;
// Mask of the docking record: the default container sits in bits 28 and up.
constexpr std::uint32_t kDockBottom = 0x30000000;
constexpr int kDockContainerShift = 28;
// In the mask: the window paints itself in dark mode. Without it, and with the host's dark mode
// for plug-ins on, the host subclasses the window and colours its controls itself.
constexpr std::uint32_t DWS_USEOWNDARKMODE = 0x8;
// In the mask: the record's additional information pointer is read, and a text there that is
// not empty follows the name in the container's caption ("name - info"). Without it the host
// never reads that pointer.
constexpr std::uint32_t DWS_ADDINFO = 0x4;
// Docking containers 0 to 3 are the host window's sides (left, right, top, bottom); floating
// containers are numbered from 4.
constexpr int kFirstFloatingContainer = 4;

// --- Editor messages (sent to an editor view's window) ---
constexpr unsigned SCI_MARKERLINEFROMHANDLE = 2017;
constexpr unsigned SCI_GOTOLINE = 2024;
constexpr unsigned SCI_MARKERDEFINE = 2040;
constexpr unsigned SCI_MARKERSETFORE = 2041;
constexpr unsigned SCI_MARKERSETBACK = 2042;
constexpr unsigned SCI_MARKERADD = 2043;  // answers the new marker's handle, -1 if none
constexpr unsigned SCI_MARKERDELETE = 2044;
constexpr unsigned SCI_MARKERDELETEALL = 2045;
constexpr unsigned SCI_MARKERGET = 2046;  // the mask of the line's marker numbers
constexpr unsigned SCI_MARKERNEXT = 2047;
constexpr unsigned SCI_GETLINE = 2153;
constexpr unsigned SCI_GETLINECOUNT = 2154;
constexpr unsigned SCI_LINEFROMPOSITION = 2166;
// A function and a pointer per view that answer the view's messages as a call, without the
// window message machinery: DirectFunction(pointer, msg, wParam, lParam). Callable only on the
// view's own thread.
constexpr unsigned SCI_GETDIRECTFUNCTION = 2184;
constexpr unsigned SCI_GETDIRECTPOINTER = 2185;
constexpr unsigned SCI_VISIBLEFROMDOCLINE = 2220;
constexpr unsigned SCI_ENSUREVISIBLE = 2232;
constexpr unsigned SCI_SETMARGINWIDTHN = 2242;
constexpr unsigned SCI_GETMARGINWIDTHN = 2243;
constexpr unsigned SCI_LINELENGTH = 2350;
// The document the view shows: an identity to compare, not a buffer id.
constexpr unsigned SCI_GETDOCPOINTER = 2357;
// lParam a document (0: a new empty one): the editor shows it in place of its own, holding a
// reference to it and giving up the one it held.
constexpr unsigned SCI_SETDOCPOINTER = 2358;
// Which modifications the editor reports (SC_MOD_* bits); 0 reports none.
constexpr unsigned SCI_SETMODEVENTMASK = 2359;
constexpr unsigned SCI_LINESONSCREEN = 2370;
// lParam a document: one more, or one less, reference to it. The document lives until its last
// reference goes, whether or not a buffer or a view still has it.
constexpr unsigned SCI_ADDREFDOCUMENT = 2376;
constexpr unsigned SCI_RELEASEDOCUMENT = 2377;
constexpr unsigned SCI_GETMODEVENTMASK = 2378;
constexpr unsigned SCI_MARKERSETALPHA = 2476;
constexpr unsigned SCI_SETFONTQUALITY = 2611;
constexpr unsigned SCI_GETFONTQUALITY = 2612;
constexpr unsigned SCI_SETFIRSTVISIBLELINE = 2613;
constexpr unsigned SCI_SETTECHNOLOGY = 2630;
constexpr unsigned SCI_GETTECHNOLOGY = 2631;
constexpr unsigned SCI_MARKERHANDLEFROMLINE = 2732;
constexpr unsigned SCI_MARKERNUMBERFROMLINE = 2733;

// --- Editor notification ---
constexpr unsigned SCN_MODIFIED = 2008;
constexpr int SC_MOD_INSERTTEXT = 0x1;
constexpr int SC_MOD_DELETETEXT = 0x2;
constexpr int SC_PERFORMED_USER = 0x10;
constexpr int SC_PERFORMED_UNDO = 0x20;
constexpr int SC_PERFORMED_REDO = 0x40;
constexpr int SC_MOD_CHANGEMARKER = 0x200;
constexpr int SC_STARTACTION = 0x2000;
// An indicator was filled or cleared over position..position+length (Mark All, highlighting).
constexpr int SC_MOD_CHANGEINDICATOR = 0x4000;

// --- Editor constants ---
constexpr int kBookmarkMarker = 20;  // the host's bookmark marker
constexpr int kMarkerCount = 32;
constexpr int kMarginCount = 5;

// --- Wire records ---

// The record the host hands to beNotified. Only the fields below are read by the plug-in; the
// host's own record is longer. position, linesAdded and line are meaningful for SCN_MODIFIED
// only: where text was inserted or deleted and how many line ends that added (negative when
// removed), and for a marker change the line whose markers changed (-1: every line).
struct HostNotification {
  Window hwndFrom;                // offset 0
  std::uintptr_t idFrom;          // offset 8: the buffer id for host notifications
  std::uint32_t code;             // offset 16
  std::uint8_t reserved1[4];      // offsets 20 to 23
  std::intptr_t position;         // offset 24
  std::uint8_t reserved2[8];      // offsets 32 to 39
  std::int32_t modificationType;  // offset 40
  std::uint8_t reserved3[12];     // offsets 44 to 55
  std::intptr_t length;           // offset 56: bytes inserted or removed
  std::intptr_t linesAdded;       // offset 64
  std::uint8_t reserved4[24];     // offsets 72 to 95
  std::intptr_t line;             // offset 96
};
static_assert(offsetof(HostNotification, idFrom) == 8);
static_assert(offsetof(HostNotification, code) == 16);
static_assert(offsetof(HostNotification, position) == 24);
static_assert(offsetof(HostNotification, modificationType) == 40);
static_assert(offsetof(HostNotification, length) == 56);
static_assert(offsetof(HostNotification, linesAdded) == 64);
static_assert(offsetof(HostNotification, line) == 96);

// The header of a WM_NOTIFY the docking manager sends to the docked window.
struct NotifyHeader {
  Window hwndFrom;
  std::uintptr_t idFrom;
  std::uint32_t code;
};
static_assert(sizeof(NotifyHeader) == 24);

// The three window handles setInfo receives, in the host's order.
struct THostHandles {
  Window host;
  Window views[2];
};
static_assert(sizeof(THostHandles) == 24);

struct TShortcutKey {
  std::uint8_t IsCtrl;
  std::uint8_t IsAlt;
  std::uint8_t IsShift;
  std::uint8_t Key;  // a Windows virtual-key code
};
static_assert(sizeof(TShortcutKey) == 4);

using PFUNCPLUGINCMD = void (*)();

constexpr std::size_t kItemNameLength = 64;

// One entry of the command table: the host reads a contiguous array of these.
struct TFuncItem {
  char16_t ItemName[kItemNameLength];  // UTF-16, NUL-terminated
  PFUNCPLUGINCMD Func;                 // null for a separator
  std::int32_t CmdID;                  // filled in by the host
  std::uint8_t Checked;
  std::uint8_t padding[3];
  TShortcutKey* ShortcutKey;  // null: no default shortcut
};
static_assert(sizeof(TFuncItem) == 152);
static_assert(offsetof(TFuncItem, Func) == 128);
static_assert(offsetof(TFuncItem, CmdID) == 136);
static_assert(offsetof(TFuncItem, Checked) == 140);
static_assert(offsetof(TFuncItem, ShortcutKey) == 144);

// The docking registration record of NPPM_DMMREGASDCKDLG.
struct TDockingData {
  Window hClient;             // offset 0: the docked window
  const wchar_t* pszName;     // offset 8: tab caption
  std::int32_t dlgID;         // offset 16
  std::uint32_t uMask;        // offset 20
  void* hIconTab;             // offset 24
  const wchar_t* pszAddInfo;  // offset 32: kept, read only with DWS_ADDINFO
  std::int32_t rcFloat[4];    // offset 40: host-internal
  std::int32_t iPrevCont;     // offset 56: host-internal
  std::int32_t padding;
  const wchar_t* pszModuleName;  // offset 64: the DLL's file name
};
static_assert(sizeof(TDockingData) == 72);
static_assert(offsetof(TDockingData, dlgID) == 16);
static_assert(offsetof(TDockingData, uMask) == 20);
static_assert(offsetof(TDockingData, pszAddInfo) == 32);
static_assert(offsetof(TDockingData, rcFloat) == 40);
static_assert(offsetof(TDockingData, pszModuleName) == 64);

// The lParam of NPPM_ADDTOOLBARICON (the bitmap only, the icons null) and of
// NPPM_ADDTOOLBARICON_FORDARKMODE (all three).
struct TToolbarIcons {
  void* hToolbarBmp;
  void* hToolbarIcon;
  void* hToolbarIconDarkMode;
};
static_assert(sizeof(TToolbarIcons) == 24);

// The record of NPPM_GETDARKMODECOLORS: twelve 0x00BBGGRR colours, in this order.
struct TDarkModeColors {
  std::int32_t background;
  std::int32_t softerBackground;  // controls raised from the background
  std::int32_t hotBackground;     // under the mouse
  std::int32_t pureBackground;    // the editor-like surfaces, darkest
  std::int32_t errorBackground;
  std::int32_t text;
  std::int32_t darkerText;
  std::int32_t disabledText;
  std::int32_t linkText;
  std::int32_t edge;
  std::int32_t hotEdge;
  std::int32_t disabledEdge;
};
static_assert(sizeof(TDarkModeColors) == 48);

}  // namespace host
