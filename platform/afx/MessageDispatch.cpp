// MessageDispatch.cpp - the one funnel from the window system into the
// framework's objects: delivery of a message to a window's CWnd, message-map
// lookup, commands and notifications, reflection of control notifications
// back to the control's object, command routing from a dialog to the
// application, the PreTranslateMessage chain, and the handle map.
//
// In platform/afx (toolkit-neutral). The Qt backend calls
// zel::DispatchWindowMessage for every message and zel::PreTranslateInput
// for every key and mouse message before it is dispatched.
//
// Invariant: nothing here touches an object after a call that may have
// deleted it (a handler may destroy its own window, and PostNcDestroy may
// delete the object): results are kept in locals, never read back from
// `this` afterwards.
#include "WndBackend_p.h"

namespace {

// One node per message being dispatched. The nodes live in the dispatcher's stack frames and are
// linked through previous, with s_current naming the innermost. Default and reflection read the
// top node.
struct CurrentMessage {
  MSG msg;
  CurrentMessage* previous;
};
CurrentMessage* s_current = nullptr;

// The reflected range is WM_REFLECT_BASE plus an offset below 0x400.
bool IsReflected(UINT nMessage) { return nMessage >= WM_REFLECT_BASE && nMessage < WM_REFLECT_BASE + 0x400; }

// One entry of one map that matches; for commands and notifications the
// code and the id range, for reflected ones the code only.
bool EntryMatches(const AFX_MSGMAP_ENTRY& e, UINT nMessage, UINT nCode, UINT nID) {
  // A registered-message entry matches only once the value behind its pointer is nonzero and equal
  // to the message.
  if (e.pnRegistered != nullptr) return *e.pnRegistered != 0 && *e.pnRegistered == nMessage;
  if (e.nMessage != nMessage) return false;
  // For reflected messages the command/notify test uses the original message under the reflection
  // offset.
  UINT base = IsReflected(nMessage) ? nMessage - WM_REFLECT_BASE : nMessage;
  if (base == WM_COMMAND || base == WM_NOTIFY) {
    // Only the low 16 bits of the codes are compared, so a code stored as -2 matches a code passed
    // as 0xFFFE.
    if (static_cast<WORD>(e.nCode) != static_cast<WORD>(nCode)) return false;
    // Reflected entries skip the ID test, since the receiving object is the control itself.
    if (IsReflected(nMessage)) return true;
    // The ID range is inclusive at both ends.
    return nID >= e.nID && nID <= e.nLastID;
  }
  return true;
}

// Calls the handlers of the map chain for the message until one takes it.
BOOL CallEntries(CCmdTarget* pTarget, const AFX_MSGMAP* pMap, AFX_MSGCALL& call, UINT nMessage, UINT nCode, UINT nID,
                 AFX_CMDHANDLERINFO* pHandlerInfo) {
  // Walks the derived map first and then each base map, so a derived entry is tried before a base
  // entry for the same message.
  for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e != nullptr && e->pfn != nullptr; ++e) {
      if (!EntryMatches(*e, nMessage, nCode, nID)) continue;
      // With pHandlerInfo the call is only a probe. The first match reports the target and no
      // handler runs.
      if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = pTarget;
        return TRUE;
      }
      // A handler that returns FALSE lets the search go on to later entries and base maps.
      if (e->pfn(pTarget, call)) return TRUE;
    }
    if (pMap->pfnGetBaseMap == nullptr) break;
  }
  return FALSE;
}

}  // namespace

// ---- CObject / CRuntimeClass ---------------------------------------------------------
const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};
CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }
BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }
CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr; }
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // The walk starts at this class itself, so a class counts as derived from itself.
  for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
    if (p == pBaseClass) return TRUE;
  }
  return FALSE;
}

