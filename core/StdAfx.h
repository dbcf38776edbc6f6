// StdAfx.h - what the data and sizing core uses of the platform layer.
#pragma once

#include "win/Afx.h"
