include_guard(GLOBAL)
# quillet_bus_test(NAME SOURCES ... LIBS ... LABELS KIND ... [OFFSCREEN]): a GoogleTest program
# that runs on a private session bus of its own (dbus-run-session), so it never touches the
# user's desktop bus. Kinds and fixtures as for quillet_test (cmake/Quillet.cmake).
function(quillet_bus_test name)
  cmake_parse_arguments(arg "OFFSCREEN" "" "SOURCES;LIBS;LABELS" ${ARGN})
  find_program(QUILLET_DBUS_RUN_SESSION dbus-run-session REQUIRED)
  quillet_test_program(${name} "${arg_OFFSCREEN}" "${arg_SOURCES}" "${arg_LIBS}" "${arg_LABELS}")
  quillet_add_test(${name} COMMAND ${QUILLET_DBUS_RUN_SESSION} -- $<TARGET_FILE:${name}> LABELS ${arg_LABELS})
endfunction()
