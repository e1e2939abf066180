#!/bin/sh
# Renders the program's pictures from their SVG sources: the logo (JPEG, and a
# larger one for the manual) in German and in English, the preview placeholder
# (PNG) and the program icon (ICO, and PNGs for the Linux icon theme). The
# outputs are committed; run this again after changing a source.
#
# Needs Debian's librsvg2-bin (rsvg-convert), imagemagick (convert) and python3.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
resources=$(dirname "$here")
images="$resources/images"
hicolor="$resources/linux/icons/hicolor"

# /usr/bin/convert first: a different "convert" may come earlier on the PATH.
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# rsvg-convert finds fonts through fontconfig; let it see only the face the
# pictures name, the small capitals: with the regular cut beside it, Pango
# takes that one for "EB Garamond 12 All SC" and the letters change.
mkdir "$work/fonts"
cp "$resources/fonts/EBGaramond12-AllSC.ttf" "$work/fonts/"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$work/fonts</dir>
  <cachedir>$work/fontcache</cachedir>
</fontconfig>
CONF
FONTCONFIG_FILE="$work/fonts.conf"
export FONTCONFIG_FILE

render() { # SVG SIZE OUT
  rsvg-convert --width "$2" --height "$2" --keep-aspect-ratio "$1" -o "$3"
}

# ImageMagick otherwise stamps each file with the time it was written.
plain="-strip -define png:exclude-chunks=date,time"

# The logo in English: the same drawing with the promise underneath translated.
english_tagline='Fire · Gods · Plague · Weather'
sed "s/>Feuer · Götter · Seuchen · Wetter</>$english_tagline</" "$images/logo.svg" \
  >"$work/logo-en.svg"
grep -q "$english_tagline" "$work/logo-en.svg" || {
  echo "render-images.sh: the logo's German promise was not found in logo.svg" >&2
  exit 1
}

logo() { # SVG WIDTH HEIGHT QUALITY OUT
  rsvg-convert --width "$2" --height "$3" "$1" -o "$work/logo.png"
  $convert "$work/logo.png" -background white -alpha remove -alpha off -colorspace sRGB \
    -type TrueColor -sampling-factor 1x1 -quality "$4" -strip "$5"
}

# Logo: a JPEG of 278 x 75 with three colour components, no chroma subsampling
# so that the maroon letters keep their edges.
logo "$images/logo.svg" 278 75 92 "$images/logo.jpg"
logo "$work/logo-en.svg" 278 75 92 "$images/logo-en.jpg"

# The manual prints the same logo at three times the window's size.
logo "$images/logo.svg" 834 225 90 "$resources/manual/logo-print.jpg"
logo "$work/logo-en.svg" 834 225 90 "$resources/manual/logo-print-en.jpg"

# Preview placeholder: a PNG of 130 x 130 with 8-bit RGB and no alpha channel.
render "$images/placeholder.svg" 130 "$work/placeholder.png"
$convert "$work/placeholder.png" -background '#e6d4ad' -alpha remove -alpha off $plain \
  -define png:color-type=2 -define png:bit-depth=8 "PNG24:$images/placeholder.png"

# Icon pictures: the detailed drawing from 48 pixels up, the bold one below.
for size in 256 128 64 48 32 24 16; do
  if [ "$size" -ge 48 ]; then source="$images/icon.svg"; else source="$images/icon-small.svg"; fi
  render "$source" "$size" "$work/icon-$size.png"
  mkdir -p "$hicolor/${size}x${size}/apps"
  $convert "$work/icon-$size.png" $plain -define png:color-type=6 -define png:bit-depth=8 \
    "PNG32:$hicolor/${size}x${size}/apps/glutwacht.png"
done
python3 "$here/write-ico.py" "$images/glutwacht.ico" \
  "$work/icon-256.png" "$work/icon-48.png" "$work/icon-32.png" "$work/icon-24.png" \
  "$work/icon-16.png"

