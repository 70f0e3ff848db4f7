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

# The project's cache folder, outside the work tree: what is built once per
# recipe, and the private apt configuration below.
XILAN_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/xilan-avatars"

# apt's options for Debian's source packages: a configuration of the
# project's own under $XILAN_CACHE/apt (its sources, their lists, apt's
# caches), so that nothing under the system's apt folder is written or
# changed, and no root is needed. The system's keyrings and its other
# settings (a proxy, say) still apply.
APT_SOURCES=(-c "$XILAN_CACHE/apt/apt.conf")

# Makes `apt-get "${APT_SOURCES[@]}" source` and
# `apt-cache "${APT_SOURCES[@]}" showsrc` work: writes deb-src entries for
# the Debian and Ubuntu archives that the system's apt uses (with their
# Signed-By keys) into the private configuration and fetches their lists.
prepare_source_packages() {
    local dir="$XILAN_CACHE/apt"
    # apt's configuration files quote paths in double quotes, with no escape.
    if [[ "$dir" == *[\"$'\n']* ]]; then
        echo "the cache folder $dir has a double quote or a line break in its name, which apt cannot take" >&2
        return 1
    fi
    mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
    local entries
    entries="$(/usr/bin/python3 "$ROOT/scripts/deb-src-entries")"
    printf '%s\n' "$entries" >"$dir/sources.list.d/system.sources.new"
    mv "$dir/sources.list.d/system.sources.new" "$dir/sources.list.d/system.sources"
    : >"$dir/sources.list"
    # The system's hooks run after its own updates (refreshing a
    # command-not-found index, say) and write outside this folder: cleared.
    cat >"$dir/apt.conf.new" <<EOF
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
Dir::Etc::SourceList "$dir/sources.list";
Dir::Etc::SourceParts "$dir/sources.list.d";
Dir::State::Lists "$dir/lists";
Dir::Cache "$dir/cache";
Dir::Cache::pkgcache "pkgcache.bin";
Dir::Cache::srcpkgcache "srcpkgcache.bin";
Dir::Cache::Archives "archives";
EOF
    mv "$dir/apt.conf.new" "$dir/apt.conf"
    echo "Debian source packages through the project's own apt configuration in $dir"
    if ! apt-get "${APT_SOURCES[@]}" update -q >"$dir/update.log" 2>&1; then
        cat "$dir/update.log" >&2
        echo "apt-get update of the source lists failed (configuration in $dir)" >&2
        return 1
    fi
}

# The source versions the archives list for a package, newest first, in
# Debian's order of versions.
source_versions() {
    local listed sorted=() v i
    listed="$(apt-cache "${APT_SOURCES[@]}" showsrc "$1" | awk '/^Version:/ { print $2 }')"
    while read -r v; do
        [[ -n "$v" ]] || continue
        for ((i = 0; i < ${#sorted[@]}; i++)); do
            [[ "$v" == "${sorted[i]}" ]] && continue 2
            if dpkg --compare-versions "$v" gt "${sorted[i]}"; then break; fi
        done
        sorted=("${sorted[@]:0:i}" "$v" "${sorted[@]:i}")
    done <<<"$listed"
    if ((${#sorted[@]})); then printf '%s\n' "${sorted[@]}"; fi
}

# Unpacks into FOLDER/PACKAGE (FOLDER: an existing absolute path) the newest
# source version of PACKAGE that can be downloaded, and prints
# "PACKAGE VERSION", or "PACKAGE VERSION older-than NEWEST" when the newest
# listed version did not download. Not every archive that lists a source
# hands it out (a mirror may lag behind its index), so older versions are
# tried in turn; an older one may lack security fixes, so taking one is said
# loudly here and recorded in that line, for the builds that ship it.
fetch_source() {
    local into="$1" pkg="$2"
    if [[ -z "$pkg" || "$pkg" == */* || "$pkg" == .* ]]; then
        echo "fetch_source: '$pkg' is not a package name" >&2
        return 1
    fi
    if [[ "$into" != /* || ! -d "$into" ]]; then
        echo "fetch_source: '$into' is not an existing folder" >&2
        return 1
    fi
    local versions newest version
    versions="$(source_versions "$pkg")"
    if [[ -z "$versions" ]]; then
        echo "no source version of $pkg is listed" >&2
        return 1
    fi
    newest="${versions%%$'\n'*}"
    while read -r version; do
        rm -rf "${into:?}/$pkg"
        mkdir "$into/$pkg"
        if (cd "$into/$pkg" && apt-get "${APT_SOURCES[@]}" source -q "$pkg=$version") \
                >"$into/$pkg.log" 2>&1; then
            if [[ "$version" == "$newest" ]]; then
                echo "$pkg $version"
            else
                echo "WARNING: $pkg $newest, the newest source listed, could not be downloaded;" \
                    "using the older $version, which may lack its security fixes" >&2
                echo "$pkg $version older-than $newest"
            fi
            return 0
        fi
        echo "$pkg $version did not download: $(tail -n 1 "$into/$pkg.log")" >&2
    done <<<"$versions"
    rm -rf "${into:?}/$pkg"
    echo "no source of $pkg could be downloaded" >&2
    return 1
}
