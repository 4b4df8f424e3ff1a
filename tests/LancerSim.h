#pragma once
// Runs the real korvel-sim with its arguments; its exit status, and what it
// printed on both outputs.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace korvel::test {

inline int LancerSim(const std::string& arguments, std::string* sortie = nullptr) {
    const std::string commande = std::string(KORVEL_SIM) + " " + arguments + " 2>&1";
    FILE* p = ::popen(commande.c_str(), "r");
    std::string texte;
    char tampon[256];
    while (p && std::fgets(tampon, sizeof tampon, p)) texte += tampon;
    const int statut = p ? ::pclose(p) : -1;
    if (sortie) *sortie = texte;
    return WEXITSTATUS(statut);
}

}  // namespace korvel::test
