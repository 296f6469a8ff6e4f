# Helpers shared by every folder of the tree.
#
# kormelis_library(NAME kormelis_x SOURCES a.cpp b.cpp LIBS other_lib Qt6::Sql)
#   a static library with src/ as its include root.
# kormelis_test(NAME tst_x SOURCES tst_x.cpp LIBS kormelis_x)
#   a QtTest program registered with CTest; every test runs offscreen in its own data folder.

function(kormelis_library)
  cmake_parse_arguments(K "" "NAME" "SOURCES;HEADERS;LIBS" ${ARGN})
  # A header belongs to the library of the source beside it; a header without a source
  # (a plain struct, an interface) is named under HEADERS.
  set(headers ${K_HEADERS})
  foreach(source ${K_SOURCES})
    get_filename_component(stem ${source} NAME_WE)
    get_filename_component(dir ${source} DIRECTORY)
    if(dir)
      set(header ${dir}/${stem}.h)
    else()
      set(header ${stem}.h)
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      list(APPEND headers ${header})
    endif()
  endforeach()
  add_library(${K_NAME} STATIC ${K_SOURCES} ${headers})
  target_include_directories(${K_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${K_NAME} PUBLIC ${K_LIBS})

  # What the house-rules test reads: each library's files and the libraries it links.
  set(files "")
  foreach(file ${K_SOURCES} ${headers})
    list(APPEND files ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY KORMELIS_LIBRARIES ${K_NAME})
  set_property(GLOBAL PROPERTY KORMELIS_FILES_${K_NAME} "${files}")
  set_property(GLOBAL PROPERTY KORMELIS_LIBS_${K_NAME} "${K_LIBS}")
endfunction()

# Writes the libraries, their files and links to FILE: "library NAME", then "file PATH"
# and "link NAME" lines under it.
function(kormelis_write_library_map file)
  get_property(libraries GLOBAL PROPERTY KORMELIS_LIBRARIES)
  set(text "")
  foreach(library ${libraries})
    string(APPEND text "library ${library}\n")
    get_property(files GLOBAL PROPERTY KORMELIS_FILES_${library})
    foreach(f ${files})
      string(APPEND text "file ${f}\n")
    endforeach()
    get_property(links GLOBAL PROPERTY KORMELIS_LIBS_${library})
    foreach(l ${links})
      string(APPEND text "link ${l}\n")
    endforeach()
  endforeach()
  file(WRITE ${file} "${text}")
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
