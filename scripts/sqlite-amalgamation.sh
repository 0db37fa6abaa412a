#!/bin/bash
# Prints the folder that holds sqlite3.c and sqlite3.h for the Windows builds, making them first
# when they are missing: the amalgamation generated from Debian's own sqlite3 source package, of
# the version Debian 12's libsqlite3 has here, so both builds read and write the same files.
#
# The sources come through a private apt configuration (its own source list, state and cache),
# so the system's apt set-up is neither needed nor touched. The result is cached outside the
# source tree, in ${XDG_CACHE_HOME:-~/.cache}/vantrel/sqlite-VERSION, and made only once.
set -euo pipefail

# With a second architecture installed (i386, for the 32-bit Wine) dpkg names one per line.
version=${1:-$(dpkg-query -W -f='${Version}\n' libsqlite3-0 2>/dev/null | head -n 1 || true)}
if [[ -z $version ]]; then
    echo "sqlite-amalgamation.sh: libsqlite3-0 is not installed; name the version to use" >&2
    exit 1
fi
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vantrel
target=$cache/sqlite-$version
if [[ -f $target/sqlite3.c && -f $target/sqlite3.h ]]; then
    echo "$target"
    exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/sqlite-work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The version may have come from the main archive, its updates or its security updates.
mkdir -p "$work/etc/sources.list.d" "$work/etc/preferences.d" "$work/state/lists/partial" \
    "$work/cache/archives/partial"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$work/etc/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
options=(
    -o "Dir::Etc::SourceList=$work/etc/sources.list"
    -o "Dir::Etc::SourceParts=$work/etc/sources.list.d"
    -o "Dir::Etc::PreferencesParts=$work/etc/preferences.d"
    -o "Dir::State=$work/state"
    -o "Dir::State::status=/var/lib/dpkg/status"
    -o "Dir::Cache=$work/cache"
    -o "APT::Sandbox::User=$(id -un)"
    -o "Debug::NoLocking=true"
)
apt-get "${options[@]}" -q update >&2
(cd "$work" && apt-get "${options[@]}" -q source --only-source "sqlite3=$version" >&2)

source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'sqlite3-*' | head -n 1)
if [[ -z $source ]]; then
    echo "sqlite-amalgamation.sh: apt-get source gave no sqlite3 folder" >&2
    exit 1
fi
# The amalgamation is made by the source's own build, which runs tclsh.
(cd "$source" && ./configure --quiet >&2 && make -s sqlite3.c >&2)

mkdir -p "$work/out"
cp "$source/sqlite3.c" "$source/sqlite3.h" "$work/out/"
# Moved into place whole, so a broken run never leaves a half-made cache behind.
rm -rf "$target"
mv "$work/out" "$target"
echo "$target"
