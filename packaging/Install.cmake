# Installation: one program folder (${QUILLET_PROGRAM_DIR}) with the programs, libTrapline.so,
# Lan/ and skins/; launchers in bin/; the udev rule; the agent's autostart entry; a desktop entry.
# Included at the end of the top-level folder, so that every program target exists by then.
set(packaging_dir "${CMAKE_CURRENT_LIST_DIR}")
set(packaging_out "${PROJECT_BINARY_DIR}/packaging")

set(program_dir_full "${CMAKE_INSTALL_PREFIX}/${QUILLET_PROGRAM_DIR}")
# udev reads rules only from /usr/lib/udev/rules.d and /etc/udev/rules.d, and autostart entries only
# from $XDG_CONFIG_DIRS (/etc/xdg): below any other prefix they would never take effect.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(udev_default "lib/udev/rules.d")
else()
  set(udev_default "/etc/udev/rules.d")
endif()
set(QUILLET_UDEV_RULES_DIR "${udev_default}" CACHE STRING "Where the udev rule goes (below the prefix unless absolute)")
set(QUILLET_AUTOSTART_DIR "/etc/xdg/autostart" CACHE STRING "Where the agent's autostart entry goes")

if(TARGET hid)
  install(TARGETS hid RUNTIME DESTINATION "${QUILLET_PROGRAM_DIR}")
endif()
if(TARGET Gaming)
  install(TARGETS Gaming RUNTIME DESTINATION "${QUILLET_PROGRAM_DIR}")
endif()
if(TARGET Trapline)
  install(TARGETS Trapline LIBRARY DESTINATION "${QUILLET_PROGRAM_DIR}")
endif()
if(NOT TARGET skin)
  # The skin tools normally install Lan/ and skins/; without them, at least the language files.
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/Lan" DESTINATION "${QUILLET_PROGRAM_DIR}")
endif()

# Launchers: relative symbolic links, so the programs still find their folder (they resolve
# /proc/self/exe) and the installed tree can be moved as a whole.
file(RELATIVE_PATH to_programs "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}" "${program_dir_full}")
set(launchers "quilletctl:quilletctl")
if(TARGET hid)
  list(APPEND launchers "norvale-quillet-agent:hid")
endif()
if(TARGET Gaming)
  list(APPEND launchers "norvale-quillet:Gaming")
endif()
foreach(pair IN LISTS launchers)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 link)
  list(GET pair 1 program)
  install(CODE "
    set(bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bindir}\")
    message(STATUS \"Installing: \${bindir}/${link} -> ${to_programs}/${program}\")
    file(CREATE_LINK \"${to_programs}/${program}\" \"\${bindir}/${link}\" SYMBOLIC)
  ")
endforeach()

install(FILES "${packaging_dir}/70-norvale-quillet.rules" DESTINATION "${QUILLET_UDEV_RULES_DIR}")

if(TARGET hid)
  set(QUILLET_AGENT_EXEC "${program_dir_full}/hid")
  configure_file("${packaging_dir}/norvale-quillet-agent.desktop.in" "${packaging_out}/norvale-quillet-agent.desktop" @ONLY)
  install(FILES "${packaging_out}/norvale-quillet-agent.desktop"
          DESTINATION "${QUILLET_AUTOSTART_DIR}")
endif()
if(TARGET Gaming)
  set(QUILLET_GAMING_EXEC "${program_dir_full}/Gaming")
  configure_file("${packaging_dir}/norvale-quillet.desktop.in" "${packaging_out}/norvale-quillet.desktop" @ONLY)
  install(FILES "${packaging_out}/norvale-quillet.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
endif()
