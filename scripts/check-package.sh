#!/usr/bin/env bash
# Builds the Debian package from a release build, installs it, runs the installed game from
# outside the tree, and removes it again, checking nothing of it is left behind. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/fireteam_*.deb | tail -1)
dpkg -i "$deb" >/dev/null
trap 'dpkg -r fireteam >/dev/null 2>&1 || true' EXIT
cd /
fireteam --help >/dev/null
fireteam --version | grep -qx "assets: /usr/bin/../share/fireteam/assets"
FIRETEAM_CACHE_DIR= fireteam autoplay --level 1 --profile :memory: --quiet | grep -q "^result: won"
desktop-file-validate /usr/share/applications/org.fireteam.Fireteam.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.fireteam.Fireteam.metainfo.xml >/dev/null
dpkg -r fireteam >/dev/null
if [ -e /usr/bin/fireteam ] || [ -e /usr/share/fireteam ]; then
  echo "check-package: the package left files behind" >&2
  exit 1
fi
echo "check-package: $(basename "$deb") installs, runs and uninstalls cleanly"
