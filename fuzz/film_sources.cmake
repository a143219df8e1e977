# Fuzz target of the film databases' answer parsers: fuzz_film_sources.
cinaro_fuzzer(film_sources ${CMAKE_CURRENT_LIST_DIR}/fuzz_film_sources.cpp DEPS cinaro_online)
