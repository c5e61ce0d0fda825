# SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
# Checks that the include arrows between the source folders run one way: each
# folder includes only the folders it builds on, and the folders of plain C++
# include nothing but the standard library's headers.
#
#   cmake -DROOT=<source tree> -P CheckIncludeArrows.cmake
#       fails, naming every wrong-way include, when the tree holds one;
#   cmake -DSELF_TEST_DIR=<scratch folder> -P CheckIncludeArrows.cmake
#       writes a small tree with wrong-way includes of every kind beside
#       right-way ones, and fails unless the check finds exactly the wrong ones.

cmake_minimum_required(VERSION 3.25)

# What each folder may include of the project, itself first. A folder not
# named here (tests, bench) is not checked.
set(_folders calc text report res platform platform/qt ui app cli)
set(_may_include_calc calc)
set(_may_include_text text)
set(_may_include_report report calc text)
set(_may_include_res res platform)
set(_may_include_platform platform)
set(_may_include_platform/qt platform/qt platform)
set(_may_include_ui ui calc res platform)
set(_may_include_app app ui platform res)
set(_may_include_cli cli ui platform calc report res text)
# The folders whose code uses the standard library alone: Qt belongs to
# platform/qt, the command line's parsers to cli.
set(_standard_library_only calc text report res platform ui app)
# The one library header each of them may still use: text/ takes the shortest
# digits of its number texts from {fmt}.
set(_library_headers_text fmt/format.h)

# The folder a path in the tree belongs to: platform/qt, or its first part.
function(_folder_of path out)
  if(path MATCHES "^platform/qt/")
    set(${out} platform/qt PARENT_SCOPE)
  else()
    string(REGEX REPLACE "/.*" "" folder "${path}")
    set(${out} ${folder} PARENT_SCOPE)
  endif()
endfunction()

