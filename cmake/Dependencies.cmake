# Third-party packages, all from Debian 12 (scripts/deps.sh installs them).
find_package(fmt REQUIRED)
if(QUORVEL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(QUORVEL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
