#!/bin/bash
# The file at an output path stays there until the new one is whole, however the program ends;
# and no temporary file stays for long.
#
#   kept_files_test.sh VOKCUBE DATA_DIR WORK_DIR
source "$(dirname "$0")/start.sh"

# kept FILE: it is as it was, and has no temporary beside it.
kept() {
  cmp -s "$1" "$1.before" || fail "$1 has changed"
  if compgen -G '.vokcube-*' > /dev/null; then fail "left: $(echo .vokcube-*)"; fi
}

# interrupt SIGNAL STATUS WORDS COMMAND...: sent once the command has its temporary file, here or in a folder
# that it makes.
interrupt() {
  local status=0 signal=$1 wanted=$2 words=$3 caught=()
  shift 3
  [[ $signal == KILL ]] || caught=("--default-signal=$signal")
  env "${caught[@]}" "$@" > said 2>&1 < /dev/null &
  local running=$!
  until compgen -G ".vokcube-$running-*" > /dev/null || compgen -G "*/*/.vokcube-$running-*" > /dev/null ||
    ! kill -0 "$running" 2> /dev/null; do
    sleep 0.01
  done
  kill "-$signal" "$running" || true
  wait "$running" 2> /dev/null || status=$?
  if ((status != wanted)) || [[ $(< said) != *"$words"* ]]; then
    fail "SIG$signal in $*: status $status, wanted $wanted and: $words"
  fi
}

