# Artwork composer (run by hand to rebuild resources/bitmaps/) and the control gallery.
if(CINARO_BUILD_GUI)
  add_executable(cinaro-artwork EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/artwork/make_artwork.cpp)
  target_link_libraries(cinaro-artwork PRIVATE Qt6::Gui)

  add_executable(cinaro-gallery ${CMAKE_CURRENT_LIST_DIR}/gallery/gallery.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/gallery/main_window_gallery.cpp)
  set_target_properties(cinaro-gallery PROPERTIES AUTOMOC ON)
  target_link_libraries(cinaro-gallery PRIVATE cinaro_ui cinaro_controls Qt6::Widgets Qt6::Test)
endif()
