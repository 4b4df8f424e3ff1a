// Replays fuzz inputs without libFuzzer: every file named on the command line,
// and every file of every folder named, goes once through LLVMFuzzerTestOneInput.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// The target is linked in from a fuzz target file. Its return value is ignored here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille);

namespace fs = std::filesystem;

namespace {

// Returns false only when the file cannot be opened. An empty file is still replayed, with a size
// of zero.
bool Rejouer(const fs::path& fichier) {
    std::ifstream f(fichier, std::ios::binary);
    if (!f) return false;
    // istreambuf_iterator keeps every byte, whitespace included. The copy into uint8_t matches the
    // target's signature.
    const std::vector<char> lu{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    std::vector<std::uint8_t> octets(lu.begin(), lu.end());
    std::printf("%s (%zu octets)\n", fichier.string().c_str(), octets.size());
    LLVMFuzzerTestOneInput(octets.data(), octets.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int rejoues = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<fs::path> fichiers;
        std::error_code erreur;
        // The error_code overloads report filesystem errors without throwing.
        if (fs::is_directory(argv[i], erreur)) {
            for (const fs::directory_entry& e : fs::directory_iterator(argv[i], erreur))
                if (e.is_regular_file()) fichiers.push_back(e.path());
            // Directory order is unspecified, so sorting makes a replay repeat in the same order.
            std::sort(fichiers.begin(), fichiers.end());
        } else {
            fichiers.emplace_back(argv[i]);
        }
        // This is checked after either branch. A folder that cannot be listed stops the whole run.
        if (erreur) {
            std::fprintf(stderr, "Rejouer : %s : %s\n", argv[i], erreur.message().c_str());
            return 1;
        }
        for (const fs::path& f : fichiers) {
            if (!Rejouer(f)) {
                std::fprintf(stderr, "Rejouer : %s : fichier illisible\n", f.string().c_str());
                return 1;
            }
            ++rejoues;
        }
    }
    std::printf("%d entrée(s) rejouée(s)\n", rejoues);
    // The status is 1 when nothing was replayed, for example with no arguments or only empty
    // folders.
    return rejoues > 0 ? 0 : 1;
}
