/*
 * Drives the Wayland clipboard through the wl-copy and wl-paste programs. What is to be copied or
 * selected goes first to a file under HOME, which the shell redirects into wl-copy, so the content
 * itself needs no shell quoting. Setting and clearing throw when the command's status is not zero,
 * while pasting collects a pipe's output until it ends.
 */
#include "WaylandTestSession.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace halvix {

namespace {
void Run(const std::string& command) {
    int status = std::system(command.c_str());
    if (status != 0) throw std::runtime_error(command + " failed with status " + std::to_string(status));
}
} // namespace

std::string SessionFile(const std::string& name) {
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "/tmp") + "/" + name;
}

void CopyWithWlCopy(const std::string& bytes, const std::string& type) {
    std::string file = SessionFile("copied.bin");
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the shell opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    // wl-copy returns once the selection is set; a copy of it in the background serves it.
    Run("wl-copy " + (type.empty() ? std::string() : "--type '" + type + "' ") + "<'" + file + "'");
}

void SelectWithWlCopy(const std::string& text) {
    std::string file = SessionFile("selected.txt");
    std::ofstream(file, std::ios::binary) << text;
    Run("wl-copy --primary <'" + file + "'");
}

void ClearWithWlCopy(const std::string& option) { Run("wl-copy --clear " + option); }

std::string PasteWithWlPaste() {
    FILE* pipe = popen("wl-paste --no-newline 2>/dev/null", "r");
    if (!pipe) throw std::runtime_error("wl-paste could not start");
    std::string text;
    char piece[4096];
    while (std::size_t got = std::fread(piece, 1, sizeof piece, pipe)) text.append(piece, got);
    pclose(pipe);
    return text;
}

} // namespace halvix
