/*
 * Gives each gtest test a folder named after the process id and the running test's name. The
 * folder is emptied before use and removed when the object goes out of scope, and two helpers read
 * and write whole files in binary.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvel::test {

struct DossierTemporaire {
    // This can only be built inside a running test, because the running test's name is read when
    // the member is initialised.
    std::filesystem::path chemin = std::filesystem::temp_directory_path() /
                                   ("korvel-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    DossierTemporaire() {
        // This first clears whatever an earlier run with the same pid and test name left behind.
        std::filesystem::remove_all(chemin);
        std::filesystem::create_directories(chemin);
    }
    ~DossierTemporaire() { std::filesystem::remove_all(chemin); }
    std::filesystem::path operator/(const std::string& nom) const { return chemin / nom; }
};

inline std::string LireTexte(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    // A missing or unreadable file gives an empty string.
    return {std::istreambuf_iterator<char>(f), {}};
}

inline void EcrireTexte(const std::filesystem::path& p, const std::string& t) {
    std::ofstream(p, std::ios::binary) << t;
}

}  // namespace korvel::test
