// resource.h - the resource and command identifiers of the program.
//
// In resources/; included by the resource script ZEL-EMF.rc (through
// our resource compiler zel-rc) and by the application's code. Only plain
// #defines, so that both can read it. The framework's standard commands
// (ID_FILE_NEW 57600, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT_SETUP,
// ID_APP_EXIT, ID_HELP) and IDOK/IDCANCEL/IDC_STATIC come from the platform
// layer's headers and are built into zel-rc; they are not repeated here.
#pragma once

// ---- dialogs --------------------------------------------------------------
#define IDD_ABOUTBOX 100
#define IDD_ZELMID_DIALOG 101
#define IDD_PAGE_CONFIG 104
#define IDD_PAGE_FLUID 140
#define IDD_PAGE_RESULTS 141
#define IDD_SELECT_FLUID 142
#define IDD_FILTER_OPTIONS 143
#define IDD_PRESSURE_LOSS_UTILITY 144
#define IDD_CONDUCTIVITY_DATABASE 145
#define IDD_ADD_POINT 146
#define IDD_CHEMICAL_RESISTANCE_UTILITY 147

// ---- raw data (RCDATA) ----------------------------------------------------
#define IDR_TRANSLATOR_XML 102
#define IDR_DATABASE_SCRIPT 105
#define IDR_SIZING_REPORT 106
#define IDR_CHEMICAL_RESISTANCE_CSV 107
#define IDR_CHEMICAL_RESISTANCE_REPORT 108
#define IDR_CONDUCTIVITY_CSV 109

// ---- menu, icons, bitmaps -------------------------------------------------
#define IDR_MAINFRAME 128
#define IDR_MAIN_MENU 129
#define IDB_SPLASH 130
#define IDB_REPORT_LOGO 131  // the sizing report's picture ("$#131")
#define IDI_CALCULATE 132
#define IDI_CONFIGURATION 133
#define IDI_OPEN 134
#define IDI_SAVE 135
#define IDI_PRINT 136
#define IDI_EMAIL 137
#define IDI_PDF 138
#define IDI_FLUID_DATA 139

// ---- commands of the menu and the toolbar -----------------------------------
#define ID_HELP_ABOUT 32771
#define ID_UTILITIES_PRESSURELOSS_CALCULATOR 32772
#define ID_UTILITIES_CONDUCTIVITY_DATABASE 32773
#define ID_FILE_PRINT_MENU 32774
#define ID_FILE_PRINT_TOOLBAR 32775
#define ID_FILE_EMAIL 32776
#define ID_FILE_PDF 32777
#define ID_CHEMICAL_RESISTANCE 32780

// ---- controls shared by several windows ---------------------------------------
#define IDC_DENSITY 341
#define IDC_FLUID_NAME 389
#define IDC_TEMPERATURE 466
#define IDC_VISCOSITY 485
#define IDC_TEMPERATURE_UNIT 1011
#define IDC_PRESSURE_UNIT 1012
#define IDC_PRESSURE_REFERENCE 1013
#define IDC_DENSITY_UNIT_COMBO 1014
#define IDC_VISCOSITY_UNIT_COMBO 1015
#define IDC_LIST 1032
#define IDC_FLOW_UNIT 1034
#define IDC_FLOW_TYPE 1035
#define IDC_CONCENTRATION_LBL 1100
#define IDC_TEMPERATURE_LBL 1101
#define IDC_DENSITY_LBL 1102
#define IDC_VISCOSITY_LBL 1103

// ---- About box (IDD_ABOUTBOX) ---------------------------------------------------
#define IDC_ZELMID_LBL 1000
#define IDC_PROGRAM_VERSION 1001
#define IDC_ZELMAR 1002
#define IDC_SOFTWARE_LBL 1003
#define IDC_SOFTWARE_LINK 1004
#define IDC_LEGAL_NOTICE 1005
#define IDC_DEVICE_DB_LBL 1006
#define IDC_DEVICE_DB 1007
#define IDC_UNIT_DB_LBL 1008
#define IDC_UNIT_DB 1009

// ---- add-point dialog (IDD_ADD_POINT) -------------------------------------------
#define IDC_FLOW_VALUE 1053
#define IDC_TEXT 1054
#define IDC_FLOW_UNIT_LBL 1055

