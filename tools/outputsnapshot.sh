#!/usr/bin/env bash
# Runs kapstat-cli through the README's command lines, a download, a continued download, a
# campaign and an archive push and pull, and keeps every output and file they write in OUT, so
# that two builds can be compared byte for byte:
#   tools/outputsnapshot.sh BUILD_BEFORE /tmp/before
#   tools/outputsnapshot.sh BUILD_AFTER /tmp/after
#   diff -r /tmp/before /tmp/after
# What differs between any two runs is replaced by fixed words: the download time in folder
# names and texts, the temporary folders, the PDFs' creation dates.
set -uo pipefail
build="$(cd "$1" && pwd)"
out="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="$build/src/cli/kapstat-cli"
rm -rf "$out"
mkdir -p "$out/files"
work="$(mktemp -d)"
pg="$(mktemp -d)"
trap '"$root/tests/archive/pgserver.sh" stop "$pg" >/dev/null 2>&1; rm -rf "$work"' EXIT

step=0
# run NAME ARGS…: stdout, stderr and exit status of one command.
run() {
  local name="$1"
  shift
  step=$((step + 1))
  (cd "$work" && "$cli" "$@" >"$out/$(printf %02d "$step")-$name.out" 2>"$out/$(printf %02d "$step")-$name.err")
  echo "$?" >"$out/$(printf %02d "$step")-$name.rc"
}
pom() { ls "$work/$1"/*/*.POM | head -n 1; }

run download --sim --preset norma --records 1008 --events 6 download --db "$work/db"
run info info --pom "$(pom db)"
run report report --pom "$(pom db)"
run report-pdf report --pom "$(pom db)" --pdf "$work/raport.pdf"
run report-en --lang en report --pom "$(pom db)"
run export-prn export --pom "$(pom db)" --out "$work/eksport.prn"
run print print --pom "$(pom db)" --table rms --columns UL1min,UL1max,UL1sr --pdf "$work/wydruk.pdf"
run download-waves --sim --preset pelna --records 20 download --db "$work/waves"
run export-csv-rms export --pom "$(pom waves)" --csv "$work/rms.csv" --table rms
run export-csv-harm export --pom "$(pom waves)" --csv "$work/harm.csv" --table harm
run export-comtrade export --pom "$(pom waves)" --comtrade "$work/comtrade"
run export-comtrade-bin export --pom "$(pom waves)" --comtrade "$work/comtrade-bin" --binary
run continue-1 --sim --records 1000 --events 6 download --db "$work/rec" --continue
run continue-2 --sim --records 1144 --events 6 download --db "$work/rec" --continue
run continue-3 --sim --records 1144 --events 6 download --db "$work/rec" --continue
run continue-4 --sim --records 1144 --events 6 --refilled download --db "$work/rec" --continue
run resume-1 --sim --records 3000 --silent-after-record 1800 --retry-rounds 0 download --db "$work/res" --continue
run resume-info info --pom "$(pom res)"
run resume-2 --sim --records 3000 download --db "$work/res" --continue
run campaign-a --sim --preset norma --records 300 download --db "$work/camp/a"
run campaign-b --sim --preset norma --records 500 download --db "$work/camp/b"
run campaign-json campaign --pom "$(pom camp/a)" --pom "$(pom camp/b)" --json
run campaign-pdf campaign --pom "$(pom camp/a)" --pom "$(pom camp/b)" --pdf "$work/kampania.pdf"

if "$root/tests/archive/pgserver.sh" start "$pg" >/dev/null; then
  url="postgresql:///postgres?host=$pg&user=kapstat_admin"
  run archive-init archive init --db "$url"
  run archive-push archive push --db "$url" --pom "$(pom db)" --pom "$(pom camp/a)" --pom "$(pom camp/b)"
  run archive-push-again archive push --db "$url" --pom "$(pom db)"
  run archive-list archive list --db "$url"
  run archive-list-json archive list --db "$url" --json
  run archive-pull archive pull --db "$url" --place "Stacja 1" --out "$work/pulled"
  run archive-pull-window archive pull --db "$url" --place "Stacja 1" --from "2020-01-02 00:00:00" --to "2020-01-03 00:00:00" --out "$work/pulled-window"
  run archive-campaign campaign --archive "$url" --place "Stacja 1" --json
else
  echo "no PostgreSQL server: archive steps left out" >"$out/archive-missing"
fi

# The files, under names without the download time; databases both as bytes and as SQL.
(cd "$work" && find . -type f | sort) | while read -r file; do
  name="$(echo "$file" | sed -E 's/[0-9]{6}-[0-9]{6}_/TIME_/g; s#^\./##')"
  mkdir -p "$(dirname "$out/files/$name")"
  case "$file" in
  *.pdf) sed -E 's/(CreationDate|ModDate) ?\(D:[0-9+Z'"'"'-]*\)/\1(D:TIME)/g' "$work/$file" >"$out/files/$name" ;;
  *) cp "$work/$file" "$out/files/$name" ;;
  esac
  case "$file" in *.db) sqlite3 "$work/$file" .dump >"$out/files/$name.sql" ;; esac
done
# The download times the PC's clock gave, in every text kept.
today="$(date +%Y-%m-%d)"
grep -rlI . "$out" | while read -r text; do
  sed -i -E "s#$work#WORK#g; s#$pg#PG#g; s/[0-9]{6}-[0-9]{6}_/TIME_/g; s/$today[ T][0-9:]{8}/TODAY/g; s/${today:2} [0-9:]{8}/TODAY/g" "$text"
done
echo "snapshot in $out"
