# Installs the desktop entry (run by `cmake --install`, with ZEL_DESKTOP_ENTRY
# the source file and ZEL_DESKTOP_STAGING a folder of the build to write in). Its Exec starts the program by name where the prefix's bin
# folder is on every desktop's search path (/usr, /usr/local), and by its full
# path elsewhere: ~/.local/bin, for one, is not on every desktop's path.
get_filename_component(zel_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
if(zel_prefix STREQUAL "/usr" OR zel_prefix STREQUAL "/usr/local")
  set(zel_exec zelmar)
else()
  set(zel_exec "${zel_prefix}/bin/zelmar")
  if(zel_exec MATCHES "[^A-Za-z0-9._/+@-]")
    # Quoted as the desktop entry format wants it, then escaped as its strings
    # do; a literal % is doubled, or it would start a field code.
    string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" zel_exec "${zel_exec}")
    string(REPLACE "\\" "\\\\" zel_exec "${zel_exec}")
    string(REPLACE "%" "%%" zel_exec "${zel_exec}")
    set(zel_exec "\"${zel_exec}\"")
  endif()
endif()
file(READ "${ZEL_DESKTOP_ENTRY}" zel_entry)
string(FIND "${zel_entry}" "\nExec=zelmar\n" zel_at)
if(zel_at LESS 0)
  message(FATAL_ERROR "${ZEL_DESKTOP_ENTRY} has no line Exec=zelmar")
endif()
string(REPLACE "\nExec=zelmar\n" "\nExec=${zel_exec}\n" zel_entry "${zel_entry}")
get_filename_component(zel_name "${ZEL_DESKTOP_ENTRY}" NAME)
set(zel_staged "${ZEL_DESKTOP_STAGING}/${zel_name}")
file(WRITE "${zel_staged}" "${zel_entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${zel_staged}")