// ---- result-filter dialog (IDD_FILTER_OPTIONS) ----------------------------------
#define IDC_HIDE_ERRORS 1064
#define IDC_HIDE_LARGE_FLOWRANGE 1065
#define IDC_HIDE_SMALL_TURNDOWN 1066
#define IDC_MIN_TURNDOWN 1067
#define IDC_HIDE_SMALL_FLOWRANGE 1068
#define IDC_MAX_FLOW 1069
#define IDC_MIN_TURNDOWN_LBL 1070
#define IDC_MAX_FLOW_LBL 1071
#define IDC_DESCRIPTION 1072
#define IDC_SHOW_OPTIMAL_VELOCITY 1073

// ---- select-fluid dialog (IDD_SELECT_FLUID) -------------------------------------
// IDC_CONCENTRATION_LBL, IDC_TEMPERATURE_LBL, IDC_DENSITY_LBL and
// IDC_VISCOSITY_LBL are among the shared controls above.
#define IDC_CONCENTRATION 325
#define IDC_STATUS 457
#define IDC_SELECT_TEMPERATURE_UNIT 1038
#define IDC_CONCENTRATION_LBL2 1104
#define IDC_DENSITY_UNIT 1105
#define IDC_VISCOSITY_UNIT 1106
#define IDC_STATUS_LBL 1107
#define IDC_PROPERTIES_LBL 1108

// ---- main dialog (101) ------------------------------------------------------------
// (no controls: the pages and the toolbar are created at run time)

// ---- fluid-data page (140) ----------------------------------------------------------
// IDC_DENSITY_LBL, IDC_VISCOSITY_LBL and IDC_TEMPERATURE_LBL are among the
// shared controls above.
#define IDC_DENSITY_CALC 342
#define IDC_FLUID_FORMULA 365
#define IDC_TAG_NO 366
#define IDC_CUSTOMER_DETAILS 390
#define IDC_VK_NO 391
#define IDC_PRESSURE 409
#define IDC_PRESSURE_CALC 410
#define IDC_FLOW_NOM 419
#define IDC_FLOW_NOM_CALC 420
#define IDC_SEARCH_FORMULA 446
#define IDC_SEARCH_NAME 447
#define IDC_TEMPERATURE_CALC 467
#define IDC_VISCOSITY_CALC 486
// results page (141)
#define IDC_LIST_LBL 1030
#define IDC_NO_DEVICE_NOTICE 1031
#define IDC_GRAPH_TAB 1036
#define IDC_GRAPH 1037
#define IDC_TABLE 1040
#define IDC_RESULT_FILTER 1041
#define IDC_CALCULATE 1042
#define IDC_MAX_VELOCITY 1049
#define IDC_MAX_VELOCITY_UNIT 1050
#define IDC_MAX_VELOCITY_LBL 1051
#define IDC_ADD_POINT 1052
#define IDC_HLINE1 1026
#define IDC_HLINE2 1027
#define IDC_HLINE3 1028
#define IDC_VLINE1 1029
#define IDC_FLOW_NOTICE 1058
#define IDC_CUSTOMER_GROUP_LBL 1160
#define IDC_CUSTOMER_DETAILS_LBL 1161
#define IDC_VK_NO_LBL 1162
#define IDC_TAG_NO_LBL 1163
#define IDC_FLUID_GROUP_LBL 1164
#define IDC_FLUID_NAME_LBL 1165
#define IDC_FLUID_FORMULA_LBL 1166
#define IDC_PROCESS_GROUP_LBL 1167
#define IDC_VALUE_COLUMN_LBL 1168
#define IDC_UNIT_COLUMN_LBL 1169
#define IDC_REFERENCE_COLUMN_LBL 1170
#define IDC_STANDARD_COLUMN_LBL 1171
#define IDC_PRESSURE_LBL 1172
#define IDC_FLOW_TYPE_LBL 1173
#define IDC_FLOW_NOM_LBL 1174
#define IDC_DENSITY_CALC_UNIT 1175
#define IDC_VISCOSITY_CALC_UNIT 1176
#define IDC_TEMPERATURE_CALC_UNIT 1177
#define IDC_PRESSURE_CALC_UNIT 1178
#define IDC_FLOW_NOM_CALC_UNIT 1179

