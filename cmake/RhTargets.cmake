# Shared compile options and the helpers every subsystem uses to declare its
# library and its test executable.

function(rh_compile_options target)
  # -Wshadow=local is GCC's spelling; clang (fuzzing, clang-tidy) has no such option.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
                         $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
  if(RH_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY
                             QT_USE_QSTRINGBUILDER)
endfunction()

# rh_library(NAME SOURCES ... LIBS ...): a static library whose headers are
# included as "<folder>/<file>.h" relative to src/.
function(rh_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  rh_compile_options(${name})
  # The layer is the first folder under src/: platform, nucleo, app, or a
  # subsystem (framework, servants, assignments, payments, medical, reports).
  file(RELATIVE_PATH pasta ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" camada "${pasta}")
  set_target_properties(${name} PROPERTIES RH_CAMADA "${camada}")
  set_property(GLOBAL APPEND PROPERTY RH_BIBLIOTECAS ${name})
endfunction()

# Rank of a layer: a library may link only libraries of a lower or equal rank.
function(_rh_nivel camada saida)
  if(camada STREQUAL "platform")
    set(${saida} 0 PARENT_SCOPE)
  elseif(camada STREQUAL "nucleo")
    set(${saida} 1 PARENT_SCOPE)
  elseif(camada STREQUAL "app")
    set(${saida} 3 PARENT_SCOPE)
  else()
    set(${saida} 2 PARENT_SCOPE)
  endif()
endfunction()

# The layering rule, checked once every library is declared: arrows point
# down only (platform <- nucleo <- subsystems <- app), and a subsystem links
# no sibling subsystem except the shared form framework.
function(rh_verificar_camadas)
  get_property(bibliotecas GLOBAL PROPERTY RH_BIBLIOTECAS)
  foreach(lib IN LISTS bibliotecas)
    get_target_property(camada ${lib} RH_CAMADA)
    _rh_nivel(${camada} nivel)
    get_target_property(dependencias ${lib} LINK_LIBRARIES)
    foreach(dep IN LISTS dependencias)
      if(NOT TARGET ${dep})
        continue()
      endif()
      get_target_property(camada_dep ${dep} RH_CAMADA)
      if(NOT camada_dep)
        continue()
      endif()
      _rh_nivel(${camada_dep} nivel_dep)
      if(nivel_dep GREATER nivel)
        message(FATAL_ERROR "Camadas: ${lib} (${camada}) não pode ligar ${dep} (${camada_dep}), que está acima.")
      endif()
      if(nivel EQUAL 2 AND nivel_dep EQUAL 2 AND NOT camada_dep STREQUAL camada
         AND NOT camada_dep STREQUAL "framework")
        message(FATAL_ERROR
          "Camadas: ${lib} (${camada}) não pode ligar ${dep} (${camada_dep}): um subsistema abre janelas de "
          "outro pelo registro de janelas.")
      endif()
    endforeach()
  endforeach()
endfunction()

# rh_test(NAME SOURCES ... LIBS ... [SERVIDOR_X]): one GoogleTest executable,
# registered twice with CTest on Qt's offscreen platform: once on SQLite and
# once on PostgreSQL. The PostgreSQL run skips its database tests when
# RH_TEST_PG names no server. SERVIDOR_X registers it once instead, on a real
# X server of its own without a window manager (xvfb-run), for what only a
# real window system shows (which window has the keyboard).
function(rh_test name)
  cmake_parse_arguments(ARG "SERVIDOR_X" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} rh_testsupport GTest::gtest GTest::gmock)
  rh_compile_options(${name})
  # Built with the sanitizers a test program runs two to three times slower.
  set(limite 900)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    set(limite 2700)
  endif()
  if(ARG_SERVIDOR_X)
    set(ambiente "RH_TEST_BACKEND=sqlite;QT_QPA_PLATFORM=xcb")
    if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
      # Without strict string checks: xcb's keyboard library hands strndup a
      # name that is not NUL-terminated, which strndup allows and the strict
      # check reports as an overflow.
      list(APPEND ambiente "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1")
    endif()
    add_test(NAME ${name}
      COMMAND xvfb-run -a -s "-screen 0 1366x768x24" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ambiente}" TIMEOUT ${limite})
    return()
  endif()
  foreach(backend sqlite postgres)
    add_test(NAME ${name}.${backend} COMMAND ${name})
    set_tests_properties(${name}.${backend} PROPERTIES
      ENVIRONMENT "RH_TEST_BACKEND=${backend};QT_QPA_PLATFORM=offscreen"
      TIMEOUT ${limite})
  endforeach()
endfunction()
