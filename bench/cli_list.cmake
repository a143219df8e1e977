# `cinaro-cli list` as a whole process, and its phases in process.
cinaro_bench(bench_cli_list ${CMAKE_CURRENT_LIST_DIR}/bench_cli_list.cpp DEPS cinaro_exchange)
target_sources(bench_cli_list PRIVATE ${CMAKE_CURRENT_LIST_DIR}/generated_collection.cpp)
add_dependencies(bench_cli_list cinaro-cli)
target_compile_definitions(bench_cli_list PRIVATE CINARO_CLI_BINARY="$<TARGET_FILE:cinaro-cli>")
