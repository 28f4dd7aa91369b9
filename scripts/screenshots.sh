#!/usr/bin/env bash
# Starts kapstat with its emulated recorder, opens the main windows one after another and saves
# each as a PNG, so that anyone can look at what a user sees.
#   scripts/screenshots.sh [--docs] [--lang pl|en] [OUTPUT_FOLDER]
# (default folder: screenshots/ in the build folder, screenshots-en/ for English)
# --docs also copies the pictures the README shows into docs/ (with --lang en, its two English
# ones, docs/en-*.png). --lang en takes every picture in English; Polish is the default,
# whatever the locale.
# KAPSTAT_BUILD_DIR names the build folder (default: build). Runs under Xvfb when xvfb-run is
# installed, else on Qt's offscreen platform.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KAPSTAT_BUILD_DIR:-$root/build}"
docs=false
lang=pl
while [ $# -gt 0 ]; do
  case "$1" in
    --docs) docs=true; shift ;;
    --lang) lang="${2:-}"; shift 2 || shift ;;
    *) break ;;
  esac
done
case "$lang" in
  pl) suffix= ;;
  en) suffix=-en ;;
  *) echo "--lang needs pl or en" >&2; exit 2 ;;
esac
out="${1:-$build/screenshots$suffix}"
program="$build/src/app/kapstat"
[ -x "$program" ] || { echo "no $program: build first (scripts/build.sh)" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"

# A fresh settings folder: the pictures show a first start, and the user's settings stay as they
# are. The demonstration's download goes to a database folder of its own, removed afterwards.
settings="$(mktemp -d)"
database=/tmp/KAP-640/DB
trap 'rm -rf "$settings" "$database"' EXIT
export XDG_CONFIG_HOME="$settings"
mkdir -p "$settings/Ondral" "$database"
printf '[General]\nBaza=%s\n' "$database" >"$settings/Ondral/KAP 640.conf"
# The main program's tour, then the programs that picture single windows.
shots=(config_window_shots browse_window_shots database_dialog_shots preview_window_shots
       live_window_shots print_window_shots counters_window_shots calibration_window_shots
       report_shots campaign_shots archive_dialog_shots)
run() {
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1366x768x24" "$@"
  else
    QT_QPA_PLATFORM=offscreen "$@"
  fi
}
# The program's tour with the demonstration kapstat --sim starts: the README's first ten minutes.
run "$program" --sim --screenshots "$out" --lang "$lang"
for pdf in demo-report demo-printout; do
  pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$out/$pdf.pdf" "$out/$pdf"
done
for shot in "${shots[@]}"; do
  run "$build/tools/$shot" "$out" --lang "$lang"
done
# kapstat-web in Debian's chromium (headless) over a small fleet in an archive of its own;
# Debian's Python, which has python3-selenium.
/usr/bin/python3 "$root/tools/webshots.py" "$build" "$out" "$lang"
echo "screenshots in $out"
if $docs && [ "$lang" = en ]; then
  for picture in main-window demo-report; do
    cp "$out/$picture.png" "$root/docs/en-$picture.png"
  done
  echo "English README pictures copied to $root/docs"
elif $docs; then
  # docs/NAME.png from the picture of the demonstration that shows it.
  pictures=(main-window status-window download-progress database-dialog configuration-window
            chwilowe-gwiazda-przebiegi chwilowe-gwiazda-wskazowy:wykres-wskazowy
            chwilowe-gwiazda-podlaczenie-swap-ct-L1-L2,reverse-ct-L3:kontrola-podlaczenia
            demo-rms-table:rms-table demo-chart-window:chart-window
            demo-printout:printout-page-1 demo-report:raport-zgodnosci
            kampania-gwiazda-1:kampania-strona-1 kampania-gwiazda-2:kampania-wykresy archiwum
            web-overview web-place)
  for picture in "${pictures[@]}"; do
    cp "$out/${picture%%:*}.png" "$root/docs/${picture##*:}.png"
  done
  echo "README pictures copied to $root/docs"
fi
