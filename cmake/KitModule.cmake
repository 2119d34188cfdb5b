# A kit module and its tests, each declared by the classes it holds.
#
#   quorvel_kit_module(ui
#     CLASSES UiTypes UiButton UiButtonCombo ...
#     LINKS engine_ui engine_tween)
#
# makes the library kit_ui from <Class>.cpp, with <Class>.h beside it, for every class listed
# (the module's registration pair <Module>Types included), linked to LINKS.
#
#   quorvel_kit_tests(ui ALSO MenuSceneTests.cpp LIBS kit_all)
#
# makes kit_ui_tests in the calling folder from <Class>Tests.cpp for every class of the module
# that has such a file there, plus the files named after ALSO (tests of several classes at once),
# linked to the module, the shared test context and LIBS. A new class is one word in CLASSES; its
# test file joins the tests by its name.
function(quorvel_kit_module name)
  cmake_parse_arguments(ARG "" "" "CLASSES;LINKS" ${ARGN})
  set(sources)
  foreach(class IN LISTS ARG_CLASSES)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${class}.cpp)
      message(FATAL_ERROR "kit module ${name}: class ${class} has no ${class}.cpp")
    endif()
    list(APPEND sources ${class}.cpp)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${class}.h)
      list(APPEND sources ${class}.h)
    endif()
  endforeach()
  add_library(kit_${name} ${sources})
  target_include_directories(kit_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(kit_${name} PUBLIC ${ARG_LINKS})
  quorvel_warnings(kit_${name})
  set_property(GLOBAL PROPERTY QUORVEL_KIT_${name}_CLASSES ${ARG_CLASSES})
endfunction()

function(quorvel_kit_tests name)
  cmake_parse_arguments(ARG "" "" "ALSO;LIBS" ${ARGN})
  get_property(classes GLOBAL PROPERTY QUORVEL_KIT_${name}_CLASSES)
  set(sources)
  foreach(class IN LISTS classes)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${class}Tests.cpp)
      list(APPEND sources ${class}Tests.cpp)
    endif()
  endforeach()
  quorvel_add_test(kit_${name}_tests
    SOURCES ${sources} ${ARG_ALSO}
    LIBS kit_${name} ${ARG_LIBS} quorvel_test_support
  )
endfunction()
