#pragma once
// The command-line bench: runs a scenario script against an application on a
// virtual clock. Every command goes through the same operations as the
// windows. The whole script is checked before anything runs, so a script
// with a bad line changes and writes nothing.
#include <iosfwd>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Session.h"
#include "base/Messages.h"
#include "base/PortES.h"

namespace korvel {

class LienPartieOperative;

// Prints messages as the user would read them; questions are answered Yes.
class MessagesImprimes final : public Messages {
public:
    explicit MessagesImprimes(std::ostream& sortie) : sortie_(sortie) {}
    void MessageErreur(std::string_view t) override;
    void MessageEtat(std::string_view t) override;
    void MessageStatut(std::string_view t) override;
    void Information(std::string_view t) override;
    void Avertissement(std::string_view t) override;
    bool Confirmer(std::string_view t) override;

private:
    std::ostream& sortie_;
};

class Banc {
public:
    enum Code { Reussi = 0, VerificationEchouee = 1, ErreurUsage = 2 };

    Banc(std::ostream& sortie, std::ostream& erreurs);
    ~Banc();

    // Sets up the application: an empty one (with or without Grafcet) or a file.
    void NouvelleApplication(bool grafcet);
    bool ChargerApplication(const std::string& fichier);
    // The folder of the settings and image files, created when missing; its
    // settings file, when there is one, is read.
    bool ChoisirDossier(const std::filesystem::path& dossier);
    // A fake parallel-port box replaying the input bytes of a file (one per
    // scan) and printing the output bytes it receives.
    bool BrancherBoite(const std::filesystem::path& fichier);
    // The same from the text of such a file; nom names it in error lines.
    bool BrancherBoite(std::istream& texte, const std::string& nom);
    // The animation speed (VitesseAnimation, 1 to 100).
    bool ReglerVitesse(const std::string& texte);
    // Opens a sequence file as the synoptic window does: from then on the
    // objects step at the end of every scan. Without a sequence folder in the
    // settings, backgrounds are looked for beside the file.
    bool OuvrirSequence(const std::filesystem::path& fichier);
    // Runs a script; nomScript names it in error lines.
    Code Executer(std::istream& script, const std::string& nomScript);

    Application& app() { return *app_; }
    HorlogeVirtuelle& horloge() { return horloge_; }

private:
    void Installer(std::unique_ptr<Application> app);
    std::ostream& sortie_;
    std::ostream& erreurs_;
    HorlogeVirtuelle horloge_;
    MessagesImprimes messages_;
    std::unique_ptr<Application> app_;
    std::optional<std::filesystem::path> dossier_;
    std::unique_ptr<PortES> boite_;
    // The process objects reached by the scan, once a sequence is open.
    std::unique_ptr<LienPartieOperative> lien_;
};

// The French help text of korvel-sim.
extern const char* const AideBanc;

}  // namespace korvel
