// Messages.h - the framework's message maps: CCmdTarget,
// DECLARE_MESSAGE_MAP / BEGIN_MESSAGE_MAP / END_MESSAGE_MAP and the ON_...
// entries.
//
// In platform/afx (the dispatch is platform/afx/MessageDispatch.cpp). Every
// window class of the system declares its message map with these macros.
// An entry holds the message (and for commands and notifications the code
// and control-id range) and a small thunk, written by the ON_ macro, that
// unpacks wParam/lParam and calls the handler on the object. Handlers are
// named as member pointers, `&CMyDialog::OnFoo`. The lookup walks the
// class's map, then its base class's, so a derived map overrides its base.
// Invariant: every entry is constant data (no dynamic initialisation), so
// maps are usable during static construction.
#pragma once

#include "afx/Object.h"
#include "win/Messages.h"

// Forward declarations, so the entry and thunk types below can name these classes through
// pointers.
class CCmdTarget;
class CCmdUI;
class CWnd;

// One message being handled: what the thunk of an entry unpacks, and where
// it leaves the handler's result.
struct AFX_MSGCALL {
  // The message and its two parameters as received; the thunks unpack wParam and lParam into
  // handler arguments.
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // Thunks of handlers that return a value store it here. Thunks of void handlers leave it
  // untouched. Notification handlers get its address so they can write the reply.
  LRESULT lResult;
  // The range and _EX thunks pass it to the handler to say which id matched.
  UINT nID;   // command or notification: the control id
  // The control-colour thunks pass this as the control type.
  int nCode;  // command or notification: the notification code
};

// Calls the handler of an entry; returns FALSE only when an _EX handler
// declined, so the search goes on.
typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, AFX_MSGCALL& call);

// One row of a map. END_MESSAGE_MAP closes each array with a row of zeros and nullptrs.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;             // WM_..., WM_COMMAND, WM_NOTIFY, or +WM_REFLECT_BASE; 0 ends the map
  // The ON_ macros cast codes to WORD before storing them. So CN_UPDATE_COMMAND_UI, (UINT)(-1), is
  // stored as 0xFFFF, and a notification code of -2 as 0xFFFE.
  UINT nCode;                // notification code (commands and notifications), as a WORD
  // Single-id macros set nID and nLastID to the same id, range macros to the two bounds, and the
  // reflect and message macros to 0.
  UINT nID;                  // first control id
  UINT nLastID;              // last control id
  // Only ON_REGISTERED_MESSAGE sets this. A registered number exists only at run time, so the
  // entry keeps the variable's address and a fixed 0xC000 in nMessage. That value is nonzero, so
  // the entry never ends the map.
  const UINT* pnRegistered;  // ON_REGISTERED_MESSAGE: the variable holding the message number
  // A captureless lambda written by the ON_ macro, converted to this function pointer. This keeps
  // the entry constant data.
  AFX_PMSGTHUNK pfn;
};

struct AFX_MSGMAP {
  // Points to the base class's GetThisMessageMap, as named in BEGIN_MESSAGE_MAP. Being a function
  // address rather than a pointer to the base map, it needs no dynamic initialisation.
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Passed to OnCmdMsg to ask whether a handler exists instead of calling it.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

// The base of every class that has a message map: windows and the
// application object.
class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Looks up a command (nCode CN_COMMAND or a control's notification code)
  // in this object's message map chain and calls its handler. With
  // pHandlerInfo set only reports whether a handler exists. Notifications of
  // WM_NOTIFY come with nCode = MAKELONG(code, WM_NOTIFY) and pExtra the
  // AFX_MSGCALL.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The wait cursor (hourglass) for a long operation, counted.
  void BeginWaitCursor();
  // Pairs with BeginWaitCursor; each Begin needs one End for the count to return to where it was.
  void EndWaitCursor();
  void RestoreWaitCursor();

  // The first entry of this object's map chain for the message (and for
  // commands the code and id); NULL when none.
  static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);

