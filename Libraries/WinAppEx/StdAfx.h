// StdAfx.h - what the application base class uses of the platform layer.
#pragma once

#include "afx/WinApp.h"
#include "win/Afx.h"
#include "win/Gdi.h"
#include "win/Menu.h"
#include "win/Resource.h"
#include "win/Version.h"
#include "win/Wnd.h"
