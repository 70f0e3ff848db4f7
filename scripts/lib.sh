# Shared by scripts/run, scripts/test and the helper scripts: package set-up
# and the build. Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Prints the packages of scripts/packages.txt that serve any of the given
# purposes.
packages_for() {
    local wanted=" $* "
    while read -r pkg purposes; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        for p in $purposes; do
            if [[ "$wanted" == *" $p "* ]]; then echo "$pkg"; break; fi
        done
    done < "$ROOT/scripts/packages.txt"
}

# Installs whichever of the packages for the given purposes are missing;
# does nothing (and needs no root) when all are present.
install_packages() {
    local missing=()
    for pkg in $(packages_for "$@"); do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures and builds into build/ (or the folder given).
build_project() {
    local dir="${1:-$ROOT/build}"
    shift || true
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
    cmake --build "$dir"
}

# Makes `apt-get source` work: where the machine has no deb-src entry for
# Debian's archive, adds one in a sources file of the project's own, for the
# same archives, suites and components as its Debian deb entries.
enable_source_packages() {
    local probe="${1:-libpng1.6}"
    if apt-get source --print-uris "$probe" >/dev/null 2>&1; then
        return 0
    fi
    local list=/etc/apt/sources.list.d/xilan-avatars-sources.sources
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    echo "Enabling Debian source packages in $list"
    python3 - "$@" <<'PY' | "${sudo[@]}" tee "$list" >/dev/null
import glob, re
stanzas = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')) + ['/etc/apt/sources.list']:
    try:
        text = open(path, encoding='utf-8').read()
    except OSError:
        continue
    if path.endswith('.sources'):
        for block in re.split(r'\n\s*\n', text):
            fields = dict(re.findall(r'^([A-Za-z-]+):\s*(.*)$', block, re.M))
            if 'deb' in fields.get('Types', '').split() and 'debian' in fields.get('URIs', ''):
                stanzas.append(fields)
    else:
        for line in text.splitlines():
            m = re.match(r'^deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)$', line.strip())
            if m and 'debian' in m.group(2):
                stanzas.append({'URIs': m.group(2), 'Suites': m.group(3), 'Components': m.group(4)})
for s in stanzas:
    print('Types: deb-src')
    for key in ('URIs', 'Suites', 'Components', 'Signed-By'):
        if key in s:
            print(f'{key}: {s[key]}')
    print()
PY
    "${sudo[@]}" apt-get update -q >/dev/null
    apt-get source --print-uris "$probe" >/dev/null 2>&1 ||
        { echo "apt-get source still fails for $probe" >&2; return 1; }
}

# The source versions the archives list for a package, newest first.
source_versions() {
    apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -Vru
}

# Unpacks the newest source version of package $1 that can be downloaded
# into the folder $1 (in the current folder) and prints "PACKAGE VERSION".
# Not every archive that lists a source hands it out (the security archive's
# sources may be out of reach where its binaries are not), so older versions
# are tried in turn.
fetch_source() {
    local pkg="$1" version
    for version in $(source_versions "$pkg"); do
        rm -rf "$pkg" && mkdir "$pkg"
        if (cd "$pkg" && apt-get source -q "$pkg=$version" >/dev/null 2>&1); then
            echo "$pkg $version"
            return 0
        fi
    done
    echo "no source of $pkg could be downloaded" >&2
    return 1
}
