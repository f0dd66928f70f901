include_guard(GLOBAL)
# quillet_bus_test(NAME SOURCES ... LIBS ... [LABELS ...]): a GoogleTest program that runs on a
# private session bus of its own (dbus-run-session), so it never touches the user's desktop bus.
function(quillet_bus_test name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  find_package(GTest REQUIRED)
  find_program(QUILLET_DBUS_RUN_SESSION dbus-run-session REQUIRED)
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QUILLET_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    QUILLET_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUILLET_BINARY_DIR="${PROJECT_BINARY_DIR}"
    QUILLET_PROGRAM_BUILD_DIR="${QUILLET_PROGRAM_BUILD_DIR}")
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  quillet_add_test(${name} COMMAND ${QUILLET_DBUS_RUN_SESSION} -- $<TARGET_FILE:${name}> LABELS ${arg_LABELS})
endfunction()
