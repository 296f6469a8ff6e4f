# Helpers shared by every folder of the tree.
#
# kormelis_library(NAME kormelis_x SOURCES a.cpp b.cpp LIBS other_lib Qt6::Sql)
#   a static library with src/ as its include root.
# kormelis_test(NAME tst_x SOURCES tst_x.cpp LIBS kormelis_x)
#   a QtTest program registered with CTest; every test runs offscreen in its own data folder.

function(kormelis_library)
  cmake_parse_arguments(K "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${K_NAME} STATIC ${K_SOURCES})
  target_include_directories(${K_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${K_NAME} PUBLIC ${K_LIBS})
endfunction()

function(kormelis_test)
  cmake_parse_arguments(K "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${K_NAME} ${K_SOURCES})
  target_include_directories(${K_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${K_NAME} PRIVATE ${K_LIBS} kormelis_testsupport Qt6::Test)
  add_test(NAME ${K_NAME} COMMAND ${K_NAME})
  set_tests_properties(${K_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 300)
endfunction()
