# The sample film database server and the tool that draws its covers.
if(NOT CINARO_FUZZ)
  add_executable(cinaro-sample-server ${CMAKE_CURRENT_LIST_DIR}/sample_server/main.cpp)
  target_link_libraries(cinaro-sample-server PRIVATE cinaro_platform PkgConfig::HTTPLIB Threads::Threads)
  if(CINARO_BUILD_GUI)
    add_executable(cinaro-sample-covers ${CMAKE_CURRENT_LIST_DIR}/sample_server/make_covers.cpp)
    target_link_libraries(cinaro-sample-covers PRIVATE cinaro_platform PkgConfig::HTTPLIB Qt6::Gui)
  endif()
endif()
