# Sourced by the scripts/web_*.sh: where the web build lives and how emcc runs.
WEB_BUILD="$PWD/build/web"
# Debian's emcc finds its JavaScript parser among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_CACHE_QUIET=1

web_need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "web: '$tool' is missing: run scripts/setup.sh web" >&2; exit 1; }
  done
}

# Seconds since the epoch with a fraction, for the scripts' timings.
web_now() { date +%s.%N; }
web_since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }'; }
