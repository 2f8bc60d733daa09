# The end-to-end checks of kivdemo.exe under Wine: the same scripts, each on an Xvfb of its
# own (with_xvfb.sh) and in a Wine prefix of its own (with_wine_prefix.sh), since Wine binds a
# prefix's desktop to the display its first program saw. The probe runs under Wine too.
set(kiv_e2e_windows_checks
  window_opens first_row row_click expander right_double_click search_button lock_button
  edit_enter edit_leave scroll_arrow scroll_wheel keyboard_keys icons)
set(kiv_wine "${PROJECT_SOURCE_DIR}/scripts/wine.sh")
foreach(program IN ITEMS kivdemo kiv_e2e_probe)
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${program}.sh
    CONTENT "#!/bin/sh\nexec '${kiv_wine}' run \"$KIV_E2E_WINE_PREFIX\" '$<TARGET_FILE:${program}>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
endforeach()
foreach(check IN LISTS kiv_e2e_windows_checks)
  add_test(NAME e2e.${check}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/with_xvfb.sh
            bash ${CMAKE_CURRENT_SOURCE_DIR}/with_wine_prefix.sh ${KIV_WINE_PREFIX}
            bash ${CMAKE_CURRENT_SOURCE_DIR}/${check}.sh)
  set_tests_properties(e2e.${check} PROPERTIES LABELS e2e TIMEOUT 120
    ENVIRONMENT "KIVDEMO=${CMAKE_CURRENT_BINARY_DIR}/kivdemo.sh;KIV_PROBE=${CMAKE_CURRENT_BINARY_DIR}/kiv_e2e_probe.sh;KIV_CLOSE=/bin/false;SDL_VIDEODRIVER=windows;KIV_E2E_ARTIFACTS=${CMAKE_CURRENT_BINARY_DIR}/failed/${check}")
endforeach()
