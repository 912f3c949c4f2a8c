# Warnings for the project's own code; errors when BRIVOLA_WERROR is on (CI).
add_compile_options(-Wall -Wextra)
if(BRIVOLA_WERROR)
  add_compile_options(-Werror)
endif()

if(BRIVOLA_SANITIZE)
  add_compile_options(-fsanitize=${BRIVOLA_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${BRIVOLA_SANITIZE})
endif()
