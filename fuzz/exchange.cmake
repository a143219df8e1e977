# Fuzz targets of the data exchange: restore over arbitrary backup bytes, and
# the LZ77 coder (round trip of arbitrary input, decoding of arbitrary streams).
cinaro_fuzzer(backup ${CMAKE_CURRENT_LIST_DIR}/fuzz_backup.cpp DEPS cinaro_exchange)
cinaro_fuzzer(lz77 ${CMAKE_CURRENT_LIST_DIR}/fuzz_lz77.cpp DEPS cinaro_exchange)
cinaro_headers(fuzz_lz77 PRIVATE tests/support)
