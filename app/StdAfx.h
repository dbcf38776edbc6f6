// StdAfx.h - what the application uses of the platform layer.
#pragma once

#include "win/Types.h"
#include "win/Kernel.h"
