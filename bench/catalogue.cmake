# Film list filling over a generated collection.
cinaro_bench(bench_catalogue ${CMAKE_CURRENT_SOURCE_DIR}/bench_catalogue.cpp DEPS cinaro_catalogue)
