// StdAfx.h - what the dialog library uses of the platform layer: windows,
// dialogs, controls, drawing, clipboard and the layout kit.
#pragma once

#include "afx/Afxwin.h"