// ---- CCmdTarget ------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The root map has only a terminator entry with a null pfn and no base map, which ends every
  // chain.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// The same walk as CallEntries, but it returns the first matching entry instead of calling it.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
  for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e != nullptr && e->pfn != nullptr; ++e) {
      if (EntryMatches(*e, nMessage, nCode, nID)) return e;
    }
    if (pMap->pfnGetBaseMap == nullptr) break;
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // nCode packs the message in its high word (0 means WM_COMMAND) and the notification code in its
  // low word. OnNotify, for example, passes MAKELONG(code, WM_NOTIFY).
  UINT nMsg = HIWORD(static_cast<DWORD>(nCode));
  UINT code = LOWORD(static_cast<DWORD>(nCode));
  if (nMsg == 0) nMsg = WM_COMMAND;
  // The code is sign-extended from a short, so negative notification codes keep their sign in
  // call.nCode.
  AFX_MSGCALL local = {nMsg, 0, 0, 0, nID, static_cast<int>(static_cast<short>(code))};
  // A caller's AFX_MSGCALL passed through pExtra receives the handler's lResult, which is how
  // OnNotify reads the result back.
  AFX_MSGCALL& call = pExtra != nullptr ? *static_cast<AFX_MSGCALL*>(pExtra) : local;
  call.nID = nID;
  call.nCode = static_cast<int>(static_cast<short>(code));
  return CallEntries(this, GetMessageMap(), call, nMsg, code, nID, pHandlerInfo);
}

// ---- the funnel -------------------------------------------------------------------------
LRESULT zel::DispatchWindowMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The node is pushed for the length of the call. Because it lives on this stack frame, it can be
  // popped even if the handler deleted the target object. The time comes from GetTickCount and the
  // point is zero.
  CurrentMessage cur = {{hWnd, message, wParam, lParam, GetTickCount(), {0, 0}}, s_current};
  s_current = &cur;
  LRESULT lResult;
  CWnd* pWnd = zel::WindowObject(hWnd);
  if (pWnd != nullptr) {
    lResult = pWnd->WindowProc(message, wParam, lParam);
  } else {
    // Windows without a registered object go to the class window procedure.
    lResult = zel::ClassWindowProc(hWnd, message, wParam, lParam);
  }
  s_current = cur.previous;
  return lResult;
}

BOOL zel::PreTranslateInput(MSG* pMsg) {
  CWinThread* pThread = AfxGetThread();
  // With no thread object, the key or mouse message walks the window chain from its target with no
  // stop window.
  if (pThread != nullptr) return pThread->PreTranslateMessage(pMsg);
  return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

void zel::AttachPendingObject(HWND hWnd) {
  CWnd* pWnd = zel::TakePendingObject();
  if (pWnd == nullptr) return;
  // From here on, messages for the handle find this object through WindowObject in
  // DispatchWindowMessage.
  pWnd->m_hWnd = hWnd;
  zel::SetWindowObject(hWnd, pWnd);
}

void zel::WindowDestroyed(HWND hWnd, CWnd* pObject) {
  (void)hWnd;
  if (pObject == nullptr) return;
  // The handle is cleared first because PostNcDestroy may delete the object, and nothing may touch
  // it afterwards.
  pObject->m_hWnd = nullptr;
  pObject->PostNcDestroy();  // may delete the object
}

CWnd* zel::CreateTemporaryObject(HWND hWnd) {
  CWnd* p;
  // Picks the control class by window kind, so callers get an object of the matching control type;
  // any other window gets a plain CWnd. It is not entered in the permanent map.
  switch (zel::KindOf(hWnd)) {
    case zel::WindowKind::Button: p = new CButton; break;
    case zel::WindowKind::Edit: p = new CEdit; break;
    case zel::WindowKind::Static: p = new CStatic; break;
    case zel::WindowKind::ComboBox: p = new CComboBox; break;
    case zel::WindowKind::ListBox: p = new CListBox; break;
    case zel::WindowKind::ScrollBar: p = new CScrollBar; break;
    case zel::WindowKind::ListView: p = new CListCtrl; break;
    case zel::WindowKind::Tab: p = new CTabCtrl; break;
    case zel::WindowKind::ToolBar: p = new CToolBarCtrl; break;
    default: p = new CWnd; break;
  }
  p->m_hWnd = hWnd;
  return p;
}

// ---- CWnd: handle map ----------------------------------------------------------------------
CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  if (hWnd == ::GetDesktopWindow()) {
    // One static object serves the desktop, and its handle is refreshed on every call.
    static CWnd s_desktop;
    s_desktop.m_hWnd = hWnd;
    return &s_desktop;
  }
  if (!::IsWindow(hWnd)) return nullptr;
  // The permanent object wins. Otherwise a temporary object is created once per handle and cached,
  // so repeated calls return the same object.
  if (CWnd* p = zel::WindowObject(hWnd)) return p;
  CWnd* pTemp = zel::TemporaryObject(hWnd);
  if (pTemp == nullptr) {
    pTemp = zel::CreateTemporaryObject(hWnd);
    zel::SetTemporaryObject(hWnd, pTemp);
  }
  return pTemp;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return hWnd != nullptr ? zel::WindowObject(hWnd) : nullptr; }

