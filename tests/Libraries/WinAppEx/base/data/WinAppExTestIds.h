// Resource numbers and the version of the application base class tests'
// program and of its two language packs.
#define IDR_TEST_TRANSLATOR 102
#define IDS_GREETING 1
#define IDS_NOT_IN_PACK 2
#define TEST_MAJOR 1
#define TEST_MINOR 0
#define TEST_BUILD 0
#define TEST_REVISION 264
