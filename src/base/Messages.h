#pragma once
// How the core speaks to the user: error boxes, the status line, information
// and warning boxes, Yes/No questions and the beep. The GUI shows them in
// boxes; the bench prints them; tests record them.
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class Messages {
public:
    virtual ~Messages() = default;
    // Beep, then a warning box reading "Erreur :" followed by the text.
    virtual void MessageErreur(std::string_view texte) = 0;
    // A short text in the main window's message label.
    virtual void MessageEtat(std::string_view texte) = 0;
    // The chart editor's status text, in the status line's third field.
    virtual void MessageStatut(std::string_view texte) = 0;
    virtual void Information(std::string_view texte) = 0;
    virtual void Avertissement(std::string_view texte) = 0;
    // A Yes/No question; true only for Yes.
    virtual bool Confirmer(std::string_view texte) = 0;
};

// Keeps every message in order; answers questions with a settable reply.
class MessagesEnregistres final : public Messages {
public:
    struct Message {
        enum Genre { Erreur, Etat, Statut, Info, Alerte, Question } genre;
        std::string texte;
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> liste;
    bool reponse = true;

    void MessageErreur(std::string_view t) override { liste.push_back({Message::Erreur, std::string(t)}); }
    void MessageEtat(std::string_view t) override { liste.push_back({Message::Etat, std::string(t)}); }
    void MessageStatut(std::string_view t) override { liste.push_back({Message::Statut, std::string(t)}); }
    void Information(std::string_view t) override { liste.push_back({Message::Info, std::string(t)}); }
    void Avertissement(std::string_view t) override { liste.push_back({Message::Alerte, std::string(t)}); }
    bool Confirmer(std::string_view t) override {
        liste.push_back({Message::Question, std::string(t)});
        return reponse;
    }
};

}  // namespace korvel
