# Taking over a generated 10 000-film Tellico collection.
cinaro_bench(bench_collection_import ${CMAKE_CURRENT_LIST_DIR}/bench_collection_import.cpp DEPS cinaro_exchange)
target_sources(bench_collection_import PRIVATE ${CMAKE_CURRENT_LIST_DIR}/generated_collection.cpp)