 protected:
  // BEGIN_MESSAGE_MAP takes the address of TheBaseClass::GetThisMessageMap. Every class named as a
  // base there therefore needs this static, and it is protected so derived maps can reach it.
  static const AFX_MSGMAP* GetThisMessageMap();
  // Virtual, so dispatch through a base pointer starts at the most derived class's map.
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Leaves the class in protected access, so members written after it without an access specifier
// become protected. The override requires a CCmdTarget base.
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

// Defines both functions and opens the entries array. ThisClass lets the entry thunks cast the
// target, and TheBaseClass names the next map in the chain. The entries and END_MESSAGE_MAP must
// follow, since they close the array and the function. The static_assert rejects a map for an
// incomplete class.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    typedef theClass ThisClass;                                                     \
    typedef baseClass TheBaseClass;                                                 \
    static_assert(sizeof(ThisClass) > 0, "a message map of a complete class");      \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// Appends the ending row, closes the array, and builds the map from the base link and the first
// entry before returning it.
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, nullptr, nullptr }                                                              \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// An entry whose thunk runs `body` with `pThis` (ThisClass*) and `call`.
#define ZEL_MSG_ENTRY(msg, code, id, lastId, body)         \
  {(UINT)(msg),                                            \
   (UINT)(code),                                           \
   (UINT)(id),                                             \
   (UINT)(lastId),                                         \
   nullptr,                                                \
   [](CCmdTarget* pTarget_, AFX_MSGCALL& call) -> BOOL {   \
     ThisClass* pThis = static_cast<ThisClass*>(pTarget_); \
     (void)pThis;                                          \
     (void)call;                                           \
     body                                                  \
   }},

// ---- commands and control notifications ----
// The code of a command's update question (CmdUI.h); its handler is
// void OnUpdateX(CCmdUI*), its entry ON_UPDATE_COMMAND_UI.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
// The CCmdUI object arrives through lParam. The thunk always returns TRUE, so the search stops at
// this entry.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                     \
  ZEL_MSG_ENTRY(WM_COMMAND, (WORD)CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(id), \
                (pThis->*(memberFxn))(reinterpret_cast<CCmdUI*>(call.lParam));  \
                return TRUE;)
// The handler takes no arguments and the thunk returns TRUE, so later entries and base maps for
// the same id are not called.
#define ON_COMMAND(id, memberFxn) \
  ZEL_MSG_ENTRY(WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), (pThis->*(memberFxn))(); return TRUE;)
// The handler receives the matched id, and its BOOL becomes the thunk's result. FALSE makes the
// search continue to later entries and base maps.
#define ON_COMMAND_EX(id, memberFxn) \
  ZEL_MSG_ENTRY(WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), return (pThis->*(memberFxn))(call.nID);)
// Every id from id to idLast matches, and the handler receives the actual one, e.g. 103 for a
// range of 100 to 105.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  ZEL_MSG_ENTRY(WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), (pThis->*(memberFxn))(call.nID); return TRUE;)
// The control's notification code goes into nCode, in the slot where ON_COMMAND puts CN_COMMAND.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  ZEL_MSG_ENTRY(WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id), (pThis->*(memberFxn))(); return TRUE;)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                  \
  ZEL_MSG_ENTRY(WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast), (pThis->*(memberFxn))(call.nID); \
                return TRUE;)
// The cast through int to WORD keeps the low 16 bits of a negative notification code, the same
// form stored in nCode. The handler gets the NMHDR from lParam and the address of lResult for its
// reply.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                \
  ZEL_MSG_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id),                 \
                (pThis->*(memberFxn))(reinterpret_cast<NMHDR*>(call.lParam), &call.lResult); \
                return TRUE;)
// The handler gets the matched id first, then the NMHDR and the result address.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                            \
  ZEL_MSG_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast),                       \
                (pThis->*(memberFxn))(call.nID, reinterpret_cast<NMHDR*>(call.lParam), &call.lResult); \
                return TRUE;)
// Returns the handler's BOOL, so FALSE passes the notification on.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                             \
  ZEL_MSG_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), \
                return (pThis->*(memberFxn))(call.nID, reinterpret_cast<NMHDR*>(call.lParam), &call.lResult);)

