# The include layer rules and their check over the tree (run by the tests).
if(CINARO_BUILD_TESTS)
  add_library(cinaro_layer_check STATIC ${CMAKE_CURRENT_LIST_DIR}/layer_check/include_layers.cpp)
  cinaro_headers(cinaro_layer_check PUBLIC tools/layer_check)
endif()
