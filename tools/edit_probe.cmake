# A second editor in a process of its own, for the record loops of
# tools/stress-records.sh.
if(NOT CINARO_FUZZ)
  add_executable(cinaro-edit-probe ${CMAKE_CURRENT_LIST_DIR}/edit_probe/main.cpp)
  target_link_libraries(cinaro-edit-probe PRIVATE cinaro_catalogue)
endif()
