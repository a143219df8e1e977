# Start-up of the window program: application object to the first painted main window.
if(CINARO_BUILD_GUI)
  cinaro_bench(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp DEPS cinaro_ui)
  target_sources(bench_startup PRIVATE ${CMAKE_CURRENT_LIST_DIR}/generated_collection.cpp)
endif()
