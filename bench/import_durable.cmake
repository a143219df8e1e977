# The film import against a film database served in-process on a loopback port.
cinaro_bench(bench_import_durable ${CMAKE_CURRENT_LIST_DIR}/bench_import_durable.cpp DEPS cinaro_exchange PkgConfig::HTTPLIB)
target_sources(bench_import_durable PRIVATE ${CMAKE_CURRENT_LIST_DIR}/generated_collection.cpp)
