# Fails when a layer includes a layer above it. The layers, from the bottom: the platform
# (platform/win, rich, backend, print), the framework (platform/fw), then the script driver
# (platform/script) and the system (app, draw, controls, popup, dialogs) on top.
#   cmake -DSOURCE_DIR=<tree> -P tools/check_layers.cmake
# An include is read as the path it names from the tree's top, or, when that is not where it
# is, from the including file's own folder (so "../fw/wnd.h" counts as platform/fw).
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: give -DSOURCE_DIR=<the tree to check>")
endif()

set(ABOVE_FRAMEWORK platform/script app draw controls popup dialogs)
set(ABOVE_PLATFORM platform/fw ${ABOVE_FRAMEWORK})

set(violations "")
set(checked 0)

# Checks every source below `layer` against the folders it must not include.
function(check_layer layer)
  set(forbidden ${ARGN})
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source ${sources})
    math(EXPR n "${checked} + 1")
    set(checked ${n})
    get_filename_component(folder "${source}" DIRECTORY)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" named "${line}")
      set(path "${named}")
      if(NOT EXISTS "${SOURCE_DIR}/${named}" AND EXISTS "${folder}/${named}")
        get_filename_component(absolute "${folder}/${named}" ABSOLUTE)
        file(RELATIVE_PATH path "${SOURCE_DIR}" "${absolute}")
      endif()
      foreach(above ${forbidden})
        if(path MATCHES "^${above}/")
          file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
          list(APPEND violations "${where} includes ${named} (${above} is above ${layer})")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
  set(checked ${checked} PARENT_SCOPE)
endfunction()

foreach(layer platform/win platform/rich platform/backend platform/print)
  check_layer(${layer} ${ABOVE_PLATFORM})
endforeach()
check_layer(platform/fw ${ABOVE_FRAMEWORK})

if(checked EQUAL 0)
  message(FATAL_ERROR "check_layers: no sources below ${SOURCE_DIR}")
endif()
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "A layer includes a layer above it:\n  ${text}")
endif()
message(STATUS "check_layers: ${checked} files, no include of a layer above")
