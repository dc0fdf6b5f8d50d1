# Writes the application's desktop entry from its template, taking the names from the catalogues.
#   cmake -DTEMPLATE=<.desktop.in> -DCATALOGUES=<translations folder> -DEXEC=<program> -DICON=<icon>
#         -DOUTPUT=<file> -P DesktopEntry.cmake
# ICON is the icon's name in the icon theme, or the path of the icon file.
# EXEC is written as it stands when it is a bare name, else quoted as the desktop entry format asks.

function(catalogue_text language key out)
  file(GLOB files "${CATALOGUES}/*_${language}.ts")
  foreach(file IN LISTS files)
    file(READ "${file}" content)
    string(REGEX MATCH "<message id=\"${key}\">[ \t\r\n]*<source>[^<]*</source>[ \t\r\n]*<translation>([^<]*)</translation>"
           found "${content}")
    if(found)
      set(text "${CMAKE_MATCH_1}")
      string(REPLACE "&lt;" "<" text "${text}")
      string(REPLACE "&gt;" ">" text "${text}")
      string(REPLACE "&quot;" "\"" text "${text}")
      string(REPLACE "&apos;" "'" text "${text}")
      string(REPLACE "&amp;" "&" text "${text}")
      # One line of a desktop entry: no line breaks, and ';' is a separator in lists.
      string(REGEX REPLACE "[\r\n]+" " " text "${text}")
      set(${out} "${text}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no text for ${key} in the ${language} catalogue")
endfunction()

foreach(language id en ar)
  string(TOUPPER "${language}" suffix)
  catalogue_text(${language} "app.name" APP_NAME_${suffix})
  catalogue_text(${language} "intent.continue.title" CONTINUE_${suffix})
  catalogue_text(${language} "intent.openAyah.title" OPEN_AYAH_${suffix})
  catalogue_text(${language} "widget.host.name" WIDGETS_NAME_${suffix})
endforeach()

# The ready phrases of the two actions, with the application's name filled in (the same as the code offers).
set(KEYWORDS "Lanjutkan membaca di ${APP_NAME_EN};Lanjutkan tilawah di ${APP_NAME_EN};Buka ayat di ${APP_NAME_EN};Buka surah di ${APP_NAME_EN};")

if(EXEC MATCHES "^[A-Za-z0-9._-]+$")
  set(quoted "${EXEC}")
else()
  set(quoted "${EXEC}")
  string(REPLACE "\\" "\\\\\\\\" quoted "${quoted}")
  string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\\\`" quoted "${quoted}")
  string(REPLACE "$" "\\\\$" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(quoted "\"${quoted}\"")
endif()
set(EXEC "${quoted}")

configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
