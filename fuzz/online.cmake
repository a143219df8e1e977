# Fuzz target of the online response parser: fuzz_online_parser.
cinaro_fuzzer(online_parser ${CMAKE_CURRENT_LIST_DIR}/fuzz_online_parser.cpp DEPS cinaro_platform)
target_sources(fuzz_online_parser PRIVATE ${CMAKE_SOURCE_DIR}/online/response_parser.cpp)
