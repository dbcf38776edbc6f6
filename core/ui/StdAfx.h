// StdAfx.h - what the window side of the sizing core uses of the platform
// layer: the base and the controls.
#pragma once

#include "afx/Controls.h"
#include "win/Afx.h"
#include "win/Wnd.h"
