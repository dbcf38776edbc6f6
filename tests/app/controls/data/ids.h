// ids.h - resource numbers of the application-control test fixtures.
#pragma once
#define IDD_CONTROLS 100
#define IDC_UNITS 1001
#define IDC_LINK 1002
#define IDC_OTHER 1003
#define IDD_SHOT_HOST 200
#define IDD_SHOT_PAGE 201
#define IDI_BLUE 210
#define IDI_GREEN 211
#define IDI_DOC 212
#define IDC_SHOT_GROUP 2001
#define IDC_SHOT_FLUID_LBL 2002
#define IDC_SHOT_FLUID 2003
#define IDC_SHOT_TEMP_LBL 2004
#define IDC_SHOT_TEMP 2005
#define IDC_SHOT_TEMP_UNIT 2006
#define IDC_SHOT_FLOW_LBL 2007
#define IDC_SHOT_FLOW 2008
#define IDC_SHOT_FLOW_UNIT 2009
#define IDC_SHOT_LIST 2010
#define IDC_SHOT_GAUGE 2011
#define IDC_SHOT_SELECT 2012
