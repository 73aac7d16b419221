# Warnings every target of ours is built with. Third-party headers come in as system includes.
function(mox_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
