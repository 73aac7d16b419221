# The sanitizer build: address and undefined behaviour, for every target of the tree. Optimised a little
# (-O1, as the sanitizers advise): unoptimised it ran the soak and the suites many times slower for the
# same findings; assertions stay on.
if(MOX_SANITIZE)
  add_compile_options(-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build instruments every target for the fuzzer's coverage; the fuzz targets add the driver.
if(MOX_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
