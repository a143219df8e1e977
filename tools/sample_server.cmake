# The sample film database server and the tool that draws its covers.
# Its header serves the tests too; the data folder is named at build time.
add_library(cinaro_sample_server INTERFACE)
target_link_libraries(cinaro_sample_server INTERFACE cinaro_platform PkgConfig::HTTPLIB Threads::Threads)
target_compile_definitions(cinaro_sample_server INTERFACE
                           CINARO_SAMPLE_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/sample_data")
cinaro_headers(cinaro_sample_server INTERFACE tools/sample_server)
if(NOT CINARO_FUZZ)
  add_executable(cinaro-sample-server ${CMAKE_CURRENT_LIST_DIR}/sample_server/main.cpp)
  target_link_libraries(cinaro-sample-server PRIVATE cinaro_sample_server)
  if(CINARO_BUILD_GUI)
    add_executable(cinaro-sample-covers ${CMAKE_CURRENT_LIST_DIR}/sample_server/make_covers.cpp)
    target_link_libraries(cinaro-sample-covers PRIVATE cinaro_sample_server Qt6::Gui)
  endif()
endif()
