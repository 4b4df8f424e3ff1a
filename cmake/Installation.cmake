# Where `cmake --install` puts the program, and the Debian package CPack builds from it.
include(GNUInstallDirs)

install(TARGETS korvel korvel-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/KORVEL.INI DESTINATION ${CMAKE_INSTALL_DATADIR}/korvel)
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korvel/docs)
install(FILES packaging/korvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/korvel.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES packaging/fr.korvel.Korvel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/korvel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(taille 16 32 48 64 128 256)
  install(FILES packaging/icons/korvel-${taille}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps
          RENAME korvel.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Korvel <korvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulateur d'automate programmable pour l'enseignement")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Simulateur d'automate programmable pour l'enseignement
 Programmes en Ladder et en Grafcet, passage en RUN, pupitre, partie
 opérative animée ou boîtier d'entrées/sorties sur le port parallèle.
 Le banc d'essai korvel-sim joue des scénarios sans fenêtre.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The libraries the binaries link against, found by dpkg-shlibdeps; the
# platform plugin, the fonts of the listing and the dialogs' French texts by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
