# Settings of the build: the web server that publishes the game server's
# address and the version pages, and the address cipher. The program version
# comes from project() in the top-level CMakeLists.txt.
# The environment variables BRIVOLA_WEB_HOST and BRIVOLA_WEB_PORT override
# host and port at run time.
set(BRIVOLA_WEB_HOST "localhost" CACHE STRING "Host name of the maker's web server")
set(BRIVOLA_WEB_PORT "80" CACHE STRING "Port of the maker's web server")
set(BRIVOLA_CIPHER_ALPHABET "aB3cD4eF5gH6iJ7kL8mN9oP0qR1sT2uVwXyZAbCdEfGhIjKlMnOpQrSt"
    CACHE STRING "The address cipher's 56-character alphabet")
set(BRIVOLA_CIPHER_KEY "Kq7VRm2ZtPa9Lw4XcN8bHs1JfyD6ug3Ee"
    CACHE STRING "The address cipher's 33-character key")

# Five digits at most, no leading zero: the port is written into C++ source,
# where a leading zero would make an octal number.
if(NOT BRIVOLA_WEB_PORT MATCHES "^[1-9][0-9]?[0-9]?[0-9]?[0-9]?$" OR BRIVOLA_WEB_PORT GREATER 65535)
  message(FATAL_ERROR "BRIVOLA_WEB_PORT must be a port number from 1 to 65535, is '${BRIVOLA_WEB_PORT}'")
endif()
string(LENGTH "${BRIVOLA_CIPHER_ALPHABET}" _alphabet_length)
string(LENGTH "${BRIVOLA_CIPHER_KEY}" _key_length)
if(NOT _alphabet_length EQUAL 56)
  message(FATAL_ERROR "BRIVOLA_CIPHER_ALPHABET must have 56 characters, has ${_alphabet_length}")
endif()
if(NOT _key_length EQUAL 33)
  message(FATAL_ERROR "BRIVOLA_CIPHER_KEY must have 33 characters, has ${_key_length}")
endif()

include(GNUInstallDirs)
set(BRIVOLA_DATA_FOLDER "${CMAKE_INSTALL_FULL_DATADIR}/brivola")

configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildConfig.h.in
               ${PROJECT_BINARY_DIR}/generated/BuildConfig.h @ONLY)

# Every target sees the repository root (headers are included as
# "engine/Card.h") and the generated settings.
include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
