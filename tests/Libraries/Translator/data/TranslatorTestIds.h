// Resource numbers of the translator tests' program.
#define IDR_SMALL_TRANSLATOR 102
#define IDR_BROKEN_TRANSLATOR 103
#define IDR_PROGRAM_TRANSLATOR 104
