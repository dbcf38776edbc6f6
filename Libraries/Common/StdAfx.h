// StdAfx.h - what the common library uses of the platform layer and of
// TinyXML.
#pragma once

#include "win/String.h"
#include "win/Types.h"

#include <tinyxml.h>