// Reflected notifications: handled by the control itself; the parent does
// not see them (the _EX forms pass them on when the handler returns FALSE).
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  ZEL_MSG_ENTRY(WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, (pThis->*(memberFxn))(); return TRUE;)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
  ZEL_MSG_ENTRY(WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, return (pThis->*(memberFxn))();)
// There is no id range, since a reflected notification goes to the control itself; nID and nLastID
// stay 0.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                            \
  ZEL_MSG_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0,                 \
                (pThis->*(memberFxn))(reinterpret_cast<NMHDR*>(call.lParam), &call.lResult); \
                return TRUE;)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                         \
  ZEL_MSG_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, \
                return (pThis->*(memberFxn))(reinterpret_cast<NMHDR*>(call.lParam), &call.lResult);)
// The control type comes from call.nCode rather than from the message parameters, and the returned
// brush becomes lResult. Unlike OnCtlColor, CtlColor gets no window argument.
#define ON_WM_CTLCOLOR_REFLECT()                                                                              \
  ZEL_MSG_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, 0, 0, 0,                                                       \
                call.lResult = (LRESULT)pThis->CtlColor(CDC::FromHandle((HDC)call.wParam), (UINT)call.nCode); \
                return TRUE;)

// Messages by number, and registered messages by the variable holding their
// number. Handlers: LRESULT OnX(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
  ZEL_MSG_ENTRY(message, 0, 0, 0, call.lResult = (pThis->*(memberFxn))(call.wParam, call.lParam); return TRUE;)
// Written out instead of through ZEL_MSG_ENTRY so it can fill pnRegistered. nMessageVariable needs
// static storage duration, because its address goes into constant data.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                       \
  {0xC000, 0, 0, 0, &(nMessageVariable), [](CCmdTarget* pTarget_, AFX_MSGCALL& call) -> BOOL {   \
     call.lResult = (static_cast<ThisClass*>(pTarget_)->*(memberFxn))(call.wParam, call.lParam); \
     return TRUE;                                                                                \
   }},

// Notification shortcuts of the standard controls.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// Each of these shortcuts expands to ON_CONTROL, so its handler takes no arguments and ends the
// search.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// ---- window messages with their framework handlers ----
#define ON_WM_CREATE()                                                                                             \
  ZEL_MSG_ENTRY(WM_CREATE, 0, 0, 0, call.lResult = pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)); \
                return TRUE;)
// For void handlers like these, the thunk leaves lResult as it was and returns TRUE.
#define ON_WM_DESTROY() ZEL_MSG_ENTRY(WM_DESTROY, 0, 0, 0, pThis->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() ZEL_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, pThis->OnNcDestroy(); return TRUE;)
#define ON_WM_CLOSE() ZEL_MSG_ENTRY(WM_CLOSE, 0, 0, 0, pThis->OnClose(); return TRUE;)
// Width and height pass through short, so a low word of 0xFFFF would arrive as -1. nType comes
// from wParam.
#define ON_WM_SIZE()                                                                                      \
  ZEL_MSG_ENTRY(WM_SIZE, 0, 0, 0,                                                                         \
                pThis->OnSize((UINT)call.wParam, (short)LOWORD(call.lParam), (short)HIWORD(call.lParam)); \
                return TRUE;)
// GET_X_LPARAM and GET_Y_LPARAM are signed, so a low word of 0xFFF6 gives x = -10.
#define ON_WM_MOVE() \
  ZEL_MSG_ENTRY(WM_MOVE, 0, 0, 0, pThis->OnMove(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)); return TRUE;)
#define ON_WM_PAINT() ZEL_MSG_ENTRY(WM_PAINT, 0, 0, 0, pThis->OnPaint(); return TRUE;)
// The HDC in wParam is wrapped by CDC::FromHandle. A nonzero result reports the background as
// erased.
#define ON_WM_ERASEBKGND()                                                                                     \
  ZEL_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, call.lResult = pThis->OnEraseBkgnd(CDC::FromHandle((HDC)call.wParam)); \
                return TRUE;)
