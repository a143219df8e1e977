# The web catalogue over the generated collection: first list page, search, thumbnails.
if(CINARO_BUILD_GUI)
  cinaro_bench(bench_web ${CMAKE_CURRENT_LIST_DIR}/bench_web.cpp DEPS cinaro_web Qt6::Gui)
  target_sources(bench_web PRIVATE ${CMAKE_CURRENT_LIST_DIR}/generated_collection.cpp)
endif()
