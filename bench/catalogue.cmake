# Film list filling over a generated collection.
cinaro_bench(bench_catalogue ${CMAKE_CURRENT_LIST_DIR}/bench_catalogue.cpp DEPS cinaro_catalogue)
target_sources(bench_catalogue PRIVATE ${CMAKE_CURRENT_LIST_DIR}/generated_collection.cpp)
