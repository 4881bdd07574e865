#!/usr/bin/env bash
# Third-party platform headers belong to src/platform/ alone; everything else talks to our own layer.
set -u
root=${1:-.}
pattern='#[[:space:]]*include[[:space:]]*[<"](SDL|asio|iconv|opencc|jpeglib|turbojpeg|SimpleIni|qrencode|png|ft2build|freetype)'
hits=$(grep -rnE "$pattern" "$root/src" --include='*.h' --include='*.cpp' | grep -v "^$root/src/platform/" || true)
if [ -n "$hits" ]; then
  echo "platform headers outside src/platform/:"; echo "$hits"; exit 1
fi
echo "platform headers stay in src/platform/"
