# Install step that writes the menu entries and manual pages with the paths of the prefix being installed to.

set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(launcher "${CMAKE_INSTALL_PREFIX}/lib/gallix/gallix-launch")

# The launcher's path as one argument of an Exec key: quoted when it holds more than plain
# path characters, with the escapes of the entry format, and % doubled.
set(GALLIX_LAUNCHER "${launcher}")
if(NOT launcher MATCHES "^[A-Za-z0-9/._+-]+$")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${launcher}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(GALLIX_LAUNCHER "\"${quoted}\"")
endif()

# Paths in a manual page: roff takes a backslash as an escape and wants a minus sign escaped.
string(REPLACE "\\" "\\e" GALLIX_PROGRAM_FOLDER "${CMAKE_INSTALL_PREFIX}/lib/gallix")
string(REPLACE "-" "\\-" GALLIX_PROGRAM_FOLDER "${GALLIX_PROGRAM_FOLDER}")
string(REPLACE "\\" "\\e" GALLIX_SAMPLES "${CMAKE_INSTALL_PREFIX}/share/gallix/samples")
string(REPLACE "-" "\\-" GALLIX_SAMPLES "${GALLIX_SAMPLES}")

function(gallix_install_written source destination)
  message(STATUS "Installing: ${destination}")
  configure_file("${source}" "${destination}" @ONLY)
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} "${destination}" PARENT_SCOPE)
endfunction()

foreach(game IN LISTS GALLIX_GAMES)
  gallix_install_written("${GALLIX_DESKTOP_SOURCE}/entries/${game}.desktop.in"
                         "${root}/share/applications/${game}.desktop")
  gallix_install_written("${GALLIX_DESKTOP_SOURCE}/man/${game}.6.in" "${root}/share/man/man6/${game}.6")
endforeach()
