// SimpleMapiSession.h - CSimpleMapiSession, a Simple MAPI session with the
// desktop mail client: loads "MAPI32.DLL" at run time, logs on, sends,
// resolves names, reads, finds and deletes messages, logs off.
//
// In the mail library; the e-mail command uses IsLoaded, LogonShared, Logon,
// Send and the destructor's log-off. Every operation returns FALSE on
// failure with the Simple MAPI result in GetLastError (0 after success);
// the session shows nothing and writes no log. Invariant: either all eight
// entry points are set and m_hModule is the loaded module, or none is and
// m_hModule is NULL; session operations without the module fail with
// MAPI_E_FAILURE.
#pragma once

#include "SimpleMapiMessage.h"
#include "StdAfx.h"

class CSimpleMapiSession {
 public:
  // Loads the library when SearchPath finds "MAPI32.DLL"; nothing loaded
  // when it is not found or lacks an entry point.
  CSimpleMapiSession();
  // Logs off, then unloads.
  virtual ~CSimpleMapiSession();

  BOOL IsLoaded() const { return m_hModule != nullptr; }
  BOOL IsLoggedOn() const { return m_hSession != 0; }
  ULONG GetLastError() const { return m_nLastError; }

  // A new session (an existing one is logged off first). With a profile the
  // logon is silent; without one the mail client may show its logon dialog,
  // owned by pParent or the main window. A cancelled dialog gives FALSE at
  // once; another failure tries to join a shared session.
  BOOL Logon(CString strProfile, CString strPassword, CWnd* pParent, BOOL bForceDownload);
  // Joins the shared session, without a dialog.
  BOOL LogonShared(BOOL bForceDownload);
  // TRUE when a session existed (and is logged off now).
  BOOL Logoff();
  // Hands msg to the mail client: To, CC and BCC recipients in that order,
  // the attachments with their titles. bResolveNames first resolves each
  // recipient's name and stores the result in msg; bShowDialog opens the
  // client's send dialog (owned by pParent or the main window); bHtmlBody
  // sends the text as an attached HTML document "default.htm" (its
  // temporary file is deleted afterwards, whatever the outcome).
  BOOL Send(CSimpleMapiMessage& msg, BOOL bResolveNames, BOOL bShowDialog, CWnd* pParent, BOOL bHtmlBody);
  // The caller frees *ppResult with the library's MAPIFreeBuffer.
  BOOL ResolveName(CString strName, lpMapiRecipDesc* ppResult);
  BOOL FindNext(CString& strMessageId, CString strSeedId, FLAGS nFlags, CString strMessageType, BOOL bUseWindow,
                CWnd* pParent);
  // Clears msg and fills it from the message read.
  BOOL ReadMail(CString strMessageId, CSimpleMapiMessage& msg, FLAGS nFlags, BOOL bUseWindow, CWnd* pParent);
  BOOL DeleteMail(CString strMessageId, BOOL bUseWindow, CWnd* pParent);

 protected:
  void Load();
  void Unload();
  // The window of pParent, else of the main window; 0 without either.
  static ULONG_PTR WindowHandle(CWnd* pParent);
  // Stores the result; TRUE for SUCCESS_SUCCESS.
  BOOL Result(ULONG nResult);

  LHANDLE m_hSession;
  ULONG m_nLastError;
  HMODULE m_hModule;
  LPMAPILOGON m_lpfnMAPILogon;
  LPMAPILOGOFF m_lpfnMAPILogoff;
  LPMAPISENDMAIL m_lpfnMAPISendMail;
  LPMAPIRESOLVENAME m_lpfnMAPIResolveName;
  LPMAPIFREEBUFFER m_lpfnMAPIFreeBuffer;
  LPMAPIREADMAIL m_lpfnMAPIReadMail;
  LPMAPIFINDNEXT m_lpfnMAPIFindNext;
  LPMAPIDELETEMAIL m_lpfnMAPIDeleteMail;
};

// The mail library's own revision and its date (MM/DD/YY HH:MM:SS), as
// the version log lists them; the program itself does not call them.
LPCSTR GetMailRevision();
LPCSTR GetMailRevisionDate();
