# Record storage: walking a film-sized file against a raw read of it.
cinaro_bench(bench_storage ${CMAKE_CURRENT_LIST_DIR}/bench_storage.cpp DEPS cinaro_catalogue)