mkdir data
cp "$data"/schema.xml "$data"/*.csv data
build=("$vokcube" cube build --schema data/schema.xml --data)
run=("$vokcube" run --settings-folder settings --data-source Domestic --output report.XLSX --periods)
expect 0 "stored cells" "${build[@]}" data --output ledger.cub
import=("$vokcube" settings import "$data/settings.json" --settings-folder settings)
for kilobytes in 1 20; do
  expect 1 "was not made" bash -c "ulimit -f $kilobytes"' && exec "$@"' bash "${import[@]}"
  [[ -z $(ls -A settings) ]] || fail "left: $(ls -A settings)"
done
expect 0 "Imported" "${import[@]}"
expect 0 "1950" "$vokcube" periods fill Never --interval year --from 1950-01-01 --last 1 \
  --settings-folder settings
mkdir many none
cp "$data"/*.csv many
cp "$data"/*.csv none
for _ in {1..30}; do tail -n +2 "$data/entries.csv"; done >> many/entries.csv
head -n 1 "$data/entries.csv" > none/entries.csv
head -n 200000 many/entries.csv > journal.csv

expect 3 "No workbook: no period meets the cube's dates 20" "${run[@]}" Never
[[ ! -e report.xlsX ]] || fail "a run without facts left a workbook"
expect 0 "Rows" "${run[@]}" Demo
cp report.xlsX report.xlsX.before
cp ledger.cub ledger.cub.before

old="report.xlsX is that of an earlier run"
expect 3 "$old" "${run[@]}" Never
kept report.xlsX
expect 1 "$old" "${run[@]}" Nothing
kept report.xlsX
expect 1 "$old" env VOKCUBE_REGISTRY=none.reg "$vokcube" run --settings-folder missing \
  --data-source Domestic --output report --periods Demo
kept report.xlsX
chmod 0444 settings/Log/*
chmod 0555 settings settings/Log
as_nobody=()
((EUID != 0)) || as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
chmod 0777 . report.xlsX
expect 1 "choose another settings folder" "${as_nobody[@]}" "${run[@]}" Demo
install -m 600 /dev/stdin settings/Qel.ini <<< $'[Xmla]\nPassword=secret'
expect 1 "Logins in Qel.ini are not used" "${as_nobody[@]}" "$vokcube" cube info http://127.0.0.1:1/ \
  --settings-folder settings
rm settings/Qel.ini
chmod 0755 settings settings/Log
mkdir -m 0700 locked
mkdir -m 0777 other
"$vokcube" settings import - --settings-folder other > said <<< "{\"dataSources\": [
  {\"SetName\": \"Hidden\", \"CubeFile\": \"$PWD/locked/ledger.cub\"}, {\"SetName\": \"Gone\", \"CubeFile\": \"gone.cub\"},
  {\"SetName\": \"Server\", \"CubeFile\": \"http://user:secret@host/xmla\"}]}"
((EUID != 0)) || chown -R 65534 other
for told in 'ledger.cub": Permission denied' 'gone.cub": No such file' "Server: http://host/xmla"; do
  expect 0 "$told" "${as_nobody[@]}" "$vokcube" info --settings-folder other
done
rm -r locked other
chmod 0644 settings/Log/*
kept report.xlsX
expect 1 "File too large. Raise the limit" bash -c 'ulimit -f 16 && exec "$@"' bash "${run[@]}" Demo
kept report.xlsX
expect 1 "File too large" bash -c 'ulimit -f 16 && exec "$@"' bash \
  "${build[@]}" data --output ledger.cub
kept ledger.cub

for signal in INT TERM HUP; do
  interrupt "$signal" 130 "nothing was written; $old" "${run[@]}" Demo
  kept report.xlsX
  interrupt "$signal" $((128 + $(kill -l "$signal"))) "" "${build[@]}" many --output ledger.cub
  kept ledger.cub
  interrupt "$signal" 130 "no folder was made" "$vokcube" cube new made/books journal.csv --settings-folder settings
  [[ ! -e made ]] || fail "SIG$signal left $(find made)"
done
# Another program has the settings; the caller has closed standard error.
hold_settings() {
  rm -f locked
  sqlite3 settings/CubToQel.mdb "BEGIN EXCLUSIVE" ".shell touch locked; sleep 4" &
  until [[ -e locked ]]; do sleep 0.05; done
}
hold_settings
expect 130 "nothing was written; $old" timeout --foreground --preserve-status 2 "${run[@]}" Demo
kept report.xlsX
wait
hold_settings
expect 0 "Rows" bash -c 'exec "$@" 2>&-' bash "${run[@]}" Demo
kept report.xlsX
interrupt KILL 137 "" "${build[@]}" many --output ledger.cub
cmp -s ledger.cub ledger.cub.before || fail "ledger.cub has changed"
interrupt KILL 137 "" "${run[@]}" Demo
expect 0 "Rows" "${run[@]}" Demo
kept report.xlsX
expect 0 "Rows" bash -c 'trap "" HUP; "$@" & sleep 0.1; kill -HUP $!; wait $!' bash "${run[@]}" Demo

# The reader of its lines has gone: of 60 runs those that end are logged, and the rest are left out.
jobs=$(for n in {1..60}; do echo "{\"dataSource\": \"Domestic\", \"periods\": \"Demo\", \"output\": \"reports/$n\"}"; done)
mkdir reports
echo "[${jobs//$'\n'/,}]" > jobs.json
status=0
"$vokcube" run --jobs jobs.json --threads 4 --log runs.log --settings-folder settings 2> said | head -n 1 > line || status=$?
[[ $status == 1 && $(< said) == "57: Standard output could not be written; the runs that had not begun were left out" ]] ||
  fail "a closed pipe: status $status"
reports=$(find reports -name '*.xlsX' | wc -l)
[[ $reports == [1-9]* && $reports -lt 60 && $(find reports -type f | wc -l) == "$reports" ]] ||
  fail "of a closed pipe: $(ls -A reports)"
[[ $(grep -c ' rows, ' runs.log) == "$reports" ]] || fail "$reports reports, the log: $(< runs.log)"

# Facts that memory is not to hold, and facts that can be read only once.
expect 0 "stored cells" "${build[@]}" many --output many.cub
mkdir temp
on_disk=("${build[@]}" many --memory 16 --temp temp --output)
(cd temp && interrupt KILL 137 "" "$vokcube" cube build --schema ../data/schema.xml --data ../many --output ledger.cub)
compgen -G 'temp/.vokcube-*' > /dev/null || fail "a killed build left nothing to remove"
expect 0 "stored cells" "${on_disk[@]}" spilled.cub
cmp many.cub spilled.cub || fail "facts from the disk make another cube"
expect 1 "File too large" bash -c 'ulimit -f 16 && exec "$@"' bash "${on_disk[@]}" ledger.cub
kept ledger.cub
if compgen -G 'temp/.vokcube-*' > /dev/null; then fail "left: $(echo temp/.vokcube-*)"; fi
expect 0 "stored cells" "${build[@]}" data --output piped.cub --facts <(gzip < data/entries.csv)
cmp ledger.cub piped.cub || fail "facts from a pipe make another cube"

# Two runs at once leave the workbook of one of them.
expect 0 "Rows" "${run[@]}" "Months 2024"
cp report.xlsX months
for _ in {1..5}; do
  "${run[@]}" "Months 2024" > /dev/null 2>&1 &
  expect 0 "" "${run[@]}" Demo
  wait
  cmp -s report.xlsX report.xlsX.before || cmp -s report.xlsX months || fail "neither run's workbook"
done

cp settings/CubToQel.mdb settings.before
expect 1 "Nothing was changed" bash -c 'ulimit -f 16 && exec "$@"' bash "${import[@]}"
chmod 0444 settings/CubToQel.mdb
expect 0 "Demo" "${as_nobody[@]}" "$vokcube" settings export --settings-folder settings
expect 1 "must not be written" "${as_nobody[@]}" "$vokcube" settings delete periods Demo \
  --settings-folder settings
chmod 0644 settings/CubToQel.mdb
cmp -s settings/CubToQel.mdb settings.before || fail "the settings have changed"
expect 1 "facts there and would have none" "${build[@]}" none --output ledger.cub
kept ledger.cub
head -c 5000 ledger.cub > damaged.cub
: > empty.cub
for file in damaged.cub empty.cub new.cub; do
  expect 0 "0 facts" "${build[@]}" none --output "$file"
done
expect 0 "0 facts" "${build[@]}" none --output ledger.cub --allow-empty
expect 3 "No workbook: the cube has no facts for what was asked" "${run[@]}" Demo

# What a command writes beside its work, or instead of it, takes the place of its own kind alone, and that
# is known before the work. Each line: words of the failure, and the command.
everything() { find . -type f ! -name said -exec sha256sum {} + | LC_ALL=C sort; }
settings() { "$vokcube" settings "$@" --settings-folder settings; }
language() { "$vokcube" language "$@"; }
list=("${build[@]}" bad --bad-rows)
jobs=("$vokcube" run --settings-folder settings --jobs jobs.json --log)
expect 0 "stored cells" "${build[@]}" data --output ledger.cub
mkdir bad
cp data/*.csv bad
sed -i '3s/[0-9.-]*$/x/' bad/entries.csv
sqlite3 bad.db ".import --csv bad/entries.csv entries" ".import --csv bad/dates.csv dates" \
  ".import --csv bad/files.csv files" ".import --csv bad/lines.csv lines" \
  ".import --csv bad/money.csv money" ".import --csv bad/opening.csv opening"
echo '[{"dataSource": "Domestic", "periods": "Demo", "output": "report"}]' > jobs.json
ln -s jobs.json link
ln -s . here
for _ in once again; do
  expect 0 "1 bad rows were left out" "${list[@]}" bad.txt --output listed.cub
  expect 0 "bad rows were left out" "${build[@]}" bad.db --bad-rows rows.txt --output listed.cub
  expect 0 "Rows" "${run[@]}" Demo --log own.log
  expect 0 "" settings export sets.json
  expect 0 "" language texts texts.csv
  expect 0 "Wrote" language build texts.csv Lang.rs
done
[[ $(wc -l < bad.txt) == 1 && $(wc -l < own.log) == 2 ]] || fail "a list or a log of another length"
tail -c +30 own.log > cut.log
expect 0 '"code":0' "${jobs[@]}" cut.log
expect 0 '0 "Domestic" "Demo"' bash -c '"$@" --log /dev/stdout | cat' bash "${run[@]}" Demo
expect 0 '0 "Domestic" "Demo"' bash -c 'echo any > any; "$@" --log /dev/stdout >> any; cat any' bash "${run[@]}" Demo
expect 0 '"dataSources"' settings export /dev/stdout
expect 1 "No space left" "${run[@]}" Demo --log /dev/full
printf 'not a registry' > bad.reg
expect 1 "The settings folder is not known" env VOKCUBE_REGISTRY=bad.reg "$vokcube" run --data-source Domestic \
  --periods Demo --output report --log unknown.log
grep -q ' 57 "Domestic"' unknown.log || fail "no line of a run without a settings folder"
before=$(everything)
while IFS='|' read -r words line; do
  eval "command=($line)"
  expect 1 "$words" "${command[@]}"
done << 'END'
not a cube|"${build[@]}" data --output data/entries.csv
the caller has opened|"${list[@]}" /dev/stdout --output listed.cub
the caller has opened|settings export /dev/stderr
there is a database|"${build[@]}" data --output settings/CubToQel.mdb
that file for something else|"${build[@]}" data --output data/schema.xml
not a list of bad rows|"${list[@]}" bad/entries.csv --output listed.cub
that file for something else|"${list[@]}" ./data/schema.xml --output listed.cub
there is a database|"${list[@]}" settings/CubToQel.mdb --output listed.cub
not a list of bad rows|"${list[@]}" ledger.cub --output listed.cub
that file for something else|"${list[@]}" here/new --output new
that file for something else|"${build[@]}" data --facts new --output new
Check that the folder exists|"${list[@]}" none/such/list --output listed.cub
a device or a pipe|"${list[@]}" /dev/null --output listed.cub
that file for something else|"$vokcube" cube refresh ledger.cub --bad-rows here/ledger.cub
not a log of runs|"${jobs[@]}" ledger.cub
not a log of runs|"${run[@]}" Demo --log data/entries.csv
that file for something else|"${jobs[@]}" link
that file for something else|"${run[@]}" Demo --log report.xlsX
that file for something else|"$vokcube" run --settings-folder none --jobs jobs.json --log none/CubToQel.mdb
not a settings document|settings export ledger.cub
there is a database|settings export settings/CubToQel.mdb
not a CSV file of texts|language texts data/schema.xml
that file for something else|language build texts.csv here/texts.csv
not a language table|language build texts.csv data/schema.xml
END
[[ $(everything) == "$before" ]] || fail "changed:" "$(everything | diff - <(echo "$before") || true)"
finish
