// Afxwin.h - the umbrella header of the window layer: the platform base
// (Afx.h), resources, windows, messages, dialogs, menus, drawing, controls,
// common dialogs, the shell and the layout kit.
//
// In platform/afx: the API headers of platform/include/win and the
// framework headers of platform/afx/include/afx beside them. A library's
// StdAfx.h that uses windows includes this.
#pragma once

#include "afx/CmdUI.h"
#include "afx/CommonControls.h"
#include "afx/CommonDialogs.h"
#include "afx/Controls.h"
#include "afx/Dialog.h"
#include "afx/Gdi.h"
#include "afx/Layout.h"
#include "afx/Menu.h"
#include "afx/Messages.h"
#include "afx/Object.h"
#include "afx/Print.h"
#include "afx/WinApp.h"
#include "afx/Wnd.h"
#include "win/Afx.h"
#include "win/Clipboard.h"
#include "win/Handles.h"
#include "win/Picture.h"
#include "win/PlatformTexts.h"
#include "win/Resource.h"
#include "win/Shell.h"
