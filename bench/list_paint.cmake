# Film list painting: a full repaint of the visible rows and scrolling by pages.
if(CINARO_BUILD_GUI)
  cinaro_bench(bench_list_paint ${CMAKE_CURRENT_LIST_DIR}/bench_list_paint.cpp DEPS cinaro_print)
endif()
