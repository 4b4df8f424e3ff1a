#pragma once
// The messages of the core shown as the desktop shows them: boxes, the beep
// and the main window's status labels.
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "base/Messages.h"

namespace korvel {

class MessagesQt final : public Messages {
public:
    void Parent(QWidget* p) { parent_ = p; }
    void Labels(QLabel* etat, QLabel* statut) {
        etat_ = etat;
        statut_ = statut;
    }
    void MessageErreur(std::string_view texte) override;
    void MessageEtat(std::string_view texte) override;
    void MessageStatut(std::string_view texte) override;
    void Information(std::string_view texte) override;
    void Avertissement(std::string_view texte) override;
    bool Confirmer(std::string_view texte) override;

private:
    QPointer<QWidget> parent_;
    QPointer<QLabel> etat_, statut_;
};

QString Texte(std::string_view utf8);

}  // namespace korvel
