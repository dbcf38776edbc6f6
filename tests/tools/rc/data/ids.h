// Identifiers for the compiler's fixture scripts; only directives count in
// a header, so this line and the next are skipped.
int not_a_resource_statement;
#define IDD_TEST 100
#define IDC_VALUE 1001
#define IDS_QUOTE 110
#define PAYLOAD_NAME "payload.txt"
