# The libFuzzer targets, built only in a PELLORIN_FUZZ configuration (clang; tools/fuzz.sh makes
# one). Each target is tests/fuzz/NAME.cpp linked with -fsanitize=fuzzer and the libraries it
# reads with; `pellorin_fuzz` builds them all.
add_custom_target(pellorin_fuzz)

function(pellorin_add_fuzz name)
  cmake_parse_arguments(F "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS} pellorin_warnings)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${name} PRIVATE PELLORIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(pellorin_fuzz ${name})
endfunction()

set(PELLORIN_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

# The rich-text library alone.
pellorin_add_fuzz(rtf_reader_fuzz LIBS pl_rich)
pellorin_add_fuzz(rtf_roundtrip_fuzz LIBS pl_rich SOURCES ${CMAKE_SOURCE_DIR}/tests/rich/dump.cpp)

# The settings store, the plain-text reader and the resource loaders.
pellorin_add_fuzz(plain_text_fuzz LIBS pl_rich)
pellorin_add_fuzz(settings_fuzz LIBS pl_win)
foreach(name toolbar_fuzz dlginit_fuzz string_table_fuzz bitmap_fuzz icon_fuzz menu_fuzz)
  pellorin_add_fuzz(${name} LIBS pl_win)
endforeach()
pellorin_add_fuzz(dialog_fuzz LIBS pl_win pl_backend)
# The picture decoders: metafiles (checked, then drawn by their libraries), PNG and JPEG.
pellorin_add_fuzz(picture_fuzz LIBS pl_win)
pellorin_add_fuzz(rc_fuzz LIBS pellorin_rc_core pl_win)
# The framework: a frame's stored bar layout.
pellorin_add_fuzz(dock_state_fuzz LIBS pl_fw pl_win pl_backend pl_script)
