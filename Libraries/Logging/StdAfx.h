// StdAfx.h - what the logging library uses of the platform layer.
#pragma once

#include "win/Types.h"
#include "win/Kernel.h"
