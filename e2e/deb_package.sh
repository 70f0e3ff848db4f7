#!/usr/bin/env bash
# The Debian package as a user gets it: cpack makes it from this build; it
# holds the program, its desktop entry, its icon at the hicolor sizes, its
# AppStream metadata, its manual page, its copyright and changelog and
# nothing else, and declares its dependencies; lintian finds no error or
# warning in it and appstreamcli validates its metadata; it installs with apt-get, the
# desktop entry's Exec line starts the installed program, which shows the
# same start-up window and the same message box (Chinese buttons: the
# toolkit's translations are found) as the program built here, and the
# package then uninstalls without leaving its files behind.
#
# Installing needs root, or sudo without a password; without either the test
# is skipped (exit status 77).
#
# deb_package.sh PROGRAM BUILD_DIR CPACK
set -euo pipefail
shopt -s inherit_errexit
# shellcheck source=e2e/lib.sh
source "$(dirname "$0")/lib.sh"

PACKAGE=xilan-avatars
APP_ID=org.xilan.Avatars
SUDO=()
if [[ $(id -u) -ne 0 ]]; then
    if sudo -n true 2>/dev/null; then
        SUDO=(sudo -n)
    else
        echo "SKIP: installing a package needs root or sudo without a password"
        exit 77
    fi
fi

BUILT_PROGRAM="$1" BUILD_DIR="$2" CPACK="$3"
e2e_init deb_package "$BUILT_PROGRAM"
for t in dpkg-deb apt-get desktop-file-validate lintian appstreamcli; do
    command -v "$t" >/dev/null 2>&1 || fail "required tool '$t' is missing (see scripts/packages.txt)"
done
if dpkg-query -W -f='${Status}' "$PACKAGE" 2>/dev/null | grep -q "ok installed"; then
    fail "$PACKAGE is installed on this machine already; the test would replace and remove it"
fi

MAIN="溪岚头像大全- by霁川"
BOX="霁川最帅"

# ------------------------------------------------------------- the package
(cd "$BUILD_DIR" && "$CPACK" -G DEB -B "$ARTIFACTS/package") >"$ARTIFACTS/cpack.log" 2>&1 ||
    fail "cpack failed (log in $ARTIFACTS/cpack.log)"
deb=$(find "$ARTIFACTS/package" -maxdepth 1 -name "${PACKAGE}_*.deb" | head -n 1)
[[ -n "$deb" ]] || fail "cpack made no ${PACKAGE}_*.deb"
note "package $(basename "$deb")"

want=$(
    echo ./usr/bin/xilan-avatars
    echo ./usr/share/applications/$APP_ID.desktop
    for s in 16 24 32 48 64 128 256; do echo "./usr/share/icons/hicolor/${s}x$s/apps/$APP_ID.png"; done
    echo ./usr/share/metainfo/$APP_ID.metainfo.xml
    echo ./usr/share/man/man1/xilan-avatars.1.gz
    echo ./usr/share/doc/xilan-avatars/copyright
    echo ./usr/share/doc/xilan-avatars/changelog.gz
)
got=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }')
[[ "$(sort <<<"$got")" == "$(sort <<<"$want")" ]] ||
    fail "the package holds other files than the program and its own data:
$got"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libpng16-16 libjpeg62-turbo libicu72 qt6-translations-l10n fonts-noto-cjk; do
    [[ "$depends" == *"$d"* ]] || fail "the package does not depend on $d: $depends"
done
note "depends on: $depends"

# Debian's own checks of a package: no error and no warning (informational
# tags are not counted). lintian says once that it runs as root; that is all.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$ARTIFACTS/lintian.log" 2>&1 ||
    fail "lintian finds errors or warnings in the package:
$(grep -v "running with root privileges" "$ARTIFACTS/lintian.log")"
note "lintian: no error or warning"
metainfo="$ARTIFACTS/package/metainfo/$APP_ID.metainfo.xml"
mkdir -p "$(dirname "$metainfo")"
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/metainfo/$APP_ID.metainfo.xml" >"$metainfo"
appstreamcli validate --no-net "$metainfo" >"$ARTIFACTS/appstream.log" 2>&1 ||
    fail "appstreamcli does not validate the AppStream metadata:
$(cat "$ARTIFACTS/appstream.log")"
note "appstreamcli: the AppStream metadata is valid"

# ------------------------------------------------- the program as built here
# Screenshots of the start-up window and of the message box of its last
# button, into PREFIX-main.png and PREFIX-box.png.
screenshots() {
    local prefix="$1" main box
    start_app
    main=$(wait_window "$MAIN")
    # shellcheck disable=SC2046
    shot_stable "$prefix-main.png" $(window_geometry "$main")
    press "$main" shift+Tab space
    box=$(wait_window "$BOX")
    # shellcheck disable=SC2046
    shot_stable "$prefix-box.png" $(window_geometry "$box")
    press "$box" Return
    expect_exit_status 0
}
screenshots "$ARTIFACTS/built"

# ---------------------------------------------------------------- installed
removed=""
remove_package() {
    [[ -z "$removed" ]] || return 0
    removed=yes
    DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get remove -y "$PACKAGE" \
        >>"$ARTIFACTS/apt.log" 2>&1
}
trap 'rc=$?; remove_package || true; (exit $rc); e2e_exit' EXIT

DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends "$deb" \
    >"$ARTIFACTS/apt.log" 2>&1 || fail "apt-get could not install the package (log in $ARTIFACTS/apt.log)"
note "installed"

entry=/usr/share/applications/$APP_ID.desktop
[[ -f "$entry" ]] || fail "no desktop entry at $entry"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx "Name=溪岚头像大全" "$entry" || fail "the desktop entry's Name is not the Chinese name"
icon=$(sed -n 's/^Icon=//p' "$entry")
[[ -f "/usr/share/icons/hicolor/48x48/apps/$icon.png" ]] ||
    fail "the entry's icon '$icon' is not in the hicolor theme"
# The Exec line without its field codes, its program found the way a
# launcher finds it.
read -r -a exec_line <<<"$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %[fFuUdDnNickvm]//g')"
APP_BIN=$(command -v "${exec_line[0]}") || fail "the entry's Exec program '${exec_line[0]}' is not on PATH"
[[ "$APP_BIN" == /usr/bin/xilan-avatars ]] || fail "Exec starts $APP_BIN, not the installed program"
note "the desktop entry starts $APP_BIN"
screenshots "$ARTIFACTS/installed"
for what in main box; do
    diff=$(differing_pixels "$ARTIFACTS/built-$what.png" "$ARTIFACTS/installed-$what.png")
    [[ "$diff" == 0 ]] ||
        fail "the installed program's $what window differs from the built one's in $diff pixels"
done
note "the installed program shows the same windows as the built one"

remove_package || fail "apt-get could not remove the package (log in $ARTIFACTS/apt.log)"
[[ ! -e /usr/bin/xilan-avatars && ! -e "$entry" ]] || fail "files are left after removing the package"
note "removed"
