// StdAfx.h - what the record-set library uses of the platform layer and of
// SQLite.
#pragma once

#include "win/Afx.h"

#include <sqlite3.h>
