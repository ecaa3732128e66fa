# vantoro_library(name SOURCES ... DEPS ...): a static library whose headers are included as
# "engine/scene/transform.h", "level/level_class.h" and so on, from src/.
function(vantoro_library name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  target_compile_definitions(${name} PRIVATE
    VANTORO_ASSETS_DIR="${VANTORO_ASSETS_DIR}"
    VANTORO_GENERATED_ASSETS_DIR="${VANTORO_GENERATED_ASSETS_DIR}"
    VANTORO_VERSION="${PROJECT_VERSION}")
endfunction()
