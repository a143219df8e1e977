# The film import against a film database served in-process on a loopback port.
cinaro_bench(bench_import ${CMAKE_CURRENT_LIST_DIR}/bench_import.cpp DEPS cinaro_exchange PkgConfig::HTTPLIB)
target_sources(bench_import PRIVATE ${CMAKE_CURRENT_LIST_DIR}/generated_collection.cpp)
