# The film list view over a generated collection: showing, switching tabs, sorting,
# scrolling, and the search dialog's name proposals.
if(CINARO_BUILD_GUI)
  cinaro_bench(bench_list_view ${CMAKE_CURRENT_LIST_DIR}/bench_list_view.cpp DEPS cinaro_ui Qt6::Test)
  target_sources(bench_list_view PRIVATE ${CMAKE_CURRENT_LIST_DIR}/generated_collection.cpp)
endif()
