# Fails when a key is defined more than once among the catalogue files of one language: lrelease would keep
# one of the texts without a word, so a key must have exactly one.
#   cmake -DFOLDER=<translations folder> -DLANGUAGE=<id|en|ar> -P CatalogueKeys.cmake

if(NOT IS_DIRECTORY "${FOLDER}" OR LANGUAGE STREQUAL "")
  message(FATAL_ERROR "usage: cmake -DFOLDER=<translations folder> -DLANGUAGE=<language> -P CatalogueKeys.cmake")
endif()

file(GLOB files "${FOLDER}/*_${LANGUAGE}.ts")
list(SORT files)
set(duplicates)
foreach(file IN LISTS files)
  get_filename_component(name "${file}" NAME)
  file(STRINGS "${file}" lines REGEX "<message[ \t]+id=\"")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "<message[ \t]+id=\"([^\"]*)\"" found "${line}")
    set(key "${CMAKE_MATCH_1}")
    # The key becomes part of a variable name; hex keeps any character it may hold harmless.
    string(HEX "${key}" slot)
    if(DEFINED defined_in_${slot})
      list(APPEND duplicates "\"${key}\" in ${defined_in_${slot}} and ${name}")
    else()
      set(defined_in_${slot} "${name}")
    endif()
  endforeach()
endforeach()

if(duplicates)
  list(JOIN duplicates "\n  " listed)
  message(FATAL_ERROR "Keys defined more than once in the ${LANGUAGE} catalogue (give each key one text):\n"
    "  ${listed}")
endif()
