# cmake -DCLI=<cinaro-cli> -DOUT=<file.1> -DVERSION=<x.y> -P cli-manpage.cmake
# Writes the manual page of cinaro-cli from the tool's own help output, so the
# page and "cinaro-cli --help" cannot drift apart.
function(run_cli out)
  execute_process(COMMAND ${CLI} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${CLI} ${ARGN} failed (${rc})")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Help text as literal roff lines: backslashes escaped, no line may start a request.
function(as_roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_cli(overview --help)
# The usage block: "       cinaro-cli COMMAND ..." lines, one per command.
string(REGEX MATCHALL "\n       cinaro-cli [a-z][a-z-]*" usage_lines "${overview}")
set(commands "")
foreach(line IN LISTS usage_lines)
  string(REGEX REPLACE ".* ([a-z-]+)$" "\\1" name "${line}")
  list(APPEND commands ${name})
endforeach()
list(REMOVE_DUPLICATES commands)

as_roff(body "${overview}")
set(page ".TH CINARO-CLI 1 \"\" \"Cinaro ${VERSION}\" \"Benutzerbefehle\"\n")
string(APPEND page ".SH NAME\ncinaro-cli \\- die Filmsammlung Cinaro auf der Kommandozeile\n")
string(APPEND page ".SH BESCHREIBUNG\n.nf\n${body}.fi\n.SH BEFEHLE\n")
foreach(name IN LISTS commands)
  run_cli(help help ${name})
  as_roff(help "${help}")
  string(APPEND page ".SS ${name}\n.nf\n${help}.fi\n")
endforeach()
string(APPEND page ".SH SIEHE AUCH\n.BR cinaro (1)\n")
file(WRITE ${OUT} "${page}")
