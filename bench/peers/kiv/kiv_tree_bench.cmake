# Kiv's side of the peer benchmark, defined in the main project's top-level directory (see
# main_project_hook.cmake) and built against the same libraries the control ships in.
add_executable(kiv_tree_bench ${CMAKE_CURRENT_LIST_DIR}/kiv_tree_bench.cpp)
target_include_directories(kiv_tree_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(kiv_tree_bench PRIVATE kiv_control kiv_skins kiv_warnings)
