/*
 * Shows the core's messages with Qt: errors, warnings and questions in boxes over the parent
 * window, and state and status text in the window's labels. The widgets are held through QPointer,
 * so label messages are dropped when no label is set or the label has been destroyed.
 */
#include "app/ui/MessagesQt.h"

#include <QApplication>
#include <QMessageBox>

namespace korvel {

// The explicit length is needed because a string_view need not end with a null.
QString Texte(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

void MessagesQt::MessageErreur(std::string_view texte) {
    QApplication::beep();
    QMessageBox::warning(parent_, QStringLiteral("Erreur"), QStringLiteral("Erreur :") + Texte(texte));
}

void MessagesQt::MessageEtat(std::string_view texte) {
    if (etat_) etat_->setText(Texte(texte));
}

void MessagesQt::MessageStatut(std::string_view texte) {
    if (statut_) statut_->setText(Texte(texte));
}

void MessagesQt::Information(std::string_view texte) {
    QMessageBox::information(parent_, QStringLiteral("Information"), Texte(texte));
}

void MessagesQt::Avertissement(std::string_view texte) {
    QMessageBox::warning(parent_, QStringLiteral("Attention"), Texte(texte));
}

// No is the default button, so only an explicit Yes confirms.
bool MessagesQt::Confirmer(std::string_view texte) {
    return QMessageBox::question(parent_, QStringLiteral("Confirmation"), Texte(texte),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace korvel