// ---- configuration page (104) ------------------------------------------------------------
#define IDC_LANGUAGE 1006
#define IDC_SIZE_TYPE 1007
#define IDC_VELOCITY_UNIT 1018
#define IDC_PROGRAM_SETTINGS_GROUP 1140
#define IDC_DEFAULT_UNITS_GROUP 1141
#define IDC_LANGUAGE_LBL 1142
#define IDC_SIZE_TYPE_LBL 1143
#define IDC_CONFIG_UNIT_LBL 1144
#define IDC_CONFIG_REFERENCE_LBL 1145
#define IDC_CONFIG_TEMPERATURE_LBL 1146
#define IDC_CONFIG_PRESSURE_LBL 1147
#define IDC_CONFIG_DENSITY_LBL 1148
#define IDC_CONFIG_VISCOSITY_LBL 1149
#define IDC_CONFIG_FLOW_LBL 1150
#define IDC_CONFIG_VELOCITY_LBL 1151

// ---- pressure-loss calculator (IDD_PRESSURE_LOSS_UTILITY) ----------------------------
// IDC_DENSITY and IDC_LIST are among the shared controls above.
#define IDC_ADD 1043
#define IDC_LENGTH_FLAG 1216
#define IDC_ANGLE_FLAG 1217
#define IDC_LARGER_DIA_UNIT 1218
#define IDC_SMALLER_DIA_UNIT 1219
#define IDC_LENGTH_UNIT 1220
#define IDC_ANGLE_UNIT 1221
#define IDC_MATERIAL 1222
#define IDC_DENSITY_UNIT2 1223
#define IDC_VOL_FLOW_UNIT 1224
#define IDC_LARGER_DIA 1225
#define IDC_SMALLER_DIA 1226
#define IDC_LENGTH 1227
#define IDC_ANGLE 1228
#define IDC_FRICTION 1229
#define IDC_VOL_FLOW 1231
#define IDC_PR_LOSS 1232
#define IDC_PR_LOSS_UNIT 1233
#define IDC_CALC_PR_LOSS 1234
#define IDC_STRAIGHT 1235
#define IDC_EXPANDER 1236
#define IDC_REDUCER 1237
#define IDC_METERIAL_LBL 1240
#define IDC_FRICTION_LBL 1241
#define IDC_FLOW_LBL 1242
#define IDC_LARGER_DIA_LBL 1243
#define IDC_SMALLER_DIA_LBL 1244
#define IDC_LENGTH_LBL 1245
#define IDC_ANGLE_LBL 1246
#define IDC_PIPE_TYPE_LBL 1247
#define IDC_CALC_TYPE_LBL 1248
#define IDC_OTHER_LBL 1249
#define IDC_DIMENSIONS_LBL 1250

// ---- conductivity dialog (IDD_CONDUCTIVITY_DATABASE) ---------------------------------
// IDC_FLUID_NAME and IDC_LIST are among the shared controls above.
#define IDC_ENTRY_LIST 1033
#define IDC_SEARCH_LBL 1255

// ---- chemical-resistance dialog (IDD_CHEMICAL_RESISTANCE_UTILITY) -------------------
// IDC_CONCENTRATION (select-fluid dialog), IDC_TEMPERATURE,
// IDC_CONCENTRATION_LBL and IDC_TEMPERATURE_LBL are defined above. The rating
// lists share their numbers with other dialogs' controls.
#define IDC_ELECTRODE_LIST 1033
#define IDC_LINER_LIST 1034
#define IDC_ORING_LIST 1035
#define IDC_PRINT 1045
#define IDC_PDF 1046
#define IDC_FLUID 1057
#define IDC_CONDITION_ABBREVIATIONS 1059
#define IDC_CONDITION_DESCRIPTIONS 1060
#define IDC_RATING_ABBREVIATIONS 1061
#define IDC_RATING_DESCRIPTIONS 1062
#define IDC_FLUID_LBL 1260
#define IDC_ELECTRODE_LBL 1261
#define IDC_LINER_LBL 1262
#define IDC_ORING_LBL 1263
