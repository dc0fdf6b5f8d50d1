#pragma once

#include <mpg123.h>

namespace tarvilo {

/// Closes and frees an mpg123 handle; the deleter of a std::unique_ptr that owns one.
struct MPG123HandleCloser {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

} // namespace tarvilo
