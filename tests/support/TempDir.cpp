/*
 * Wraps mkdtemp so that a folder's lifetime follows one object.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace hwtest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hw-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so afterwards `pattern` holds the real folder name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern + ": " + std::strerror(errno));
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal in `ec` instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace hwtest
