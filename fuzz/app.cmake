# Fuzz targets of the application core: INI parsing and writing, typed dates.
cinaro_fuzzer(ini ${CMAKE_CURRENT_LIST_DIR}/ini_fuzz.cpp DEPS cinaro_platform)
cinaro_fuzzer(date ${CMAKE_CURRENT_LIST_DIR}/date_fuzz.cpp DEPS cinaro_app)
