#pragma once
// Pieces of the bench shared by its command files: operands, numbers, the
// parsed command and the table of commands.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "base/Messages.h"
#include "runtime/Operandes.h"

namespace korvel::banc {

bool Forcable(const Operande& o, std::int64_t valeur, std::string& erreur);
void Forcer(Automate& a, const Operande& o, std::int64_t v);

// White space of scripts and box files: blank, tab, line feed, vertical tab,
// form feed, carriage return. It separates words; a line without a word is
// blank, and one whose first word begins with # is a comment.
inline constexpr const char* Blancs = " \t\n\v\f\r";
// The words of a line; none for a blank line or a comment.
std::vector<std::string> Mots(const std::string& ligne);

bool Entier(const std::string& s, std::int64_t& v);
bool Duree(const std::string& s, std::int64_t& ms);
bool Heure(const std::string& s, std::int64_t& ms);

struct Commande;
// Checks shared by the command files; on failure they set the French problem.
bool Nombre(const std::string& mot, std::int64_t min, std::int64_t max, std::int64_t& v, const char* quoi,
            std::string& erreur);
bool Forme(Commande& c, std::size_t mini, std::size_t maxi, const char* forme, std::string& erreur);
bool SansArgument(Commande& c, std::string& erreur);
// A file name: the rest of the line.
bool NomDeFichier(Commande& c, std::string& erreur);

struct Commande {
    int ligne = 0;
    std::vector<std::string> mots;  // the words of the line, the command first
    std::string ligneBrute;          // the line as written, without its leading blanks
    std::vector<Operande> operandes;
    std::int64_t valeur = 0, duree = 0, nombre = 1;
    std::int64_t x = 0, y = 0, x2 = 0, y2 = 0;
    int outil = 0;
    char base = 0;
    std::string texte;
    // The rest of the line after its first n words, blanks kept inside.
    std::string Reste(std::size_t n) const;
};

// What a running command reaches.
struct Contexte {
    Application& app;
    HorlogeVirtuelle& horloge;
    Messages& messages;
    std::ostream& sortie;
    std::ostream& erreurs;
    const std::string& nomScript;
    bool& echec;
    // The folder of the settings and image files (--dossier), or none.
    const std::filesystem::path* dossier;
    // A line on the error output naming the script line; the run goes on.
    void Avertir(const Commande& c, const std::string& texte) const {
        erreurs << nomScript << ", ligne " << c.ligne << " : " << texte << '\n';
    }
    // A failure stops the script, its message naming the line.
    bool Rapporter(const Commande& c, const Resultat& r) const {
        if (!r.ok) Avertir(c, r.message);
        return r.ok;
    }
};

struct DefinitionCommande {
    const char* nom;
    // Checks the line and fills the command; on failure sets the problem.
    bool (*analyser)(Commande& c, std::string& erreur);
    // Runs it; false stops the script with status 2.
    bool (*lancer)(Contexte& ctx, const Commande& c);
    // The command needs the folder of the image files.
    bool besoinDossier = false;
};

// The command tables of each file; nullptr-terminated.
extern const DefinitionCommande CommandesExecution[];
extern const DefinitionCommande CommandesEdition[];
extern const DefinitionCommande CommandesGrafcet[];
extern const DefinitionCommande CommandesLiaison[];
extern const DefinitionCommande CommandesSynoptique[];
extern const DefinitionCommande CommandesChrono[];
extern const DefinitionCommande CommandesAnnulation[];

}  // namespace korvel::banc
