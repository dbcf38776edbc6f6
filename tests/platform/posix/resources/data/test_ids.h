// Identifiers and the version shared by the test program's script and the
// two resource packs.
#define IDR_TRANSLATOR 102
#define IDR_SCRIPT 105
#define IDI_APP 128
#define IDS_FIRST 1
#define IDS_SEVENTEEN 17
#define IDS_UMLAUT 100
#define TEST_MAJOR 2
#define TEST_MINOR 5
#define TEST_BUILD 0
#define TEST_REVISION 7
