# The film import against the sample film database on a loopback port.
cinaro_bench(bench_import ${CMAKE_CURRENT_LIST_DIR}/bench_import.cpp DEPS cinaro_exchange cinaro_sample_server)
target_sources(bench_import PRIVATE ${CMAKE_CURRENT_LIST_DIR}/generated_collection.cpp)
