# Install-time part of the desktop entries: fills in the installed paths and installs them.
# Expects LABS_ENTRY_TEMPLATES, LABS_ENTRY_STAGING, LABS_BINDIR, LABS_DATADIR, LABS_DATA_FOLDER.

function(labs_full_path dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# A value of string type: backslash and control characters escaped.
function(labs_entry_string value out)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The program of an Exec key: quoted when it holds a reserved character, "%" doubled.
function(labs_entry_exec program out)
  if(program MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" program "${program}")
    string(REPLACE "\"" "\\\"" program "${program}")
    string(REPLACE "`" "\\`" program "${program}")
    string(REPLACE "$" "\\$" program "${program}")
    set(program "\"${program}\"")
  endif()
  string(REPLACE "%" "%%" program "${program}")
  labs_entry_string("${program}" program)
  set(${out} "${program}" PARENT_SCOPE)
endfunction()

labs_full_path("${LABS_BINDIR}" bindir)
labs_full_path("${LABS_DATADIR}" datadir)
# One staging folder per destination: installs into several prefixes may run at once.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(staging "${LABS_ENTRY_STAGING}/${destination}")
set(entries)
foreach(lab muxlab biplab faultlab)
  labs_entry_exec("${bindir}/${lab}" LAB_EXEC)
  labs_entry_string("${bindir}/${lab}" LAB_TRYEXEC)
  labs_entry_string("${datadir}/${LABS_DATA_FOLDER}" LAB_PATH)
  configure_file("${LABS_ENTRY_TEMPLATES}/${lab}.desktop.in" "${staging}/${lab}.desktop" @ONLY)
  list(APPEND entries "${staging}/${lab}.desktop")
endforeach()
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES ${entries})
file(REMOVE_RECURSE "${staging}")
