# The benchmarks' generated program folder written to disk, for tools/compare-tools.sh.
add_executable(cinaro-bench-folder ${CMAKE_CURRENT_LIST_DIR}/make_bench_folder.cpp
               ${CMAKE_CURRENT_LIST_DIR}/generated_collection.cpp)
target_link_libraries(cinaro-bench-folder PRIVATE cinaro_catalogue)
cinaro_headers(cinaro-bench-folder PRIVATE bench)