#define ON_WM_SHOWWINDOW() \
  ZEL_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, pThis->OnShowWindow((BOOL)call.wParam, (UINT)call.lParam); return TRUE;)
// The handler edits the MINMAXINFO in place; there is no result.
#define ON_WM_GETMINMAXINFO()                                                                                  \
  ZEL_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, pThis->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)); \
                return TRUE;)
// The scroll code comes from the low word of wParam and the position, as a signed short, from the
// high word. The scroll bar comes from lParam, cast to CScrollBar*.
#define ON_WM_HSCROLL()                                                                               \
  ZEL_MSG_ENTRY(WM_HSCROLL, 0, 0, 0,                                                                  \
                pThis->OnHScroll(LOWORD(call.wParam), (short)HIWORD(call.wParam),                     \
                                 reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)call.lParam))); \
                return TRUE;)
#define ON_WM_VSCROLL()                                                                               \
  ZEL_MSG_ENTRY(WM_VSCROLL, 0, 0, 0,                                                                  \
                pThis->OnVScroll(LOWORD(call.wParam), (short)HIWORD(call.wParam),                     \
                                 reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)call.lParam))); \
                return TRUE;)
// Shared by the mouse entries below: key flags from wParam and a signed client point from lParam,
// passed to the handler named fn.
#define ZEL_ON_MOUSE(msg, fn)                                                                               \
  ZEL_MSG_ENTRY(msg, 0, 0, 0,                                                                               \
                pThis->fn((UINT)call.wParam, CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))); \
                return TRUE;)
#define ON_WM_MOUSEMOVE() ZEL_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() ZEL_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ZEL_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ZEL_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ZEL_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() ZEL_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MBUTTONDOWN() ZEL_ON_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
// The delta is the signed high word, so 0xFF88 gives -120. The point is in screen coordinates, not
// client ones.
#define ON_WM_MOUSEWHEEL()                                                                                        \
  ZEL_MSG_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                                           \
                call.lResult = pThis->OnMouseWheel(LOWORD(call.wParam), (short)HIWORD(call.wParam),               \
                                                   CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))); \
                return TRUE;)
// Shared by the key entries below: the character or key code from wParam, the repeat count from
// the low word of lParam and the flags from its high word.
#define ZEL_ON_KEY(msg, fn) \
  ZEL_MSG_ENTRY(msg, 0, 0, 0, pThis->fn((UINT)call.wParam, LOWORD(call.lParam), HIWORD(call.lParam)); return TRUE;)
#define ON_WM_CHAR() ZEL_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_KEYDOWN() ZEL_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() ZEL_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() ZEL_ON_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
// wParam is the window losing the focus, wrapped by CWnd::FromHandle.
#define ON_WM_SETFOCUS() \
  ZEL_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, pThis->OnSetFocus(CWnd::FromHandle((HWND)call.wParam)); return TRUE;)
// wParam is the window gaining the focus.
#define ON_WM_KILLFOCUS() \
  ZEL_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, pThis->OnKillFocus(CWnd::FromHandle((HWND)call.wParam)); return TRUE;)
// The hit-test code is signed (HTERROR is negative), and the high word is the mouse message. A
// TRUE result stops further cursor setting.
#define ON_WM_SETCURSOR()                                                                                          \
  ZEL_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                                             \
                call.lResult = pThis->OnSetCursor(CWnd::FromHandle((HWND)call.wParam), (short)LOWORD(call.lParam), \
                                                  HIWORD(call.lParam));                                            \
                return TRUE;)
#define ON_WM_SYSCOMMAND() \
  ZEL_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, 0, pThis->OnSysCommand((UINT)call.wParam, call.lParam); return TRUE;)
// The icon handle is returned through lResult.
#define ON_WM_QUERYDRAGICON() \
  ZEL_MSG_ENTRY(WM_QUERYDRAGICON, 0, 0, 0, call.lResult = (LRESULT)pThis->OnQueryDragIcon(); return TRUE;)
