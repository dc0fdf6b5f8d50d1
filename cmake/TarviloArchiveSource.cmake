# Where the optional Madinah 1441 H edition is downloaded from: all five settings together, or none (the
# edition then reads as not available in this build). Anything partly given or malformed stops the configuration.
set(TARVILO_QUL_ARCHIVE_BASE "" CACHE STRING
  "Address the QUL archive paths (/qul-exports/...) are appended to: https://<host>[:port][/path]; empty: none")
set(TARVILO_QUL_ARCHIVE_LAYOUT_MD5 "" CACHE STRING "MD5 of the published layout archive (layout.zip)")
set(TARVILO_QUL_ARCHIVE_GLYPHS_MD5 "" CACHE STRING "MD5 of the published glyph-code archive (glyphs.zip)")
set(TARVILO_QUL_ARCHIVE_FONTS_MD5 "" CACHE STRING "MD5 of the published page-font archive (fonts.zip)")
set(TARVILO_QUL_ARCHIVE_ALLOWLIST "" CACHE FILEPATH
  "Allowlist document with the MD5 of every file the three archives unpack (and nothing else)")

# Checks the settings and hands them to `source_file` of `target`, embedding the allowlist entries.
function(tarvilo_archive_source target source_file)
  set(settings TARVILO_QUL_ARCHIVE_BASE TARVILO_QUL_ARCHIVE_LAYOUT_MD5 TARVILO_QUL_ARCHIVE_GLYPHS_MD5
    TARVILO_QUL_ARCHIVE_FONTS_MD5 TARVILO_QUL_ARCHIVE_ALLOWLIST)
  set(given "")
  set(missing "")
  foreach(setting IN LISTS settings)
    if("${${setting}}" STREQUAL "")
      list(APPEND missing ${setting})
    else()
      list(APPEND given ${setting})
    endif()
  endforeach()
  if(NOT given)
    return()
  endif()
  if(missing)
    list(JOIN missing ", " missing_text)
    message(FATAL_ERROR "The archive source is only partly set: ${missing_text} missing. "
      "Set all five TARVILO_QUL_ARCHIVE_* settings or none.")
  endif()
  if(NOT TARVILO_QUL_ARCHIVE_BASE MATCHES "^https://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~/-]*)?$")
    message(FATAL_ERROR "TARVILO_QUL_ARCHIVE_BASE must be an https address without query or fragment, "
      "not '${TARVILO_QUL_ARCHIVE_BASE}'")
  endif()
  foreach(setting TARVILO_QUL_ARCHIVE_LAYOUT_MD5 TARVILO_QUL_ARCHIVE_GLYPHS_MD5 TARVILO_QUL_ARCHIVE_FONTS_MD5)
    if(NOT "${${setting}}" MATCHES "^[0-9a-fA-F]+$")
      message(FATAL_ERROR "${setting} must be an MD5 digest (32 hexadecimal digits), not '${${setting}}'")
    endif()
    string(LENGTH "${${setting}}" digits)
    if(NOT digits EQUAL 32)
      message(FATAL_ERROR "${setting} must be an MD5 digest (32 hexadecimal digits), not '${${setting}}'")
    endif()
  endforeach()

  # The allowlist names exactly the unpacked files, each with a digest.
  set(allowlist "${TARVILO_QUL_ARCHIVE_ALLOWLIST}")
  if(NOT EXISTS "${allowlist}")
    message(FATAL_ERROR "TARVILO_QUL_ARCHIVE_ALLOWLIST names no file: '${allowlist}'")
  endif()
  file(READ "${allowlist}" document)
  string(JSON files_type ERROR_VARIABLE json_error TYPE "${document}" files)
  if(json_error OR NOT files_type STREQUAL "OBJECT")
    message(FATAL_ERROR "TARVILO_QUL_ARCHIVE_ALLOWLIST is no allowlist document ({\"version\": n, "
      "\"files\": {path: md5}}): ${allowlist}")
  endif()
  set(paths "layout-1441h-v4/qpc-v4-tajweed-15-lines.db" "qpc-v4-glyphs-wbw/qpc-v4.json")
  foreach(page RANGE 1 604)
    list(APPEND paths "font-qpc-v4/p${page}.ttf")
  endforeach()
  foreach(path IN LISTS paths)
    string(JSON digest ERROR_VARIABLE json_error GET "${document}" files "${path}")
    if(json_error OR NOT digest MATCHES "^[0-9a-fA-F]+$")
      message(FATAL_ERROR "TARVILO_QUL_ARCHIVE_ALLOWLIST lacks the digest of ${path}: ${allowlist}")
    endif()
  endforeach()
  string(JSON count LENGTH "${document}" files)
  list(LENGTH paths expected)
  if(NOT count EQUAL expected)
    message(FATAL_ERROR "TARVILO_QUL_ARCHIVE_ALLOWLIST must name the ${expected} files of the archives and "
      "nothing else; it names ${count}: ${allowlist}")
  endif()

  set_property(SOURCE "${source_file}" APPEND PROPERTY COMPILE_DEFINITIONS
    "TARVILO_QUL_ARCHIVE_BASE=\"${TARVILO_QUL_ARCHIVE_BASE}\""
    "TARVILO_QUL_ARCHIVE_LAYOUT_MD5=\"${TARVILO_QUL_ARCHIVE_LAYOUT_MD5}\""
    "TARVILO_QUL_ARCHIVE_GLYPHS_MD5=\"${TARVILO_QUL_ARCHIVE_GLYPHS_MD5}\""
    "TARVILO_QUL_ARCHIVE_FONTS_MD5=\"${TARVILO_QUL_ARCHIVE_FONTS_MD5}\"")
  set(embedded "${CMAKE_CURRENT_BINARY_DIR}/archive-source/qul-archive-allowlist.json")
  configure_file("${allowlist}" "${embedded}" COPYONLY)
  qt_add_resources(${target} "tarvilo_archive_allowlist"
    PREFIX "/tarvilo/data"
    BASE "${CMAKE_CURRENT_BINARY_DIR}/archive-source"
    FILES "${embedded}")
endfunction()
