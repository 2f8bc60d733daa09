# Writes a C++ source that holds the sprite sheets' PNG bytes.
#     cmake -DSHEET_DIR=<folder with the PNGs> -DOUTPUT=<source to write>
#           -DPERCENTS=<125|150|...> -P embed_sheets.cmake
# PERCENTS names the scales besides 1 at which every sheet is embedded, in percent, the way the
# scaled files are named (control_sheet_150.png).

function(kiv_byte_array variable png out)
  file(READ "${png}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes a line (CMake's regular expressions have no {n} repetition).
  string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
  string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  string(APPEND ${out} "const unsigned char ${variable}[] = {\n    ${bytes}\n};\n\n")
  set(${out} "${${out}}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" percents "${PERCENTS}")
set(kinds ControlSheet LightScrollBarSheet DarkScrollBarSheet)
set(stems control_sheet scrollbar_light scrollbar_dark)
set(enumerators Control LightScrollBar DarkScrollBar)

set(source "// Generated from the PNG files in skins/ by embed_sheets.cmake; do not edit.\n")
string(APPEND source "#include \"skins/internal/embedded_table.h\"\n\nnamespace {\n\n")
set(entries "")
foreach(k RANGE 2)
  list(GET kinds ${k} name)
  list(GET stems ${k} stem)
  list(GET enumerators ${k} enumerator)
  kiv_byte_array(k${name} "${SHEET_DIR}/${stem}.png" source)
  string(APPEND entries "    {SheetKind::${enumerator}, 100, {k${name}, sizeof k${name}}},\n")
  foreach(percent IN LISTS percents)
    kiv_byte_array(k${name}${percent} "${SHEET_DIR}/${stem}_${percent}.png" source)
    string(APPEND entries
      "    {SheetKind::${enumerator}, ${percent}, {k${name}${percent}, sizeof k${name}${percent}}},\n")
  endforeach()
endforeach()
string(APPEND source "}  // namespace\n\n")
foreach(name IN LISTS kinds)
  string(APPEND source
    "EmbeddedSheet ${name}() { return {k${name}, sizeof k${name}}; }\n")
endforeach()
string(APPEND source "\nnamespace kiv::skins {\n\n")
string(APPEND source "const EmbeddedSheetEntry kEmbeddedSheets[] = {\n${entries}};\n")
string(APPEND source "const size_t kEmbeddedSheetCount = sizeof kEmbeddedSheets / sizeof kEmbeddedSheets[0];\n")
string(APPEND source "\n}  // namespace kiv::skins\n")

# Rewriting an unchanged file would rebuild everything that links the sheets.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
