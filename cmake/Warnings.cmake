# Warnings on for our own code; Qt and system headers are included as system headers.
add_compile_options(-Wall -Wextra -Wpedantic)
