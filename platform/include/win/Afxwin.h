// Afxwin.h - the umbrella header of the window layer: the platform base
// (Afx.h), resources, windows, messages, dialogs, menus, drawing, controls,
// common dialogs, the shell and the layout kit.
//
// In the platform layer (platform/include). A library's StdAfx.h that
// uses windows includes this.
#pragma once

#include "win/Afx.h"
#include "win/Clipboard.h"
#include "win/CommonControls.h"
#include "win/CommonDialogs.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/Gdi.h"
#include "win/Handles.h"
#include "win/Layout.h"
#include "win/Menu.h"
#include "win/Messages.h"
#include "win/Object.h"
#include "win/Picture.h"
#include "win/PlatformTexts.h"
#include "win/Print.h"
#include "win/Resource.h"
#include "win/Shell.h"
#include "win/WinApp.h"
#include "win/Wnd.h"
