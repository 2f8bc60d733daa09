# Writes a C++ source that holds the sprite sheets' PNG bytes.
#     cmake -DSHEET_DIR=<folder with the PNGs> -DOUTPUT=<source to write> -P embed_sheets.cmake

function(kiv_byte_array variable png out)
  file(READ "${png}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes a line (CMake's regular expressions have no {n} repetition).
  string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  string(APPEND ${out} "const unsigned char ${variable}[] = {\n    ${bytes}\n};\n\n")
  set(${out} "${${out}}" PARENT_SCOPE)
endfunction()

set(source "// Generated from the PNG files in skins/ by embed_sheets.cmake; do not edit.\n")
string(APPEND source "#include \"skins/sheets.h\"\n\nnamespace {\n\n")
kiv_byte_array(kControlSheet "${SHEET_DIR}/control_sheet.png" source)
kiv_byte_array(kLightScrollBarSheet "${SHEET_DIR}/scrollbar_light.png" source)
kiv_byte_array(kDarkScrollBarSheet "${SHEET_DIR}/scrollbar_dark.png" source)
string(APPEND source "}  // namespace\n\n")
foreach(name ControlSheet LightScrollBarSheet DarkScrollBarSheet)
  string(APPEND source
    "EmbeddedSheet ${name}() { return {k${name}, sizeof k${name}}; }\n")
endforeach()

# Rewriting an unchanged file would rebuild everything that links the sheets.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
