# Adds kiv_tree_bench to the main project without touching its CMake lists. Configure with
#   -DCMAKE_PROJECT_Kiv_INCLUDE=<this file>
# CMake includes this file right after project(Kiv), before the libraries exist, so the target
# is defined at the end of the top-level list, when every library is.
set(kiv_peers_targets "${CMAKE_CURRENT_LIST_DIR}/kiv_tree_bench.cmake")
cmake_language(EVAL CODE
  "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL include [[${kiv_peers_targets}]])")
