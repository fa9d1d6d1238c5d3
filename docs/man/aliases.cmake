# cmake -DPAGES=a.3.scd;b.3.scd -DLIBC_NAMES=c-library-names -DOUTDIR=dir
#       -P aliases.cmake
# Makes OUTDIR hold an alias NAME.3.gz for every function a page describes,
# a symbolic link to the page's PAGE.3.gz beside it once installed, so that
# `man NAME` opens the page. (Links rather than ".so" pages: Debian prefers
# them, and man -l renders them wherever the tree lies.) The functions are
# the page's own headings: the lines that begin with a name in bold
# followed by its arguments, "*name*(_arg_, ...)" or "*name*()", each such
# name on the line counting (a reference, "*name*(3)", is none). A heading
# "*graph::name*(" (the C++ page) gives an alias only when no C page
# describes the name. Names in LIBC_NAMES, and a page's own name, get none.
# A name that two C pages describe is an error: every function has one
# page.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${LIBC_NAMES} libc REGEX "^[A-Za-z_]")
file(REMOVE_RECURSE ${OUTDIR})
file(MAKE_DIRECTORY ${OUTDIR})

set(c_names)
set(cxx_names)
foreach(scd IN LISTS PAGES)
  get_filename_component(page ${scd} NAME)
  string(REGEX REPLACE "\\.scd$" "" page ${page})
  string(REGEX REPLACE "\\.3$" "" page_name ${page})
  file(READ ${scd} text)
  string(REGEX MATCHALL "\n\\*(graph::)?[A-Za-z0-9_\\\\]+\\*\\([_)][^\n]*" headings "${text}")
  foreach(heading IN LISTS headings)
    string(REGEX MATCHALL "\\*(graph::)?[A-Za-z0-9_\\\\]+\\*\\([_)]" calls "${heading}")
    foreach(call IN LISTS calls)
      string(REGEX REPLACE "^\\*((graph::)?)([A-Za-z0-9_\\\\]+)\\*\\([_)]$" "\\1" scope "${call}")
      string(REGEX REPLACE "^\\*(graph::)?([A-Za-z0-9_\\\\]+)\\*\\([_)]$" "\\2" name "${call}")
      string(REPLACE "\\_" "_" name "${name}")
      if(scope)
        if(NOT DEFINED cxx_page_${name})
          set(cxx_page_${name} ${page})
          list(APPEND cxx_names ${name})
        endif()
      else()
        if(DEFINED c_page_${name} AND NOT c_page_${name} STREQUAL page)
          message(FATAL_ERROR "${name} is described by both ${c_page_${name}} and ${page}")
        endif()
        if(NOT DEFINED c_page_${name})
          set(c_page_${name} ${page})
          list(APPEND c_names ${name})
        endif()
      endif()
    endforeach()
  endforeach()
  set(own_${page_name} TRUE)
endforeach()

foreach(name IN LISTS cxx_names)
  if(NOT DEFINED c_page_${name})
    set(c_page_${name} ${cxx_page_${name}})
    list(APPEND c_names ${name})
  endif()
endforeach()

foreach(name IN LISTS c_names)
  if(name IN_LIST libc OR own_${name})
    continue()
  endif()
  file(CREATE_LINK ${c_page_${name}}.gz ${OUTDIR}/${name}.3.gz SYMBOLIC)
endforeach()
