// ids.h - resource numbers of the splash-window test fixtures.
#pragma once
#define IDB_SHAPED 130
#define IDB_PLAIN 131
