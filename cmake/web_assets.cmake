# The web interface and the texts the native side compiles in.
#  - `npm run build:web` builds web/ into web/dist;
#  - pack-assets compresses web/dist with Brotli into the asset table
#    (folvaren_assets) and embeds the configuration document and the
#    page-side bridge script (folvaren_texts).
# The asset table goes into the application only (FOLVAREN_ASSET_OBJECTS), not
# into folvaren_core: the unit tests link no web bundle, so a change of the web
# interface rebuilds the table and the application but not the tests.
add_executable(pack-assets ${CMAKE_SOURCE_DIR}/tools/pack-assets/pack_assets.cpp)
target_link_libraries(pack-assets PRIVATE PkgConfig::BROTLI)

file(GLOB_RECURSE FOLVAREN_WEB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/src/*
  ${CMAKE_SOURCE_DIR}/web/public/*
  ${CMAKE_SOURCE_DIR}/web/*.html
  ${CMAKE_SOURCE_DIR}/web/build/*
  ${CMAKE_SOURCE_DIR}/templates/*
  ${CMAKE_SOURCE_DIR}/interface/*)
list(FILTER FOLVAREN_WEB_SOURCES EXCLUDE REGEX "\\.test\\.[cm]?jsx?$")
set(FOLVAREN_WEB_STAMP ${CMAKE_BINARY_DIR}/web-dist.stamp)
add_custom_command(OUTPUT ${FOLVAREN_WEB_STAMP}
  COMMAND ${NPM_EXECUTABLE} run --silent build:web
  COMMAND ${CMAKE_COMMAND} -E touch ${FOLVAREN_WEB_STAMP}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  DEPENDS ${FOLVAREN_WEB_SOURCES} ${CMAKE_SOURCE_DIR}/web/vite.config.js ${CMAKE_SOURCE_DIR}/web/vite.model.config.js
          ${CMAKE_SOURCE_DIR}/web/vite.preview.config.js ${CMAKE_SOURCE_DIR}/web/vite.editor.config.js
          ${CMAKE_SOURCE_DIR}/web/build.mjs
          ${CMAKE_SOURCE_DIR}/package-lock.json
  COMMENT "Building the web interface (vite)"
  VERBATIM)

set(FOLVAREN_ASSET_SOURCE ${CMAKE_BINARY_DIR}/generated/asset_table.cpp)
add_custom_command(OUTPUT ${FOLVAREN_ASSET_SOURCE}
  COMMAND pack-assets assets ${CMAKE_SOURCE_DIR}/web/dist ${FOLVAREN_ASSET_SOURCE}
  DEPENDS pack-assets ${FOLVAREN_WEB_STAMP}
  COMMENT "Packing web/dist into the asset table"
  VERBATIM)
add_library(folvaren_assets OBJECT ${FOLVAREN_ASSET_SOURCE})
target_include_directories(folvaren_assets PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(folvaren_assets PRIVATE -Wno-overlength-strings)

set(FOLVAREN_TEXT_SOURCE ${CMAKE_BINARY_DIR}/generated/embedded_texts.cpp)
set(FOLVAREN_TEXT_FILES
  app_config_text=${CMAKE_SOURCE_DIR}/config/app-config.json
  page_script_template=${CMAKE_SOURCE_DIR}/web/src/platform/ipc-user-script.js
  relay_script_template=${CMAKE_SOURCE_DIR}/web/src/platform/ipc-relay-script.js)
set(FOLVAREN_TEXT_DEPENDS ${FOLVAREN_TEXT_FILES})
list(TRANSFORM FOLVAREN_TEXT_DEPENDS REPLACE "^[a-z_]+=" "")
add_custom_command(OUTPUT ${FOLVAREN_TEXT_SOURCE}
  COMMAND pack-assets texts ${FOLVAREN_TEXT_SOURCE} ${FOLVAREN_TEXT_FILES}
  DEPENDS pack-assets ${FOLVAREN_TEXT_DEPENDS}
  COMMENT "Embedding the configuration document and the page bridge"
  VERBATIM)
add_library(folvaren_texts STATIC ${FOLVAREN_TEXT_SOURCE})
target_compile_options(folvaren_texts PRIVATE -Wno-overlength-strings)

list(APPEND FOLVAREN_CORE_LIBS folvaren_texts)
set(FOLVAREN_ASSET_OBJECTS folvaren_assets)
