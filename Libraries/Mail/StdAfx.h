// StdAfx.h - what the mail library uses of the platform layer: strings and
// arrays, windows (the parent of the mail client's dialogs), modules, the
// search path, temporary files and the Simple MAPI declarations.
#pragma once

#include "afx/Afxwin.h"
#include "win/Kernel.h"
#include "win/Mapi.h"
#include "win/Resource.h"
#include "win/SearchPath.h"
