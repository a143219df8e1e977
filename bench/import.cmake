# The film import: titles stored with the server unreachable, and titles taken
# over from the sample film database on loopback, with the server's share alone.
cinaro_bench(bench_import ${CMAKE_CURRENT_LIST_DIR}/bench_import.cpp
             DEPS cinaro_exchange cinaro_online cinaro_catalogue cinaro_sample_server)
target_sources(bench_import PRIVATE ${CMAKE_CURRENT_LIST_DIR}/generated_collection.cpp)
