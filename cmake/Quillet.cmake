include(${CMAKE_CURRENT_LIST_DIR}/Sanitize.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/DeviceIdentity.cmake)

# Adds every immediate subfolder of the current source folder that has a CMakeLists.txt,
# so a new subsystem only needs its own folder.
function(quillet_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# quillet_library(NAME [QT] SOURCES ... LIBS ...)
# A static library. QT runs moc over it (classes with Q_OBJECT); without it moc is off, which a
# library that only calls Qt (quillet_cli's D-Bus calls) does not need. Which folders may use Qt
# at all is the layering test's to say (tests/structure), not this flag's.
function(quillet_library name)
  cmake_parse_arguments(arg "QT" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${arg_LIBS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(NOT arg_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()

# Every test names exactly one kind among its LABELS; the kind says what the test needs and so
# when it runs (other labels, such as the subsystem, may follow):
#   unit         our code in the test's process, with stand-ins of what it talks to at most (a
#                private bus, a small server, a virtual X server, a helper program of the
#                tests): seconds
#   window       the same, with widgets on Qt's offscreen platform
#   integration  starts our real programs (hid, Gaming, quilletctl, the scripts) or a desktop's
#                own (a window manager, a compositor, GNOME Shell, gsettings, the package tools)
#   vm           boots a virtual machine (tests/vm: quillet_vm_test)
# `scripts/test --quick` runs unit and window; so does the sanitizer build (QUILLET_SANITIZE).
# The fuzz build tree has its own kind, fuzz.
set(QUILLET_TEST_KINDS unit window integration vm)

# The kind among `labels`, or a configure error that says how to choose one.
function(quillet_test_kind out name labels)
  set(found "")
  foreach(kind IN LISTS QUILLET_TEST_KINDS)
    if(kind IN_LIST labels)
      list(APPEND found ${kind})
    endif()
  endforeach()
  list(LENGTH found n)
  if(NOT n EQUAL 1)
    string(REPLACE ";" ", " kinds "${QUILLET_TEST_KINDS}")
    message(FATAL_ERROR "test ${name}: LABELS must hold exactly one of ${kinds} "
                        "(see cmake/Quillet.cmake), has \"${labels}\"")
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# quillet_add_test(NAME COMMAND ... LABELS KIND ... [TIMEOUT s] [PROGRAMS target...]): registers
# a test command (PROGRAMS: the built programs it runs, for quick-tests) that
# runs with a private HOME, XDG folders and TMPDIR of its own (tests/support/private-home), on
# the offscreen platform. A run that passes but skipped a GoogleTest case counts as skipped
# (private-home ends it with 77); a failed case fails the test even when another one skipped.
function(quillet_add_test name)
  cmake_parse_arguments(arg "" "TIMEOUT" "COMMAND;LABELS;PROGRAMS" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  quillet_test_kind(kind ${name} "${arg_LABELS}")
  if(arg_PROGRAMS AND (kind STREQUAL "unit" OR kind STREQUAL "window"))
    set_property(GLOBAL APPEND PROPERTY QUILLET_QUICK_TEST_PROGRAMS ${arg_PROGRAMS})
  endif()
  add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/tests/support/private-home" ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${QUILLET_SANITIZE_ENVIRONMENT}"
                       LABELS "${arg_LABELS}" TIMEOUT ${arg_TIMEOUT} SKIP_RETURN_CODE 77)
endfunction()

# A test program with the definitions the fixtures use; its main is GoogleTest's unless
# OFFSCREEN (a QApplication on the offscreen platform) or a main of its own among the sources.
# Programs of the kinds unit and window are collected for the target quick-tests.
function(quillet_test_program name offscreen sources libs labels)
  find_package(GTest REQUIRED)
  quillet_test_kind(kind ${name} "${labels}")
  add_executable(${name} ${sources})
  if(offscreen)
    target_link_libraries(${name} PRIVATE quillet_test_offscreen_main)
  endif()
  target_link_libraries(${name} PRIVATE ${libs} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    QUILLET_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    QUILLET_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUILLET_BINARY_DIR="${PROJECT_BINARY_DIR}"
    QUILLET_PROGRAM_BUILD_DIR="${QUILLET_PROGRAM_BUILD_DIR}")
  if(kind STREQUAL "unit" OR kind STREQUAL "window")
    set_property(GLOBAL APPEND PROPERTY QUILLET_QUICK_TEST_PROGRAMS ${name})
  endif()
endfunction()

# quillet_test(NAME SOURCES ... LIBS ... LABELS KIND ... [OFFSCREEN])
# A GoogleTest executable registered with CTest. OFFSCREEN gives it a QApplication on the
# offscreen platform as its main (widget tests). The helpers of tests/support are compiled once:
# link quillet_agent_fixture (the real agent on a private bus), quillet_dialog_fixture (the main
# window offscreen), quillet_test_wait (WaitFor, Pump) or quillet_test_keyboard (TabTo, RunModal).
function(quillet_test name)
  cmake_parse_arguments(arg "OFFSCREEN" "" "SOURCES;LIBS;LABELS" ${ARGN})
  quillet_test_program(${name} "${arg_OFFSCREEN}" "${arg_SOURCES}" "${arg_LIBS}" "${arg_LABELS}")
  quillet_add_test(${name} COMMAND $<TARGET_FILE:${name}> LABELS ${arg_LABELS})
endfunction()

# quillet_program(NAME SOURCES ... LIBS ...): a program placed in the build tree's program folder.
function(quillet_program name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${QUILLET_PROGRAM_BUILD_DIR}")
endfunction()

# quillet_vm_test(NAME COMMAND ... [TIMEOUT s]): runs COMMAND as root in a qemu guest with the
# installed Debian kernel (tests/vm/vm-run), labelled vm; its work folder is in the build tree and
# skipped (77) where the machine cannot boot the guest. Guests run one at a time: each takes two
# virtual processors, and two software-emulated guests at once only make both slower; they start
# first, as the longest tests.
function(quillet_vm_test name)
  cmake_parse_arguments(arg "" "TIMEOUT" "COMMAND" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 600)
  endif()
  set(work "${PROJECT_BINARY_DIR}/vm/work-${name}")
  add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/tests/vm/vm-run" --work "${work}" ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS vm TIMEOUT ${arg_TIMEOUT} SKIP_RETURN_CODE 77 RESOURCE_LOCK quillet_vm COST 1000
                       ENVIRONMENT "VM_CACHE=${PROJECT_BINARY_DIR}/vm;VM_TIMEOUT=${arg_TIMEOUT}")
endfunction()
