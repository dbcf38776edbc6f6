// ids.h - resource numbers of the window-layer test fixtures.
#pragma once
#define IDD_NOTIFY 100
#define IDD_KEYS 101
#define IDD_PAGE 102
#define IDD_DEFAPPLY 103
#define IDD_EMPTY 104  // a dialog resource of no bytes, as a damaged language pack holds
#define IDD_SIZABLE 105
#define IDR_TEST_MENU 200
#define IDB_TEST 300
#define IDI_TEST 400
#define IDC_EDIT1 1001
#define IDC_EDIT2 1002
#define IDC_COMBO1 1003
#define IDC_APPLY 1004
#define IDC_CHECK1 1005
#define IDC_RADIO1 1006
#define IDC_RADIO2 1007
#define IDC_LIST 1008
#define IDC_TAB 1009
#define IDC_LABEL 1010
#define IDC_MULTI 1011
#define IDC_PAGE_EDIT 1012
#define ID_TEST_ONE 40001
#define ID_TEST_TWO 40002
#define ID_TEST_SUB 40003
