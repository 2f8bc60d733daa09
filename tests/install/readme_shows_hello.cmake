# The README shows examples/hello/main.cpp, which the examples build compiles and runs: the
# README's C++ block that begins like the file must be the whole file.
#   cmake -DREADME=<README.md> -DHELLO=<examples/hello/main.cpp> -P readme_shows_hello.cmake
file(READ ${README} readme)
file(READ ${HELLO} hello)
string(FIND "${readme}" "```cpp\n${hello}```" found)
if(found EQUAL -1)
  message(FATAL_ERROR "README.md does not show examples/hello/main.cpp as it is")
endif()
