#!/usr/bin/env bash
# Checks the shipped content with the quorvel command: every file loads, is in canonical form,
# and the committed schema and catalogue match what the code generates.
# Usage: check-content.sh <quorvel binary> <source dir> validate|canonical|generated|runexit|refuses|commandline|
#        escapes|savekeys|formatlink
set -euo pipefail
quorvel=$1
cd "$2"
mapfile -t files < <(find assets examples -name '*.json' | sort)
case "$3" in
  validate) "$quorvel" validate "${files[@]}" ;;
  canonical) "$quorvel" format --check "${files[@]}" ;;
  generated)
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    "$quorvel" schema "$out/schema"
    "$quorvel" catalogue > "$out/catalogue.txt"
    status=0
    diff -r schema "$out/schema" || { echo "schema/ is out of date: run quorvel schema schema"; status=1; }
    # docs/catalogue.md holds the catalogue inside a code block after its heading lines.
    sed -n '/^```text$/,/^```$/p' docs/catalogue.md | sed '1d;$d' > "$out/documented.txt"
    diff "$out/documented.txt" "$out/catalogue.txt" || { echo "docs/catalogue.md is out of date: run scripts/generate-docs.sh"; status=1; }
    exit $status ;;
  runexit)
    # A run that logged an error exits 1: here the data folder is a regular file, so the store's
    # save after half a second fails. The same scene with a usable folder exits 0.
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    touch "$out/not-a-folder"
    scene=tests/data/runexit/Scenes/Saver.scene.json
    "$quorvel" run "$scene" --headless --frames 40 --data-dir "$out/data" --assets tests/data/runexit > "$out/good.txt" 2>&1 ||
      { cat "$out/good.txt"; echo "a clean run exited non-zero"; exit 1; }
    if "$quorvel" run "$scene" --headless --frames 40 --data-dir "$out/not-a-folder" --assets tests/data/runexit > "$out/bad.txt" 2>&1; then
      cat "$out/bad.txt"; echo "a run whose save failed exited 0"; exit 1
    fi
    grep -Eq "the run logged [0-9]+ errors?$" "$out/bad.txt" || { cat "$out/bad.txt"; echo "no error count line"; exit 1; } ;;
  refuses)
    # A component's error refuses the file; a loop of parallel states is one.
    out=$(mktemp)
    trap 'rm -f "$out"' EXIT
    if "$quorvel" validate tests/data/runexit/Scenes/ParallelLoop.scene.json --assets tests/data/runexit > "$out" 2>&1; then
      cat "$out"; echo "validate accepted a loop of parallel states"; exit 1
    fi
    grep -q "error: object 2 'Walk': parallel states form a cycle: Walk -> Spin -> Walk" "$out" ||
      { cat "$out"; echo "no cycle error"; exit 1; } ;;
  savekeys)
    # One file has one owner: validate warns of a store with the data pack's key and of two
    # stores with one key, and passes.
    out=$(mktemp)
    trap 'rm -f "$out"' EXIT
    scene=tests/data/runexit/Scenes/SharedSaveKeys.scene.json
    "$quorvel" validate "$scene" --assets tests/data/runexit > "$out" 2>&1 || { cat "$out"; echo "validate failed"; exit 1; }
    grep -qF "$scene: warning: object 2 'Progress B': _SaveFileName 'Progress' is also the key of object 1 'Progress A'" "$out" ||
      { cat "$out"; echo "no shared-key warning"; exit 1; }
    grep -qF "$scene: warning: object 3 'Pack Clash': _SaveFileName 'GameData' is the data pack's key" "$out" ||
      { cat "$out"; echo "no pack-key warning"; exit 1; }
    [ "$(grep -c "warning" "$out")" -eq 2 ] || { cat "$out"; echo "other warnings"; exit 1; } ;;
  formatlink)
    # A link planted at the temporary name is not written through: the file it points to stays
    # as it was, and the formatted file is in place.
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    tr -d '\n' < assets/Animation/Platformer/Fall.asset.json > "$out/Fall.asset.json"
    printf 'victim' > "$out/victim"
    ln -s "$out/victim" "$out/Fall.asset.json.tmp"
    "$quorvel" format "$out/Fall.asset.json" || { echo "format failed"; exit 1; }
    [ "$(cat "$out/victim")" = victim ] || { echo "the file behind the link was written"; exit 1; }
    cmp -s "$out/Fall.asset.json" assets/Animation/Platformer/Fall.asset.json || { echo "not formatted"; exit 1; }
    [ "$(ls "$out")" = "$(printf 'Fall.asset.json\nvictim')" ] || { ls -l "$out"; echo "files left behind"; exit 1; } ;;
  commandline)
    # Command-line faults are named plainly and exit 2; a scene file runs from any folder with the
    # project above it, and a missing file is named as given, without a position.
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    expect() {  # expect <exit code> <line the output must hold> <quorvel arguments...>
      local code=$1 line=$2
      shift 2
      local got=0
      (cd "$out" && "$quorvel" "$@") > "$out/said.txt" 2>&1 || got=$?
      [ "$got" -eq "$code" ] || { cat "$out/said.txt"; echo "quorvel $*: exit $got, not $code"; exit 1; }
      grep -qxF -- "$line" "$out/said.txt" || { cat "$out/said.txt"; echo "quorvel $*: no line '$line'"; exit 1; }
    }
    expect 2 "quorvel: --frames must be a whole number of at least 1, not '0'" run ShootingRange --frames 0
    expect 2 "quorvel: --frames must be a whole number of at least 1, not '-1'" run ShootingRange --frames -1
    expect 2 "quorvel: --fixed-dt must be a number of seconds from 0.0001 to 1, not 'fast'" run ShootingRange --fixed-dt fast
    expect 2 "quorvel: --fixed-dt must be a number of seconds from 0.0001 to 1, not 'nan'" run ShootingRange --fixed-dt nan
    expect 2 "quorvel: --data-dir must name a folder, not ''" run ShootingRange --data-dir ""
    expect 2 "quorvel: --assets names a folder without a project: $out/project.json is not there" run Demo --assets "$out"
    expect 2 "quorvel: unknown command 'rnu'; the commands are run, validate, catalogue, schema and format" rnu x
    expect 1 "missing.scene.json: cannot be opened (No such file or directory)" validate missing.scene.json
    expect 1 "missing.scene.json: cannot be opened (No such file or directory)" run missing.scene.json --headless
    scene="$PWD/tests/data/runexit/Scenes/Saver.scene.json"
    expect 0 "scene 'Saver', 1 root objects:" run "$scene" --headless --frames 2 --data-dir "$out/data"
    # Renderers without a camera: validate warns, and the run says so once.
    nocamera="$PWD/tests/data/runexit/Scenes/NoCamera.scene.json"
    expect 0 "$nocamera: warning: no camera renders this scene" validate "$nocamera"
    expect 0 "quorvel run: no camera renders this scene: only its UI is drawn" run "$nocamera" --headless --frames 2
    [ "$(grep -c "no camera" "$out/said.txt")" -eq 1 ] || { cat "$out/said.txt"; echo "said more than once"; exit 1; }
    # A spawner with an interval far below a frame: validate warns, and the run makes a bounded
    # number of copies a frame instead of filling memory: 100 a frame, each living
    # three frames.
    tiny="$PWD/tests/data/runexit/Scenes/TinyInterval.scene.json"
    expect 0 "$tiny: warning: object 2 'Spawner': interval is 1e-10 s, shorter than a frame (0.01667 s at 60 frames per second): it fires at most 100 times a frame and falls behind" validate "$tiny"
    expect 0 "scene 'TinyInterval', 302 root objects:" run "$tiny" --headless --frames 30 ;;
  escapes)
    # Names and keys from a file are printed escaped: each fault one line, no control byte out.
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    sed -e 's/"Walk"/"Walk\\u001b[2J"/' -e 's/"Spin"/"Spin\\nX"/' tests/data/runexit/Scenes/ParallelLoop.scene.json \
      > "$out/Names.scene.json"
    printf '{"format": 1, "objects": [{"id": 1, "\\u001b]0;x\\u0007": 1}]}' > "$out/Key.scene.json"
    if "$quorvel" validate "$out/Names.scene.json" "$out/Key.scene.json" --assets tests/data/runexit > "$out/said.txt" 2>&1; then
      cat "$out/said.txt"; echo "validate accepted the faults"; exit 1
    fi
    grep -qxF "$out/Names.scene.json: error: object 2 'Walk\x1b[2J': parallel states form a cycle: Walk\x1b[2J -> Spin\nX -> Walk\x1b[2J" "$out/said.txt" &&
      grep -qxF "$out/Key.scene.json:1:57: objects[0].\x1b]0;x\x07: no such member" "$out/said.txt" ||
      { cat -v "$out/said.txt"; echo "a name or key was not printed escaped"; exit 1; }
    if LC_ALL=C grep -q '[[:cntrl:]]' "$out/said.txt"; then cat -v "$out/said.txt"; echo "a control byte was printed"; exit 1; fi ;;
esac
