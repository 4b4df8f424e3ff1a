/*
 * Loads Qt's French base translations from Qt's installed translations folder. The translator is
 * parented to the application and is deleted at once when the file cannot be loaded.
 */
#include "app/ui/Traductions.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace korvel {

bool ChargerTraductionsQt(QCoreApplication& application) {
    auto* traduction = new QTranslator(&application);
    if (!traduction->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduction;
        return false;
    }
    return QCoreApplication::installTranslator(traduction);
}

}  // namespace korvel
