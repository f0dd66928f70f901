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
# A core library (standard library only) unless QT is given.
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

# quillet_add_test(NAME COMMAND ... [LABELS ...] [TIMEOUT s]): registers a test command that
# runs with a private HOME, XDG folders and TMPDIR of its own (tests/support/private-home), on
# the offscreen platform. A run that passes but skipped a GoogleTest case counts as skipped
# (private-home ends it with 77); a failed case fails the test even when another one skipped.
function(quillet_add_test name)
  cmake_parse_arguments(arg "" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/tests/support/private-home" ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${arg_LABELS}"
                       TIMEOUT ${arg_TIMEOUT} SKIP_RETURN_CODE 77)
endfunction()

# quillet_test(NAME SOURCES ... LIBS ... [LABELS ...] [QT])
# A GoogleTest executable registered with CTest; Qt tests run on the offscreen platform.
function(quillet_test name)
  cmake_parse_arguments(arg "QT" "" "SOURCES;LIBS;LABELS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    QUILLET_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    QUILLET_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUILLET_BINARY_DIR="${PROJECT_BINARY_DIR}"
    QUILLET_PROGRAM_BUILD_DIR="${QUILLET_PROGRAM_BUILD_DIR}")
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
# skipped (77) where the machine cannot boot the guest.
function(quillet_vm_test name)
  cmake_parse_arguments(arg "" "TIMEOUT" "COMMAND" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 600)
  endif()
  set(work "${PROJECT_BINARY_DIR}/vm/work-${name}")
  add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/tests/vm/vm-run" --work "${work}" ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS vm TIMEOUT ${arg_TIMEOUT} SKIP_RETURN_CODE 77
                       ENVIRONMENT "VM_CACHE=${PROJECT_BINARY_DIR}/vm;VM_TIMEOUT=${arg_TIMEOUT}")
endfunction()
