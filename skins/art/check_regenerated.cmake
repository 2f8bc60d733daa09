# Runs an artwork program into a fresh folder and checks that it writes exactly the committed
# files, byte for byte, and nothing else.
#     cmake -DPROGRAM=<program> -DOUTPUT_DIR=<scratch folder> -DEXPECTED_DIR=<committed folder>
#           -DFILES=<a.png|b.png|...> [-DEMULATOR=<program|arguments...>] -P check_regenerated.cmake
# EMULATOR, when given, runs the program (Wine for a Windows build, qemu-i386 for a 32-bit
# build on a kernel that cannot).

string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
execute_process(COMMAND ${emulator} "${PROGRAM}" "${OUTPUT_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${status}")
endif()

file(GLOB written RELATIVE "${OUTPUT_DIR}" "${OUTPUT_DIR}/*")
list(SORT written)
set(expected ${files})
list(SORT expected)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "wrote [${written}], expected [${expected}]")
endif()

set(differing "")
foreach(file IN LISTS files)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                          "${OUTPUT_DIR}/${file}" "${EXPECTED_DIR}/${file}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(APPEND differing "${file}")
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "regenerated files differ from the committed ones: ${differing}")
endif()
