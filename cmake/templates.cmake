# The 13 built-in template texts: templates/assemble.mjs assembles them into
# <build>/templates (one file per text, the reference the tests compare with)
# and writes a C++ source holding them as byte arrays, compiled into
# folvaren_templates and linked into folvaren_core.
set(FOLVAREN_TEMPLATES_DIR ${CMAKE_BINARY_DIR}/templates)
set(FOLVAREN_TEMPLATES_CPP ${CMAKE_BINARY_DIR}/generated/template_texts.cpp)

file(GLOB_RECURSE FOLVAREN_TEMPLATE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/templates/*.hbs
  ${CMAKE_SOURCE_DIR}/templates/*.yaml
  ${CMAKE_SOURCE_DIR}/templates/runtime/*)

set(FOLVAREN_TEMPLATE_NAMES
  blank head page banner bg-image bg-video centred footer header sidetext spacer two-column webmap91)
set(FOLVAREN_TEMPLATE_FILES "")
foreach(name IN LISTS FOLVAREN_TEMPLATE_NAMES)
  list(APPEND FOLVAREN_TEMPLATE_FILES ${FOLVAREN_TEMPLATES_DIR}/${name})
endforeach()

add_custom_command(
  OUTPUT ${FOLVAREN_TEMPLATES_CPP} ${FOLVAREN_TEMPLATE_FILES}
  COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/templates/assemble.mjs
          --out ${FOLVAREN_TEMPLATES_DIR} --cpp ${FOLVAREN_TEMPLATES_CPP}
  DEPENDS ${CMAKE_SOURCE_DIR}/templates/assemble.mjs ${FOLVAREN_TEMPLATE_SOURCES}
  COMMENT "Assembling the built-in templates"
  VERBATIM)

add_library(folvaren_templates STATIC ${FOLVAREN_TEMPLATES_CPP})
target_include_directories(folvaren_templates PRIVATE ${CMAKE_SOURCE_DIR}/src)
list(APPEND FOLVAREN_CORE_LIBS folvaren_templates)
