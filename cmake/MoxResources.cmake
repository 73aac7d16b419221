# Embeds every file of a folder into the binary: a generated source file holds each file's bytes in
# an array and a table maps the file name (without extension) to its bytes.
function(mox_embed_resources name dir)
  file(GLOB files CONFIGURE_DEPENDS ${dir}/*.png)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DDIR=${dir} -P ${PROJECT_SOURCE_DIR}/cmake/MoxEmbed.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/MoxEmbed.cmake
    COMMENT "Embedding resources from ${dir}")
  set(${name}_SOURCE ${out} PARENT_SCOPE)
endfunction()
