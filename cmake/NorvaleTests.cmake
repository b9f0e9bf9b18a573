# norvale_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS l ...] [GUI])
# GUI tests get a QApplication on the offscreen platform.
# One GoogleTest executable per area; tests are discovered at run time so that
# ctest reports every case by name.
include(GoogleTest)

function(norvale_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} gui_test_main GTest::gtest)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${T_NAME} PRIVATE
    NORVALE_DB_SCRIPTS_DIR="${NORVALE_DB_SCRIPTS_DIR}")
  set(labels ${T_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
