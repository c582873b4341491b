# Run by `cmake --install` after the binary is in place (the variables come from
# desktop/CMakeLists.txt): writes the menu entry and the icons, and checks for the font.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(binary "$ENV{DESTDIR}${prefix}/${GW_BINDIR}/groundworks")
file(REMOVE_RECURSE "${GW_STAGING}")

# The menu entry runs the binary by its full path: the prefix need not be on the user's PATH.
set(GW_EXEC "${prefix}/${GW_BINDIR}/groundworks")
configure_file("${GW_DESKTOP_TEMPLATE}" "${GW_STAGING}/groundworks.desktop" @ONLY)
file(INSTALL "${GW_STAGING}/groundworks.desktop" DESTINATION "${prefix}/${GW_DATADIR}/applications")

# 48 pixels is the size every menu looks for; 256 for the large views.
foreach(size 48 256)
  set(png "${GW_STAGING}/${size}/groundworks.png")
  file(MAKE_DIRECTORY "${GW_STAGING}/${size}")
  execute_process(COMMAND "${binary}" --write-icon "${png}" --icon-size ${size} RESULT_VARIABLE failed
                  OUTPUT_QUIET ERROR_VARIABLE why)
  if(failed)
    message(FATAL_ERROR "${binary} --write-icon failed (${failed}): ${why}")
  endif()
  file(INSTALL "${png}" DESTINATION "${prefix}/${GW_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

if(NOT EXISTS "${GW_FONT_PATH}")
  message(WARNING "The game draws its texts with ${GW_FONT_PATH}, which is missing: install the Debian "
                  "package fonts-dejavu-core, or configure with -DGW_FONT_PATH=<a .ttf file>.")
endif()
