# Fuzz target of the online response parser: fuzz_online_parser.
cinaro_fuzzer(online_parser ${CMAKE_CURRENT_LIST_DIR}/fuzz_online_parser.cpp DEPS cinaro_platform)
target_sources(fuzz_online_parser PRIVATE ${CMAKE_SOURCE_DIR}/online/response_parser.cpp)
cinaro_headers(fuzz_online_parser PRIVATE online)
# The parsed record names its source by a catalogue constant.
cinaro_headers(fuzz_online_parser PRIVATE catalogue)
# Fuzz target of the film import's file parser: fuzz_online_import.
cinaro_fuzzer(online_import ${CMAKE_CURRENT_LIST_DIR}/fuzz_online_import.cpp DEPS cinaro_platform)
target_sources(fuzz_online_import PRIVATE ${CMAKE_SOURCE_DIR}/exchange/import_file.cpp)
cinaro_headers(fuzz_online_import PRIVATE exchange)
