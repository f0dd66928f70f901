# QUILLET_SANITIZE=address,undefined builds every target with those sanitizers (in a build tree
# of its own: scripts/test runs the unit and window tests so once). A fault ends the program,
# so a test cannot pass over one.
set(QUILLET_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined (empty: none)")
if(QUILLET_SANITIZE)
  if(QUILLET_FUZZ)
    message(FATAL_ERROR "QUILLET_SANITIZE and QUILLET_FUZZ: the fuzz build has its own sanitizers")
  endif()
  add_compile_options(-fsanitize=${QUILLET_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${QUILLET_SANITIZE})
  # Leaks count too; undefined behaviour is reported with its stack.
  set(QUILLET_SANITIZE_ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