# Sets `out` to one line per wrong-way include under `root`.
function(_check_tree root out)
  set(violations "")
  foreach(folder IN LISTS _folders)
    file(GLOB_RECURSE files RELATIVE ${root} ${root}/${folder}/*.h ${root}/${folder}/*.cpp
         ${root}/${folder}/*.h.in)
    foreach(file IN LISTS files)
      _folder_of(${file} owner)
      if(NOT owner STREQUAL folder)
        continue()  # platform/qt's files are checked as platform/qt
      endif()
      file(STRINGS ${root}/${file} lines REGEX "^[ \t]*#[ \t]*include")
      foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
          list(APPEND violations "${file}: an include that cannot be read: ${line}")
          continue()
        endif()
        set(kind "${CMAKE_MATCH_1}")
        set(header "${CMAKE_MATCH_2}")
        if(kind STREQUAL "<")
          # The standard library's headers are lower-case names without a
          # dot or a folder: <cmath>, <string_view>.
          if(folder IN_LIST _standard_library_only AND NOT header MATCHES "^[a-z][a-z0-9_]*$"
             AND NOT header IN_LIST _library_headers_${folder})
            list(APPEND violations "${file}: includes <${header}>, not a standard library header")
          endif()
        else()
          if(header MATCHES "/")
            _folder_of(${header} target)
          else()
            set(target ${folder})  # beside the file
          endif()
          if(NOT target IN_LIST _may_include_${folder})
            string(REPLACE ";" ", " allowed "${_may_include_${folder}}")
            list(APPEND violations
                 "${file}: includes \"${header}\" (${folder}/ may include ${allowed} only)")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${violations}" PARENT_SCOPE)
endfunction()

if(DEFINED SELF_TEST_DIR)
  set(_tree ${SELF_TEST_DIR})
  file(REMOVE_RECURSE ${_tree})
  # Each file: its path, then its include lines.
  set(_right
      "calc/solver.cpp|#include <cmath>|#include \"calc/angular.h\""
      "report/plot.cpp|#include \"calc/network_analysis.h\""
      "res/templates.cpp|#include \"platform/dialog_template.h\"|#include \"res/resource_ids.h\""
      "platform/dialog.cpp|#include <memory>|#include \"platform/dialog_host.h\"|#include \"window.h\""
      "platform/qt/host.cpp|#include <QDialog>|#include \"platform/qt/text.h\"|#include \"platform/dialog.h\""
      "ui/dialog.cpp|#include \"ui/form.h\"|#include \"calc/coil.h\"|#include \"res/texts.h\"|#include \"platform/window.h\""
      "app/app.cpp|#include \"ui/about_dialog.h\"|#include \"res/app_identity.h\""
      "cli/run.cpp|#include <CLI/CLI.hpp>|#include \"report/plot.h\"|#include \"ui/form.h\""
      "tests/anything_test.cpp|#include <gtest/gtest.h>|#include \"app/app.h\"|#include \"cli/run.h\""
      "platform/version.h.in|#include <string_view>"
      "text/number.cpp|#include <fmt/format.h>|#include <cmath>")
  set(_wrong
      "calc/wrong_calc.cpp|#include \"platform/field_text.h\""
      "calc/wrong_library.h|#include <gsl/gsl>"
      "calc/wrong_fmt.cpp|#include <fmt/format.h>"
      "text/wrong_text_library.cpp|#include <fmt/ranges.h>"
      "report/wrong_report.cpp|#include \"ui/form.h\""
      "res/wrong_res.cpp|#include \"ui/form.h\""
      "platform/wrong_platform.cpp|#include \"res/app_identity.h\""
      "platform/wrong_qt.cpp|#include <QString>"
      "platform/wrong_backend.h|#include \"platform/qt/text.h\""
      "platform/qt/wrong_qt_res.cpp|#include \"res/resource_ids.h\""
      "ui/wrong_ui.cpp|#include \"app/pi_network_app.h\""
      "ui/wrong_spaced.cpp|  #  include   \"cli/run.h\""
      "ui/wrong_qt_ui.cpp|#include <QWidget>"
      "app/wrong_app.cpp|#include \"cli/run.h\""
      "cli/wrong_cli.cpp|#include \"app/pi_network_app.h\""
      "calc/wrong_template.h.in|#include \"res/resource_ids.h\"")
  set(_expected "")
  foreach(entry IN LISTS _right _wrong)
    string(REPLACE "|" ";" parts "${entry}")
    list(POP_FRONT parts path)
    string(REPLACE ";" "\n" text "${parts}")
    file(WRITE ${_tree}/${path} "// ${path}\n${text}\nint x;\n")
  endforeach()
  foreach(entry IN LISTS _wrong)
    string(REGEX REPLACE "\\|.*" "" path "${entry}")
    list(APPEND _expected ${path})
  endforeach()

  _check_tree(${_tree} _found)
  set(_found_files "")
  foreach(violation IN LISTS _found)
    string(REGEX REPLACE ":.*" "" path "${violation}")
    list(APPEND _found_files ${path})
  endforeach()
  list(SORT _expected)
  list(SORT _found_files)
  if(NOT _found_files STREQUAL _expected)
    string(REPLACE ";" "\n  " expected "${_expected}")
    string(REPLACE ";" "\n  " found "${_found}")
    message(FATAL_ERROR "The include check should find\n  ${expected}\nbut found\n  ${found}")
  endif()
  list(LENGTH _found _count)
  message(STATUS "The include check finds all ${_count} wrong-way includes of its test tree")
  return()
endif()

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "Give -DROOT=<source tree> or -DSELF_TEST_DIR=<scratch folder>")
endif()
_check_tree(${ROOT} _found)
if(_found)
  string(REPLACE ";" "\n  " found "${_found}")
  message(FATAL_ERROR "Includes that run the wrong way:\n  ${found}")
endif()
string(REPLACE ";" "/, " _names "${_folders}/")
message(STATUS "Every include of ${_names} runs one way")
