#!/usr/bin/env bash
# Unpacks the Debian package into an empty folder, runs the installed
# korvel-sim on a scenario, and checks the desktop entry, the MIME types
# and the AppStream metadata.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-dependances.sh" desktop-file-utils libxml2-utils shared-mime-info appstream
paquet="$(ls "$racine"/build-paquet/korvel_*.deb 2>/dev/null | head -1)"
[ -n "$paquet" ] || { echo "Pas de paquet : lancer d'abord scripts/paquet.sh" >&2; exit 1; }
dossier="$(mktemp -d)"
trap 'rm -rf "$dossier"' EXIT
dpkg-deb -x "$paquet" "$dossier"
usr="$dossier/usr"
for f in bin/korvel bin/korvel-sim share/korvel/KORVEL.INI share/applications/korvel.desktop \
         share/mime/packages/korvel.xml share/metainfo/fr.korvel.Korvel.metainfo.xml \
         share/icons/hicolor/scalable/apps/korvel.svg share/icons/hicolor/48x48/apps/korvel.png; do
    [ -e "$usr/$f" ] || { echo "Manque dans le paquet : $f" >&2; exit 1; }
done
# The dependencies name Qt's libraries and the fonts.
depends="$(dpkg-deb -f "$paquet" Depends)"
for d in libqt6widgets6 libjpeg62-turbo fonts-liberation qt6-qpa-plugins; do
    grep -q "$d" <<<"$depends" || { echo "Dépendance absente : $d ($depends)" >&2; exit 1; }
done
# The installed bench plays the carriage scenario of the tests.
"$usr/bin/korvel-sim" --nouveau --seq "$racine/tests/scenarios/chariot.seq" "$racine/tests/scenarios/chariot.txt" >/dev/null
"$usr/bin/korvel" --version
desktop-file-validate "$usr/share/applications/korvel.desktop"
xmllint --noout "$usr/share/mime/packages/korvel.xml"
# The MIME database builds from the package's file and recognises a program by its bytes.
mkdir -p "$dossier/mime/packages"
cp "$usr/share/mime/packages/korvel.xml" "$dossier/mime/packages/"
update-mime-database "$dossier/mime"
grep -q "application/x-korvel-programme" "$dossier/mime/magic"
appstreamcli validate --no-net "$usr/share/metainfo/fr.korvel.Korvel.metainfo.xml"
echo "Paquet vérifié : $(basename "$paquet")"