BOOL CWnd::Attach(HWND hWndNew) {
  // Fails when the handle already has a permanent object.
  if (hWndNew == nullptr || !::IsWindow(hWndNew) || zel::WindowObject(hWndNew) != nullptr) return FALSE;
  m_hWnd = hWndNew;
  zel::SetWindowObject(hWndNew, this);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  // The map entry is cleared only when it names this object.
  if (h != nullptr && zel::WindowObject(h) == this) zel::SetWindowObject(h, nullptr);
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // Order matters: the object is registered before PreSubclassWindow runs, and the backend is told
  // only after that hook.
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  zel::ObjectAttached(hWnd);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (pParent == nullptr) return FALSE;
  HWND h = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  // A missing control ID gives a null handle and returns FALSE.
  return h != nullptr && SubclassWindow(h);
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

// ---- CWnd: the message route ------------------------------------------------------------------
const MSG* CWnd::GetCurrentMessage() { return s_current != nullptr ? &s_current->msg : nullptr; }

LRESULT CWnd::Default() {
  // Outside any dispatch there is no message to replay, so the result is 0.
  if (s_current == nullptr) return 0;
  const MSG& m = s_current->msg;
  // Replays the innermost message to DefWindowProc of this object's window.
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  // Anything the map does not take falls through to DefWindowProc.
  if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT lResult = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    // A handled command reports 1 as its result.
    if (pResult != nullptr) *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // Notifications without a sender window are left unhandled.
    if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr) return FALSE;
    if (!OnNotify(wParam, lParam, &lResult)) return FALSE;
    if (pResult != nullptr) *pResult = lResult;
    return TRUE;
  }
  UINT nMessage = message;
  int nCtlColor = 0;
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    nMessage = WM_CTLCOLOR;
    // The color type is the offset from WM_CTLCOLORMSGBOX, so WM_CTLCOLORMSGBOX itself gives 0.
    // All variants share the WM_CTLCOLOR entries.
    nCtlColor = static_cast<int>(message - WM_CTLCOLORMSGBOX);
  }
  AFX_MSGCALL call = {message, wParam, lParam, 0, 0, nCtlColor};
  if (!CallEntries(this, GetMessageMap(), call, nMessage, 0, 0, nullptr)) return FALSE;
  if (pResult != nullptr) *pResult = call.lResult;
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  if (hWndCtrl == nullptr) {
    // No control handle means a menu or accelerator command. These get CN_COMMAND, and ID 0 is
    // ignored.
    nCode = CN_COMMAND;
    if (nID == 0) return FALSE;
  } else {
    if (!::IsWindow(hWndCtrl)) return FALSE;
    // A control's command goes to the control's own object first. If that object takes it, the
    // parent's map never sees it.
    if (ReflectLastMsg(hWndCtrl)) return TRUE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  HWND hWndCtrl = pNMHDR->hwndFrom;
  UINT nID = static_cast<UINT>(pNMHDR->idFrom);
  UINT nCode = pNMHDR->code;
  // Reflection first. Otherwise the notify is routed with the packed code, and the local call
  // carries lResult back.
  if (ReflectLastMsg(hWndCtrl, pResult)) return TRUE;
  AFX_MSGCALL call = {WM_NOTIFY, 0, lParam, 0, nID, 0};
  BOOL handled = OnCmdMsg(nID, static_cast<int>(MAKELONG(static_cast<WORD>(nCode), WM_NOTIFY)), &call, nullptr);
  if (handled && pResult != nullptr) *pResult = call.lResult;
  return handled;
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* pWnd = FromHandlePermanent(hWndChild);
  // Only controls with a permanent object get reflection; temporary objects never do.
  if (pWnd == nullptr) return FALSE;
  return pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
  if (s_current == nullptr) return FALSE;
  // Reflects the innermost message, the one the parent is handling right now.
  MSG m = s_current->msg;
  return OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    // Scroll and owner-draw messages go through the control's own map under WM_REFLECT_BASE.
    // CWnd::OnWndMsg is called non-virtually.
    case WM_COMPAREITEM: return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
      int nCode = HIWORD(wParam);
      AFX_MSGCALL call = {WM_REFLECT_BASE + WM_COMMAND, wParam, lParam, 0, 0, nCode};
      // Reflected commands match on the notification code alone.
      if (CallEntries(this, GetMessageMap(), call, WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(nCode), 0,
                      nullptr)) {
        if (pResult != nullptr) *pResult = 1;
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
      AFX_MSGCALL call = {WM_REFLECT_BASE + WM_NOTIFY, wParam, lParam, 0, 0, 0};
      // Reflected notifications match on the NMHDR code.
      if (CallEntries(this, GetMessageMap(), call, WM_REFLECT_BASE + WM_NOTIFY, pNMHDR->code, 0, nullptr)) {
        if (pResult != nullptr) *pResult = call.lResult;
        return TRUE;
      }
      return FALSE;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      AFX_MSGCALL call = {message, wParam, lParam, 0, 0, static_cast<int>(message - WM_CTLCOLORMSGBOX)};
      // A reflected color handler counts only if it returns a nonzero brush, so returning null
      // leaves coloring to the parent.
      if (CallEntries(this, GetMessageMap(), call, WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, nullptr) && call.lResult != 0) {
        if (pResult != nullptr) *pResult = call.lResult;
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  // Starts at the message's target window and climbs through the parents, giving each permanent
  // object a chance to translate the message.
  for (HWND hWnd = pMsg->hwnd; hWnd != nullptr && ::IsWindow(hWnd);) {
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    // IsWindow is checked again because PreTranslateMessage may have destroyed the window. The
    // walk also ends at hWndStop.
    if (hWnd == hWndStop || !::IsWindow(hWnd)) break;
    // A window without WS_CHILD is top level, and the walk stops there.
    if ((::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) == 0) break;
    hWnd = ::GetParent(hWnd);
  }
  return FALSE;
}

// ---- CWnd: the framework's default handlers (reflection where MFC reflects) --------------------
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_CTLCOLOR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ZEL_MSG_ENTRY(WM_DELETEITEM, 0, 0, 0,
              if (pThis->ReflectLastMsg(reinterpret_cast<LPDELETEITEMSTRUCT>(call.lParam)->hwndItem)) return TRUE;
              call.lResult = pThis->Default(); return TRUE;)
ZEL_MSG_ENTRY(WM_COMPAREITEM, 0, 0, 0, {
  LRESULT r = 0;
  if (pThis->ReflectLastMsg(reinterpret_cast<LPCOMPAREITEMSTRUCT>(call.lParam)->hwndItem, &r)) {
    // The control's compare result becomes the parent's result.
    call.lResult = r;
    return TRUE;
  }
  call.lResult = pThis->Default();
  return TRUE;
})
END_MESSAGE_MAP()

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // Owner-drawn menu items have no control to reflect to, so they and unreflected items go to
  // Default.
  if (lpDrawItemStruct != nullptr && lpDrawItemStruct->CtlType != ODT_MENU &&
      ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
    return;
  }
  Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (lpMeasureItemStruct != nullptr && lpMeasureItemStruct->CtlType != ODT_MENU) {
    // The measure structure has no window handle, so the child is looked up by its ID.
    HWND hChild = ::GetDlgItem(m_hWnd, nIDCtl);
    if (hChild != nullptr && ReflectLastMsg(hChild)) return;
  }
  Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  LRESULT r = 0;
  // The brush returned by the control's reflected handler becomes the parent's result.
  if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &r)) return reinterpret_cast<HBRUSH>(r);
  return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
  // The scroll-bar pointer is treated as a CWnd to reach its handle.
  if (pScrollBar != nullptr && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd)) return;
  Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
  if (pScrollBar != nullptr && ReflectLastMsg(reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd)) return;
  Default();
}

// The other handlers do the default processing of the current message.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// Every handler below leaves the current message to Default, which replays it to DefWindowProc.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
// The default result is cast straight to the handler's return type.
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
// The default result becomes the dialog code unchanged.
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
