#!/usr/bin/env bash
# Fetches Source Sans Pro Regular (SIL OFL 1.1) from its npm package and writes it to the given path.
# The tarball is checked against the integrity string pinned below before anything is unpacked,
# and the extracted font against its pinned SHA-256, so a tampered or truncated download never
# ends up embedded in the plug-in.
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 <output .otf path>" >&2
    exit 2
fi

readonly package="source-sans-pro"
readonly version="3.6.0"
readonly integrity="sha512-C1RFUGu+YASuqpgDRInTM7Y6OwqeWNOuKn7v0P/4Kh66epTI4PYWwPWP5kdA4l/VqzBAWiqoz5dk0trof73R7w=="
readonly member="package/OTF/SourceSansPro-Regular.otf"
readonly fontSha256="7134d229b15cdd0827376d8a24f6f531f616eb1b3fecd16e1cf8a86d0bf6bc51"

out="$1"
for tool in npm node tar sha256sum; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$0: '$tool' is needed to fetch the version-label font (run scripts/setup.sh)" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack --silent "${package}@${version}" >/dev/null)
tarball="$work/${package}-${version}.tgz"
if [[ ! -f "$tarball" ]]; then
    echo "$0: npm pack did not produce $tarball" >&2
    exit 1
fi

actual="sha512-$(node -e 'process.stdout.write(require("crypto").createHash("sha512").update(require("fs").readFileSync(process.argv[1])).digest("base64"))' "$tarball")"
if [[ "$actual" != "$integrity" ]]; then
    echo "$0: integrity mismatch for ${package}@${version}" >&2
    echo "  expected $integrity" >&2
    echo "  got      $actual" >&2
    exit 1
fi

tar -xzf "$tarball" -C "$work" "$member"
extracted="$work/$member"
if [[ "$(sha256sum "$extracted" | cut -d' ' -f1)" != "$fontSha256" ]]; then
    echo "$0: unexpected contents of $member" >&2
    exit 1
fi

# Write next to the target and rename, so an interrupted run never leaves a partial font behind.
mkdir -p "$(dirname "$out")"
tmp="$(mktemp "$(dirname "$out")/.font.XXXXXX")"
cp "$extracted" "$tmp"
chmod 644 "$tmp"
mv -f "$tmp" "$out"
