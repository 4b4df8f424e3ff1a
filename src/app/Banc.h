#pragma once
// The command-line bench: runs a scenario script against an application on a
// virtual clock. Every command goes through the same operations as the
// windows. The whole script is checked before anything runs, so a script
// with a bad line changes and writes nothing.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Messages.h"

namespace korvel {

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
    // Runs a script; nomScript names it in error lines.
    Code Executer(std::istream& script, const std::string& nomScript);

    Application& app() { return *app_; }
    HorlogeVirtuelle& horloge() { return horloge_; }

private:
    std::ostream& sortie_;
    std::ostream& erreurs_;
    HorlogeVirtuelle horloge_;
    MessagesImprimes messages_;
    std::unique_ptr<Application> app_;
};

// The French help text of korvel-sim.
extern const char* const AideBanc;

}  // namespace korvel
