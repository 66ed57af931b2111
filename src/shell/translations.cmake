# The texts' translations: Indonesian is the source language of every text;
# translations/stok_LANG.ts holds another language's texts. lrelease (Debian
# qt6-l10n-tools) compiles each into a .qm embedded under :/i18n, which
# setLanguage() loads; `ninja update_translations` runs lupdate over src/ to
# add new texts to the .ts files.
find_program(STOK_LRELEASE lrelease HINTS /usr/lib/qt6/bin REQUIRED NO_DEFAULT_PATH)
find_program(STOK_LUPDATE lupdate HINTS /usr/lib/qt6/bin REQUIRED NO_DEFAULT_PATH)

set(stok_languages en)
set(stok_ts_files)
set(stok_qm_files)
foreach(lang IN LISTS stok_languages)
  set(ts ${PROJECT_SOURCE_DIR}/translations/stok_${lang}.ts)
  set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/stok_${lang}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${STOK_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Compiling the ${lang} translation"
    VERBATIM)
  list(APPEND stok_ts_files ${ts})
  list(APPEND stok_qm_files ${qm})
endforeach()
set_source_files_properties(${stok_qm_files} PROPERTIES GENERATED TRUE)
qt_add_resources(stok_shell_core stok_translations
  PREFIX /i18n
  BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n
  FILES ${stok_qm_files})

add_custom_target(update_translations
  COMMAND ${STOK_LUPDATE} -silent -locations none -no-obsolete -source-language id
          ${PROJECT_SOURCE_DIR}/src -ts ${stok_ts_files}
  COMMENT "Collecting the texts to translate into translations/"
  VERBATIM)
