# Installation: one program folder (${QUILLET_PROGRAM_DIR}) with the programs and libTrapline.so;
# the architecture-independent Lan/, skins/ and Help/ in ${QUILLET_DATA_DIR}, reached from the
# program folder through symbolic links (the programs look for them beside themselves); launchers
# in bin/; the udev rule; the agent's autostart entry; the desktop entry, icons, metainfo, man
# pages and the package's documentation.
# Included at the end of the top-level folder, so that every program target exists by then.
set(packaging_dir "${CMAKE_CURRENT_LIST_DIR}")
set(packaging_out "${PROJECT_BINARY_DIR}/packaging")

if(TARGET hid)
  install(TARGETS hid hid-tray RUNTIME DESTINATION "${QUILLET_PROGRAM_DIR}")
endif()
if(TARGET Gaming)
  install(TARGETS Gaming RUNTIME DESTINATION "${QUILLET_PROGRAM_DIR}")
endif()
if(TARGET Trapline)
  install(TARGETS Trapline LIBRARY DESTINATION "${QUILLET_PROGRAM_DIR}")
endif()
if(NOT TARGET skin)
  # The skin tools normally install Lan/ and skins/; without them, at least the language files.
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/Lan" DESTINATION "${QUILLET_DATA_DIR}")
endif()
if(TARGET help-document)
  install(FILES "${QUILLET_PROGRAM_BUILD_DIR}/Help/Help.pdf" DESTINATION "${QUILLET_DATA_DIR}/Help")
endif()

# Relative symbolic links, made at install time below the real prefix (and DESTDIR), so the
# programs find their folder (they resolve /proc/self/exe) and an installed tree can be moved whole.
function(quillet_install_link link_dir link target_dir target)
  file(RELATIVE_PATH relative "/${link_dir}" "/${target_dir}")
  install(CODE "
    set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${link_dir}\")
    file(MAKE_DIRECTORY \"\${dir}\")
    message(STATUS \"Installing: \${dir}/${link} -> ${relative}/${target}\")
    file(CREATE_LINK \"${relative}/${target}\" \"\${dir}/${link}\" SYMBOLIC)
  ")
endfunction()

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
  quillet_install_link("${CMAKE_INSTALL_BINDIR}" "${link}" "${QUILLET_PROGRAM_DIR}" "${program}")
endforeach()
foreach(folder Lan skins Help)
  quillet_install_link("${QUILLET_PROGRAM_DIR}" "${folder}" "${QUILLET_DATA_DIR}" "${folder}")
endforeach()

# udev reads rules only from /usr/lib/udev/rules.d and /etc/udev/rules.d, and autostart entries only
# from $XDG_CONFIG_DIRS (/etc/xdg). For the system prefixes (/usr, /usr/local) they go there; below
# any other prefix they stay inside it (lib/udev/rules.d, etc/xdg/autostart), as everything else
# does, where they take effect only once copied or linked. DESTDIR stages either. The choice is
# made at install time (cmake --install --prefix), so a package built from any build folder
# installs to /usr alike.
set(QUILLET_UDEV_DIR "" CACHE STRING "Where the udev rule goes (default: as the install prefix decides)")
set(QUILLET_AUTOSTART_DIR "" CACHE STRING "Where the agent's autostart entry goes (default: as the install prefix decides)")
# A build folder configured before this choice holds the old fixed default, which nobody chose.
if(QUILLET_AUTOSTART_DIR STREQUAL "/etc/xdg/autostart")
  set_property(CACHE QUILLET_AUTOSTART_DIR PROPERTY VALUE "")
endif()
install(CODE "
  set(quillet_udev_dir \"${QUILLET_UDEV_DIR}\")
  set(quillet_autostart_dir \"${QUILLET_AUTOSTART_DIR}\")
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(udev_default \"/usr/lib/udev/rules.d\")
    set(autostart_default \"/etc/xdg/autostart\")
  elseif(CMAKE_INSTALL_PREFIX STREQUAL \"/usr/local\")
    set(udev_default \"/etc/udev/rules.d\")
    set(autostart_default \"/etc/xdg/autostart\")
  else()
    set(udev_default \"\${CMAKE_INSTALL_PREFIX}/lib/udev/rules.d\")
    set(autostart_default \"\${CMAKE_INSTALL_PREFIX}/etc/xdg/autostart\")
  endif()
  foreach(kind udev autostart)
    if(NOT quillet_\${kind}_dir)
      set(quillet_\${kind}_dir \"\${\${kind}_default}\")
    elseif(NOT IS_ABSOLUTE \"\${quillet_\${kind}_dir}\")
      set(quillet_\${kind}_dir \"\${CMAKE_INSTALL_PREFIX}/\${quillet_\${kind}_dir}\")
    endif()
  endforeach()
  file(INSTALL \"${packaging_out}/70-norvale-quillet.rules\" DESTINATION \"\${quillet_udev_dir}\")
")

# Desktop entries name their program by absolute path, which is known only at install time.
# DESTINATION may name a variable of the install code (\${quillet_autostart_dir}).
function(quillet_install_desktop_entry template destination placeholder program)
  install(CODE "
    file(READ \"${template}\" text)
    string(REPLACE \"@${placeholder}@\" \"\${CMAKE_INSTALL_PREFIX}/${program}\" text \"\${text}\")
    get_filename_component(name \"${template}\" NAME_WE)
    set(dir \"${destination}\")
    if(NOT IS_ABSOLUTE \"\${dir}\")
      set(dir \"\${CMAKE_INSTALL_PREFIX}/\${dir}\")
    endif()
    message(STATUS \"Installing: \$ENV{DESTDIR}\${dir}/\${name}.desktop\")
    file(WRITE \"\$ENV{DESTDIR}\${dir}/\${name}.desktop\" \"\${text}\")
  ")
endfunction()
if(TARGET hid)
  quillet_install_desktop_entry("${packaging_dir}/norvale-quillet-agent.desktop.in" "\${quillet_autostart_dir}"
                                QUILLET_AGENT_EXEC "${CMAKE_INSTALL_BINDIR}/norvale-quillet-agent")
endif()
if(TARGET Gaming)
  quillet_install_desktop_entry("${packaging_dir}/norvale-quillet.desktop.in" "${CMAKE_INSTALL_DATADIR}/applications"
                                QUILLET_GAMING_EXEC "${CMAKE_INSTALL_BINDIR}/norvale-quillet")
endif()

if(TARGET app-icons)
  install(DIRECTORY "${PROJECT_BINARY_DIR}/icons/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
endif()
install(FILES "${packaging_out}/org.norvale.quillet.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
if(TARGET man-pages)
  install(DIRECTORY "${packaging_out}/man/" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" FILES_MATCHING PATTERN "*.1.gz")
endif()
install(FILES "${packaging_dir}/copyright" "${packaging_out}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/norvale-quillet")