// nCode, not a message parameter, carries the control type, so whatever fills the AFX_MSGCALL for
// WM_CTLCOLOR must set it.
#define ON_WM_CTLCOLOR()                                                                                          \
  ZEL_MSG_ENTRY(WM_CTLCOLOR, 0, 0, 0,                                                                             \
                call.lResult = (LRESULT)pThis->OnCtlColor(CDC::FromHandle((HDC)call.wParam),                      \
                                                          CWnd::FromHandle((HWND)call.lParam), (UINT)call.nCode); \
                return TRUE;)
// wParam carries the control id; the handler draws using the DRAWITEMSTRUCT.
#define ON_WM_DRAWITEM()                                                                              \
  ZEL_MSG_ENTRY(WM_DRAWITEM, 0, 0, 0,                                                                 \
                pThis->OnDrawItem((int)call.wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)); \
                return TRUE;)
// The handler writes the item's size into the MEASUREITEMSTRUCT.
#define ON_WM_MEASUREITEM()                                                                                 \
  ZEL_MSG_ENTRY(WM_MEASUREITEM, 0, 0, 0,                                                                    \
                pThis->OnMeasureItem((int)call.wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)); \
                return TRUE;)
// The state comes from the low word of wParam, the minimized flag from its high word, and the
// other window from lParam.
#define ON_WM_ACTIVATE()                                                                                          \
  ZEL_MSG_ENTRY(WM_ACTIVATE, 0, 0, 0,                                                                             \
                pThis->OnActivate(LOWORD(call.wParam), CWnd::FromHandle((HWND)call.lParam), HIWORD(call.wParam)); \
                return TRUE;)
#define ON_WM_ENABLE() ZEL_MSG_ENTRY(WM_ENABLE, 0, 0, 0, pThis->OnEnable((BOOL)call.wParam); return TRUE;)
#define ON_WM_WINDOWPOSCHANGED()                                                                                    \
  ZEL_MSG_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, pThis->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)); \
                return TRUE;)
// wParam names the edge being dragged, and the handler may change the rectangle in place.
#define ON_WM_SIZING()                                                                                         \
  ZEL_MSG_ENTRY(WM_SIZING, 0, 0, 0, pThis->OnSizing((UINT)call.wParam, reinterpret_cast<LPRECT>(call.lParam)); \
                return TRUE;)
// The point is in screen coordinates and is (-1, -1) when the menu is opened from the keyboard.
#define ON_WM_CONTEXTMENU()                                                                         \
  ZEL_MSG_ENTRY(WM_CONTEXTMENU, 0, 0, 0,                                                            \
                pThis->OnContextMenu(CWnd::FromHandle((HWND)call.wParam),                           \
                                     CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))); \
                return TRUE;)
// lParam is the window that gains the capture.
#define ON_WM_CAPTURECHANGED() \
  ZEL_MSG_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, pThis->OnCaptureChanged(CWnd::FromHandle((HWND)call.lParam)); return TRUE;)
// The result tells the dialog manager which keys the control wants for itself.
#define ON_WM_GETDLGCODE() ZEL_MSG_ENTRY(WM_GETDLGCODE, 0, 0, 0, call.lResult = pThis->OnGetDlgCode(); return TRUE;)
// The point is in screen coordinates, and the hit-test code the handler returns goes into lResult.
#define ON_WM_NCHITTEST()                                                                                        \
  ZEL_MSG_ENTRY(WM_NCHITTEST, 0, 0, 0,                                                                           \
                call.lResult = pThis->OnNcHitTest(CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))); \
                return TRUE;)
// The low word of lParam is the popup's index; the high word marks the window's system menu.
#define ON_WM_INITMENUPOPUP()                                                                                  \
  ZEL_MSG_ENTRY(                                                                                               \
      WM_INITMENUPOPUP, 0, 0, 0,                                                                               \
      pThis->OnInitMenuPopup(CMenu::FromHandle((HMENU)call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); \
      return TRUE;)
