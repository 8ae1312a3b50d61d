#!/usr/bin/env bash
# Builds the web build's libraries for wasm: SDL2, SDL2_ttf, FreeType, Bullet,
# Clipper, pugixml, zlib and libpng from Debian's source packages, plus the header-only
# nlohmann-json and glm from Debian's binary packages. Everything lands
# in build/web/cache/<key>/prefix, where the key covers the package versions,
# the recipe and the compiler, so a second run with nothing changed does nothing.
# The system's apt configuration is not touched: source lists are read through
# a private APT_CONFIG under build/web/apt.
#
# Prints the prefix on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web_env.sh
web_need emcc emcmake cmake ninja apt-get dpkg-source

SOURCES=(libsdl2 libsdl2-ttf freetype bullet libpolyclipping pugixml zlib libpng1.6)
HEADERS=(nlohmann-json3-dev libglm-dev)

# --- A private apt that also knows Debian's source packages.
APT="$WEB_BUILD/apt"
mkdir -p "$APT/lists/partial" "$APT/archives/partial" "$APT/sources"
cat > "$APT/sources/debian.sources" <<SRC
Types: deb deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
cat > "$APT/apt.conf" <<CONF
Dir::Etc::sourcelist "/dev/null";
Dir::Etc::sourceparts "$APT/sources";
Dir::State::Lists "$APT/lists";
Dir::Cache "$APT";
Dir::Cache::archives "$APT/archives";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
APT::Sandbox::User "root";
CONF
export APT_CONFIG="$APT/apt.conf"
t0=$(web_now)
# The lists are read again once a day.
if [ -z "$(find "$APT/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null | head -1)" ]; then
  apt-get update -qq
fi

src_version() { apt-cache showsrc --only-source "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -1; }
bin_version() { apt-cache show "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -1; }
manifest=""
for p in "${SOURCES[@]}"; do manifest+="$p=$(src_version "$p")"$'\n'; done
for p in "${HEADERS[@]}"; do manifest+="$p=$(bin_version "$p")"$'\n'; done
key=$( { printf '%s' "$manifest"; emcc --version | head -1; cat cmake/web/deps/*; } | sha256sum | cut -c1-12)
CACHE="$WEB_BUILD/cache/$key"
PREFIX="$CACHE/prefix"
if [ -f "$PREFIX/.complete" ]; then
  echo "web_deps: libraries up to date ($key)" >&2
  echo "$PREFIX"
  exit 0
fi
echo "web_deps: package lists in $(web_since "$t0") s" >&2

# --- Sources, unpacked with Debian's patches applied.
t0=$(web_now)
SRC="$CACHE/src"
rm -rf "$CACHE"
mkdir -p "$SRC" "$PREFIX/include"
declare -A DIR
while IFS='=' read -r name version; do
  [ -n "$name" ] || continue
  case " ${SOURCES[*]} " in
    *" $name "*)
      # The newest listed version first; a mirror may list a security update
      # it does not carry, and then the one before it is taken.
      got=""
      for v in $(apt-cache showsrc --only-source "$name" | awk '/^Version:/ { print $2 }' | sort -Vr | uniq); do
        if (cd "$SRC" && apt-get source -qq --download-only "$name=$v" >/dev/null 2>&1); then got="$v"; break; fi
      done
      [ -n "$got" ] || { echo "web_deps: no version of the source package $name can be fetched" >&2; exit 1; }
      [ "$got" = "$version" ] || echo "web_deps: $name $version is listed but not fetchable; using $got" >&2
      (cd "$SRC" && dpkg-source -q --no-check -x "${name}_${got#*:}.dsc" "$name" >/dev/null)
      DIR[$name]="$SRC/$name"
      ;;
    *)
      (cd "$SRC" && apt-get download -qq "$name=$version" >/dev/null)
      dpkg-deb -x "$SRC/${name}_${version#*:}_all.deb" "$SRC/$name"
      cp -r "$SRC/$name/usr/include/." "$PREFIX/include/"
      ;;
  esac
done <<< "$manifest"
printf '%s' "$manifest" > "$CACHE/versions.txt"
echo "web_deps: fetched and unpacked the sources in $(web_since "$t0") s" >&2

# --- One build of all the libraries, in parallel.
t0=$(web_now)
emcmake cmake -S cmake/web/deps -B "$CACHE/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL2_DIR="${DIR[libsdl2]}" -DSDL2_TTF_DIR="${DIR[libsdl2-ttf]}" \
  -DFREETYPE_DIR="${DIR[freetype]}" -DBULLET_DIR="${DIR[bullet]}" -DCLIPPER_DIR="${DIR[libpolyclipping]}" \
  -DPUGIXML_DIR="${DIR[pugixml]}" -DZLIB_DIR="${DIR[zlib]}" -DPNG_DIR="${DIR[libpng1.6]}" >/dev/null
cmake --build "$CACHE/build" --parallel "$(nproc)" >/dev/null
cmake --install "$CACHE/build" >/dev/null
echo "web_deps: built the libraries in $(web_since "$t0") s on $(nproc) cores; compile time per library:" >&2
# Each object's compile time from ninja's log, summed per library.
awk -F'\t' 'NR > 1 && $4 ~ /\.o$/ { split($4, p, "/"); lib = p[2]; sub(/\.dir$/, "", lib); t[lib] += ($2 - $1) / 1000 }
            END { for (l in t) printf "  %-14s %6.1f s\n", l, t[l] }' "$CACHE/build/.ninja_log" | sort >&2
rm -rf "$SRC"
touch "$PREFIX/.complete"
echo "$PREFIX"
