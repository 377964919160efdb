# add_rollvane_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>]
#                   [TIMEOUT <seconds>] [NEEDS_GUI])
# Declares one Qt Test executable and its CTest entry. Every test runs on the offscreen platform so that
# it needs no display; NEEDS_GUI links Qt Widgets and the app module.
find_package(Qt6 REQUIRED COMPONENTS Test)

function(add_rollvane_test)
  cmake_parse_arguments(T "NEEDS_GUI" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  if(T_NEEDS_GUI)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Widgets)
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ROLLVANE_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()
