#!/usr/bin/env bash
# Checks that includes between the folders of src/ point down only:
#   base < runtime < ladder < grafcet, synoptic, panels < files < app < banc
# (the core, no Qt), every <folder>/ui above them; a subsystem window works
# on the parts it is given and includes neither app/ nor app/ui; no two
# folders include each other,
# directly or in a ring. Prints each offending include and fails.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)/src"
cd "$src"
grep -rn --include='*.h' --include='*.cpp' '^#include "[a-z]*/' . | sed 's#^\./##' | awk -F: '
function dossier(chemin,   p) { split(chemin, p, "/"); return p[2] == "ui" ? p[1] "/ui" : p[1] }
BEGIN {
    rang["base"] = 0; rang["runtime"] = 1; rang["ladder"] = 2; rang["grafcet"] = 3
    rang["synoptic"] = 3; rang["panels"] = 3; rang["files"] = 4; rang["app"] = 5; rang["banc"] = 6
}
{
    fichier = $1; ligne = $2; texte = substr($0, length($1) + length($2) + 3)
    match(texte, /"[^"]*"/); cible = substr(texte, RSTART + 1, RLENGTH - 2)
    de = dossier(fichier); vers = dossier(cible)
    if (de == vers) next
    print de, vers > "/dev/stderr"
    faute = ""
    if (!(de ~ /\/ui$/) && vers ~ /\/ui$/) faute = "le cœur inclut une fenêtre"
    else if (de ~ /\/ui$/ && de != "app/ui" && vers == "app/ui") faute = "une fenêtre de sous-système inclut app/ui"
    else if (!(de ~ /\/ui$/) && (de in rang) && (vers in rang) && rang[vers] >= rang[de]) faute = "inclusion vers le haut"
    else if (de ~ /\/ui$/ && de != "app/ui" && vers == "app") faute = "une fenêtre de sous-système inclut app/"
    if (faute != "") { print "src/" fichier ":" ligne ": " faute " : " texte; fautes++ }
}
END { exit fautes > 0 }
' 2> /tmp/korvel-graphe.$$ || { rm -f /tmp/korvel-graphe.$$; exit 1; }
# A ring among the folders, whatever their ranks.
if ! sort -u /tmp/korvel-graphe.$$ | tsort > /dev/null 2> /tmp/korvel-anneau.$$; then
    echo "inclusions en anneau entre dossiers :" >&2
    grep -v '^tsort: -: input contains a loop:' /tmp/korvel-anneau.$$ | sed 's/^tsort: /  /' >&2
    rm -f /tmp/korvel-graphe.$$ /tmp/korvel-anneau.$$
    exit 1
fi
rm -f /tmp/korvel-graphe.$$ /tmp/korvel-anneau.$$
