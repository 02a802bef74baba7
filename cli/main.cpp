// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.hpp"

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

bool written(const std::string& text, std::FILE* stream) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}

} // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A closed pipe then fails the write, which is reported, instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef _WIN32
    // The same bytes as on every other system, for scripts that read them: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::string out;
    std::string err;
    int status = cli::run(arguments, out, err);
    // A full disk or a closed pipe shows only when the buffered output is flushed.
    if (!written(out, stdout)) {
        err += cli::cannotWrite;
        status = 1;
    }
    std::fwrite(err.data(), 1, err.size(), stderr);
    return status;
}
