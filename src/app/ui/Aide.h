#pragma once
// The help window: a document of docs/ in Markdown, with its table of
// contents and a search field.
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QTreeWidget;

namespace korvel {

class Messages;

inline constexpr const char* DocumentManuel = "manuel.md";
inline constexpr const char* DocumentLangage = "ladder.md";

// Where a document is: docs/ beside the program, the installed share/korvel/docs,
// then the source tree's docs/. nullopt when none holds it.
std::optional<std::filesystem::path> CheminDocument(const std::filesystem::path& dossierProgramme, const std::string& nom);

class FenetreAide final : public QWidget {
    Q_OBJECT
public:
    // The program's folder is read at each opening: the settings set it after start-up.
    FenetreAide(const std::filesystem::path& dossierProgramme, Messages& messages, QWidget* parent = nullptr);
    // Shows the document; a missing one is told and the window stays as it was.
    bool Ouvrir(const std::string& nom);
    // Finds the text after the cursor, from the top again at the end; false when it is nowhere.
    bool Chercher(const QString& texte);

    QTreeWidget* Sommaire;
    QTextBrowser* Texte;
    QLineEdit* Recherche;
    QLabel* Etat;

private:
    void RemplirSommaire(const QString& markdown);

    const std::filesystem::path& dossier_;
    Messages& messages_;
};

}  // namespace korvel
