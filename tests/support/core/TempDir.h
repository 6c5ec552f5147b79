// TTempDir: a private temporary folder for one test, removed with everything in it at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace halvix::testsupport {

class TTempDir {
public:
    TTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "halvix-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder in " + pattern);
        FRoot = pattern;
    }
    ~TTempDir() {
        std::error_code ignored; // a leftover in /tmp must not hide the test's own result
        std::filesystem::remove_all(FRoot, ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return FRoot; }
    // The path of name inside the folder ("a/b" for a file in a subfolder).
    std::string File(const std::string& name) const { return FRoot + "/" + name; }

private:
    std::string FRoot;
};

} // namespace halvix::testsupport
