#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: installs only what is missing, generates the two locales only
# when they are absent, and uses sudo when not run as root.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache lld pkg-config python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 libtinyxml-dev zlib1g-dev
  qt6-base-dev libqt6opengl6-dev libgl-dev
  libfontconfig-dev fontconfig fonts-liberation2
  locales
  xdg-utils
  cups cups-client cups-filters libcups2-dev
  qpdf poppler-utils mupdf-tools python3-fonttools python3-iapws libxml2-utils
  fonts-dejavu-core fonts-urw-base35 fontforge
  clang libclang-rt-14-dev clang-format
  qt6-translations-l10n
  xvfb xauth x11-apps x11-utils twm openbox wmctrl
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The program switches the C run-time locale to "english" and "german";
# those map to en_US and de_DE, which must exist.
need_locales=()
locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$' || need_locales+=("en_US.UTF-8 UTF-8")
locale -a 2>/dev/null | grep -qi '^en_US$' || need_locales+=("en_US ISO-8859-1")
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' || need_locales+=("de_DE.UTF-8 UTF-8")
locale -a 2>/dev/null | grep -qi '^de_DE$' || need_locales+=("de_DE ISO-8859-1")
if [ "${#need_locales[@]}" -gt 0 ]; then
  for l in "${need_locales[@]}"; do
    grep -qx "$l" /etc/locale.gen 2>/dev/null || echo "$l" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen >/dev/null
fi
echo "install-deps: all packages present"
