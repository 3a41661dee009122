#!/bin/bash
# Re-extracts the game's texts into po/karsolde.pot and merges them into
# every po/LANG.po (msgmerge keeps the translations, marks changed texts
# fuzzy and drops the ones gone). Texts are marked in the sources with
# _("...") (looked up) and N_("...") (table literals, looked up where drawn).
# A new language: msginit -i po/karsolde.pot -l LANG -o po/LANG.po, translate,
# then build: CMake compiles every po/*.po.
set -euo pipefail
cd "$(dirname "$0")/.."

sources=$(git ls-files 'platform/*.cpp' 'ui/*.cpp' 'core/*.cpp' 'core/*.h' 'content/*.cpp' \
    'battle/*.cpp' 'screens/*.cpp' 'screens/*.h' 'shell/*.cpp' 'tools/editor/*.cpp' | sort)
# shellcheck disable=SC2086
xgettext --from-code=UTF-8 --language=C++ --keyword=_ --keyword=N_ \
    --add-comments=TRANSLATORS: --sort-by-file --package-name=Karsolde \
    --msgid-bugs-address="the Karsolde developers" --copyright-holder="the Karsolde developers" \
    -o po/karsolde.pot $sources
for po in po/*.po; do
    [ -e "$po" ] || continue
    msgmerge --quiet --update --backup=none --no-fuzzy-matching "$po" po/karsolde.pot
done
