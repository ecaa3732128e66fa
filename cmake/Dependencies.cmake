# Every dependency comes from Debian 12 packages; nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Bullet REQUIRED)            # CMake's FindBullet: Debian's BulletConfig.cmake is broken
find_package(SDL2 REQUIRED)
find_package(OpenAL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(liblzf CONFIG REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

add_library(vantoro_bullet INTERFACE)
target_include_directories(vantoro_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(vantoro_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(vantoro_openal INTERFACE)
target_include_directories(vantoro_openal SYSTEM INTERFACE ${OPENAL_INCLUDE_DIR})
target_link_libraries(vantoro_openal INTERFACE ${OPENAL_LIBRARY})

# Helper to declare one test binary per area, registered with ctest.
function(vantoro_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Helpers shared by several test binaries are included as "support/...".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VANTORO_TEST_ASSETS_DIR="${VANTORO_ASSETS_DIR}"
    VANTORO_TEST_GENERATED_ASSETS_DIR="${VANTORO_GENERATED_ASSETS_DIR}"
    VANTORO_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")
endfunction()
