# The installed layout: the modules alone in bin/, helpers under libexec/qrx/, the files the
# programs read (the driver list and the help files) under share/qrx/; an installed module
# started from an empty folder (headless, Esc ends it with 211) shows a chart, the graph
# help, its own help and the general help, without asking for "CGI.CFG".
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

file(GLOB in_bin RELATIVE ${PREFIX}/bin ${PREFIX}/bin/*)
list(SORT in_bin)
set(modules qrx_exp qrx_pro qrx_qua)
if(NOT in_bin STREQUAL modules)
  message(FATAL_ERROR "bin/ holds '${in_bin}', expected '${modules}'")
endif()
file(GLOB_RECURSE elsewhere RELATIVE ${PREFIX} ${PREFIX}/*)
foreach(f ${elsewhere})
  if(NOT f MATCHES "^bin/" AND NOT f MATCHES "^libexec/qrx/" AND NOT f MATCHES "^share/qrx/")
    message(FATAL_ERROR "installed outside bin/, libexec/qrx/ and share/qrx/: ${f}")
  endif()
endforeach()
foreach(f libexec/qrx/view libexec/qrx/glance libexec/qrx/qrg_see libexec/qrx/QRG.HLP
          share/qrx/CGI.CFG share/qrx/QRX.HLP share/qrx/EXP.HLP share/qrx/QUA.HLP share/qrx/PRO.HLP)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# Every module starts and ends.
set(work ${PREFIX}/work)
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/keys.txt "<Esc>")
foreach(module ${modules})
  execute_process(COMMAND env -u CGIPATH QRX_SCREEN=headless QRX_KEYS=${work}/keys.txt
                          QRX_SCREEN_DUMP=${work}/dump.txt ${PREFIX}/bin/${module}
                  WORKING_DIRECTORY ${work} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 211)
    message(FATAL_ERROR "the installed ${module} ended with ${rc}")
  endif()
endforeach()

# From an empty folder, with nothing of the build tree along PATH: the sampling plan's OC
# curve (the graph help from its menu), then the module's help and the general help.
set(empty ${PREFIX}/empty)
file(MAKE_DIRECTORY ${empty} ${PREFIX}/dump)
file(WRITE ${PREFIX}/keys.txt
     "s<Enter>ox<F9><Esc><Esc><Esc><Esc>y<Esc><Esc><F9><F9><Enter><Esc><Esc><Esc>")
execute_process(COMMAND env -u CGIPATH PATH=/usr/bin:/bin QRX_SCREEN=headless
                        QRX_KEYS=${PREFIX}/keys.txt QRX_SCREEN_DUMP=${PREFIX}/dump/dump.txt
                        ${PREFIX}/bin/qrx_pro
                WORKING_DIRECTORY ${empty} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 211)
  message(FATAL_ERROR "qrx_pro from an empty folder ended with ${rc}: ${err}")
endif()
file(READ ${PREFIX}/dump/dump.txt dump)
foreach(shown "@@ graphics 1 " "PRODUCING HARD COPY" "HELP 1  The process analysis module"
              "GENERAL HELP - page 1")
  string(FIND "${dump}" "${shown}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "qrx_pro from an empty folder never showed '${shown}'")
  endif()
endforeach()
foreach(missed "CGI.CFG" "not found")
  string(FIND "${dump}" "${missed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "qrx_pro from an empty folder showed '${missed}'")
  endif()
endforeach()
file(SIZE ${PREFIX}/dump/dump-1.png picture)
if(picture LESS 2000)
  message(FATAL_ERROR "the chart's picture holds ${picture} bytes")
endif()
file(REMOVE_RECURSE ${PREFIX})
