# The in-memory reference database: CMemoryDatabase::Open on the product's
# data script against the floor, one sqlite3_exec of the same statements in
# one transaction on a fresh in-memory connection, the revisions read.
zel_bench(MemoryDatabase_bench SOURCES MemoryDatabase_bench.cpp LIBS core Database)
target_compile_definitions(MemoryDatabase_bench PRIVATE
  ZEL_DATA_SCRIPT="${CMAKE_SOURCE_DIR}/resources/data/MidData.sql")
