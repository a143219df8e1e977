# Artwork composer (run by hand to rebuild resources/bitmaps/) and the control gallery.
if(CINARO_BUILD_GUI)
  add_executable(cinaro-artwork EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/artwork/make_artwork.cpp)
  target_link_libraries(cinaro-artwork PRIVATE Qt6::Gui)

  # gallery.cpp plus one gallery_<area>.cpp per area of the program.
  file(GLOB _gallery_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/gallery/*.cpp)
  add_executable(cinaro-gallery ${_gallery_sources})
  set_target_properties(cinaro-gallery PROPERTIES AUTOMOC ON)
  target_link_libraries(cinaro-gallery PRIVATE cinaro_ui cinaro_sample_server Qt6::Widgets Qt6::Test)
  cinaro_headers(cinaro-gallery PRIVATE tools/gallery)
  # The list view pages show the sample catalogue with its covers.
  target_compile_definitions(cinaro-gallery PRIVATE CINARO_SAMPLE_DATA="${PROJECT_SOURCE_DIR}/tools/sample_data")
  # The web catalogue's dialog runs the real command-line tool.
  add_dependencies(cinaro-gallery cinaro-cli)
  target_compile_definitions(cinaro-gallery PRIVATE CINARO_CLI_BINARY="$<TARGET_FILE:cinaro-cli>")
endif()
