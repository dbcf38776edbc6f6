// StdAfx.h - what the translator uses of the platform layer and of TinyXML.
#pragma once

#include "win/Afx.h"
#include "win/Resource.h"

#include <tinyxml.h>
