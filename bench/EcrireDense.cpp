// Writes the dense program and its powered variant as application files,
// for korvel-sim under callgrind (bench/instructions-par-cycle.sh).
#include <cstdio>
#include <filesystem>
#include <memory>

#include "ProgrammeDense.h"
#include "files/FichierApplication.h"

int main(int argc, char** argv) {
    using namespace korvel;
    // Exactly one argument, the destination folder; without it the usage goes to stderr and the
    // exit code is 2, apart from the write failure's 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dossier = argv[1];
    // The plain program first, then the powered one, each on a fresh application.
    for (bool alimente : {false, true}) {
        HorlogeVirtuelle horloge;
        auto app = std::make_unique<Application>(horloge);
        bench::ConstruireProgrammeDense(*app, alimente);
        const auto nom = dossier / (alimente ? "dense-alimente.plw" : "dense.plw");
        const Resultat r = EcrireApplication(app->automate, app->entete, nom);
        // Stops at the first failed write and prints the result's message.
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", r.message.c_str());
            return 1;
        }
    }
    return 0;
}
