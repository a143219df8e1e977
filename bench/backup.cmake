# Backup and restore of a generated program folder, and the LZ77 coder against
# zlib's deflate (level 6) and inflate on the same bytes. zlib only here.
cinaro_bench(bench_backup ${CMAKE_CURRENT_LIST_DIR}/bench_backup.cpp DEPS cinaro_exchange cinaro_catalogue z)
target_sources(bench_backup PRIVATE ${CMAKE_CURRENT_LIST_DIR}/generated_collection.cpp)
