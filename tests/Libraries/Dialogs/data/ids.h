// ids.h - resource numbers of the dialog-library test fixtures.
#pragma once
#define IDD_HOST 101
#define IDD_PAGE_A 110
#define IDD_PAGE_B 111
#define IDD_PAGE_BIG 112
#define IDD_MASKED 120
#define IDI_MAGENTA 130
#define IDC_A_EDIT 1001
#define IDC_A_MULTI 1002
#define IDC_A_COMBO 1003
#define IDC_A_EDIT2 1004
#define IDC_B_EDIT 1010
#define IDC_BIG_EDIT 1020
#define IDC_BIG_CORNER 1021
#define IDC_VALUE 1030
#define IDC_DETAILS 1031
#define ID_CMD_OPEN 0xE101
#define ID_CMD_SAVE 0xE103
#define ID_CMD_PRINT 32775
#define ID_CMD_EMAIL 32776
#define ID_CMD_PDF 32777
