#!/usr/bin/env bash
# Side-by-side per-frame cost of scripted nodes: our engine against Godot 3 (GDScript).
#
# The same workloads on both sides; the first three at 1,000 / 10,000 / 100,000 nodes:
#   nothing          Update / _process does nothing
#   accumulate       it adds the frame's delta to a float of its own
#   accumulate_move  it adds the delta to its float and moves its transform by (delta, 0, 0)
# and pooled bullets at 1,000 / 10,000 bullets alive (--bullets):
#   bullets          a turning gun hands out N bullets a second from a pool, each placed at its
#                    muzzle; each flies forward by speed x delta every frame and goes back to
#                    the pool after its lifetime of 1 s, so that about N are alive. Ours: the
#                    kit's Bullet and PoolManager; Godot: bullet.gd on Spatial nodes with a free
#                    list in bullet_pool.gd (a free bullet stops processing and is hidden, and
#                    stays in the tree).
# Ours:  build/<preset>/bin/peer_workloads_bench (bench/PeerWorkloadsBench.cpp), Google Benchmark.
# Godot: bench/peers/godot/ (peer_main.gd times whole frames inside Godot with OS.get_ticks_usec,
#        so process start-up and node creation are not counted), run by Debian's godot3-server
#        headless with --fixed-fps 60 (every frame gets delta 1/60 and nothing waits for the clock).
# Each side's cost per node per frame is (frame time with N nodes - empty frame time) / N, the
# empty frame being measured in the same run; for bullets the divisor is the number of bullets
# alive, as each side counted it. Runs alternate (ours, Godot, ours, Godot, ...);
# the table shows the median over the runs of each side, the ratio of the medians (Godot / ours)
# and the range of the ratios of the runs taken in pairs (our run i, then Godot's run i).
#
# An Update that does nothing compiles away on our side (the frame loop calls each class's Update
# directly, so an empty one leaves an empty loop): its cost per node is then the noise between two
# frame timings divided by N, and may come out at zero or below. Below 0.01 ns per node-frame the
# table shows "<0.01" and the ratio against 0.01 ns, as a lower bound (">").
#
# Both sides check that the work was done: ours reports the Update list size and, for the
# accumulating workloads, the Update calls per node in one checked frame (must be 1); Godot
# reports how many nodes are processing (must be N), the _process calls per node per frame from
# the accumulated deltas (must be 1) and whether each moved node's position equals its sum.
# For bullets both sides time the frames only once the pool has stopped growing, and report the
# live bullets counted over one lifetime after the timed frames (within 5 % of N), the copies the
# pool made during the timed frames (must be 0) and whether every live bullet is where its speed
# and age put it along its own forward axis; ours also its heap allocations per timed frame
# (must be 0), Godot also whether exactly the processing bullets are visible.
#
# Usage: bench/peers/compare_godot.sh [options]
#   --build-dir DIR   build folder holding bin/peer_workloads_bench (default: <repo>/build/release)
#   --runs N          runs per side, at least 5 (default 5)
#   --workloads "A B" workloads to run, from: nothing accumulate accumulate_move bullets
#                     (default: all of them)
#   --nodes "A B C"   node counts of nothing, accumulate, accumulate_move (default "1000 10000 100000")
#   --bullets "A B"   bullets alive in the bullets workload (default "1000 10000")
#   --min-time S      Google Benchmark's --benchmark_min_time for our side (default 0.5)
#   --godot-usec US   least timed span of each Godot measurement in microseconds (default 1000000)
#   --timeout S       limit for one Godot process (default 300)
#   --keep DIR        keep the raw outputs of every run in DIR (default: a temporary folder, removed)
# Needs: bash, awk, sort, timeout, and godot3-server (`apt-get install godot3-server`); this
# script installs nothing. Godot runs in a temporary copy of bench/peers/godot/ and writes no log
# files (the project turns them off); it still makes an empty folder for the project under
# ~/.local/share/godot/app_userdata/. Build ours first:
#   cmake --preset release && cmake --build build/release --target peer_workloads_bench
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build_dir="$repo/build/release"
runs=5
node_counts="1000 10000 100000"
bullet_counts="1000 10000"
all_workloads="nothing accumulate accumulate_move bullets"
workloads="$all_workloads"
min_time=0.5
godot_usec=1000000
godot_timeout=300
keep=""

die() { echo "compare_godot.sh: $*" >&2; exit 1; }

while [[ $# -gt 0 ]]; do
    case "$1" in
        --build-dir) build_dir="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --workloads) workloads="$2"; shift 2 ;;
        --nodes) node_counts="$2"; shift 2 ;;
        --bullets) bullet_counts="$2"; shift 2 ;;
        --min-time) min_time="$2"; shift 2 ;;
        --godot-usec) godot_usec="$2"; shift 2 ;;
        --timeout) godot_timeout="$2"; shift 2 ;;
        --keep) keep="$2"; shift 2 ;;
        -h|--help) sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        *) die "unknown option '$1' (see --help)" ;;
    esac
done

[[ "$runs" =~ ^[0-9]+$ && "$runs" -ge 5 ]] || die "--runs must be a whole number of at least 5"
for n in $node_counts; do [[ "$n" =~ ^[1-9][0-9]*$ ]] || die "--nodes takes positive whole numbers, not '$n'"; done
for n in $bullet_counts; do [[ "$n" =~ ^[1-9][0-9]*$ ]] || die "--bullets takes positive whole numbers, not '$n'"; done
[[ -n "${workloads// /}" ]] || die "--workloads names no workload"
for w in $workloads; do
    [[ " $all_workloads " == *" $w "* ]] || die "unknown workload '$w' (known: $all_workloads)"
done

ours_bin="$build_dir/bin/peer_workloads_bench"
[[ -x "$ours_bin" ]] || die "$ours_bin not found; build it first:
  cmake --preset release && cmake --build build/release --target peer_workloads_bench"
if ! command -v godot3-server > /dev/null; then
    echo "compare_godot.sh: godot3-server is not installed. Install it with:" >&2
    echo "  apt-get install godot3-server" >&2
    exit 2
fi

declare -A bench_name=([nothing]=BM_PeerNothing [accumulate]=BM_PeerAccumulate [accumulate_move]=BM_PeerAccumulateMove
    [bullets]=BM_PeerBullets)

counts_of() {  # the sizes a workload runs at
    if [[ "$1" == bullets ]]; then echo $bullet_counts; else echo $node_counts; fi
}

if [[ -n "$keep" ]]; then
    mkdir -p "$keep"
    work="$(cd "$keep" && pwd)"
else
    work="$(mktemp -d "${TMPDIR:-/tmp}/quorvel-peers-XXXXXX")"
    trap 'rm -rf "$work"' EXIT
fi
# Godot runs in a copy of the project, so that nothing it writes lands in the repository.
project="$work/godot-project"
mkdir -p "$project"
cp "$here"/godot/project.godot "$here"/godot/*.gd "$project/"

# Godot reads the locale from LANG; with "C" it logs errors, with en_US.UTF-8 it does not (it
# only parses the name, so the locale need not be installed).
godot_env=(env LANG=en_US.UTF-8)

# One Godot measurement: prints "<frame ns> <nodes or live bullets>" or fails with the reason.
godot_measure() {
    local workload="$1" nodes="$2" log="$3" status=0
    timeout "$godot_timeout" "${godot_env[@]}" godot3-server --path "$project" --fixed-fps 60 -s peer_main.gd \
        --workload="$workload" --nodes="$nodes" --min-usec="$godot_usec" > "$log" 2>&1 || status=$?
    # godot3-server exits 0 even on script parse errors: the log is what tells.
    [[ $status -eq 124 ]] && die "Godot timed out after ${godot_timeout}s ($workload, $nodes nodes); see $log"
    grep -q "SCRIPT ERROR" "$log" && die "Godot reported a script error ($workload, $nodes nodes):
$(grep -A2 "SCRIPT ERROR" "$log" | head -6)"
    grep -q "^PEER_ERROR" "$log" && die "$(grep "^PEER_ERROR" "$log")"
    local line
    line="$(grep "^PEER_RESULT" "$log" | tail -1)" || die "Godot printed no result (exit $status); see $log"
    awk -v line="$line" -v workload="$workload" -v want="$nodes" 'BEGIN {
        n = split(line, parts, " ")
        for (i = 2; i <= n; ++i) { split(parts[i], kv, "="); v[kv[1]] = kv[2] }
        expected = workload == "baseline" ? 0 : want
        if (workload == "bullets") {
            if (v["nodes"] != want || v["live"] < 0.95 * want || v["live"] > 1.05 * want) {
                printf "Godot: %s bullets alive on average (%s to %s; expected about %d)\n", v["live"], v["fewest_live"], v["most_live"], want > "/dev/stderr"; exit 1
            }
            if (v["pool_growth"] != "0") {
                printf "Godot: the pool made %s bullets during the timed frames (expected 0)\n", v["pool_growth"] > "/dev/stderr"; exit 1
            }
            if (v["moved_ok"] != "True") { print "Godot: a bullet is not where its speed and age put it" > "/dev/stderr"; exit 1 }
            if (v["shown_ok"] != "True") { print "Godot: a bullet is visible while free or hidden while flying" > "/dev/stderr"; exit 1 }
            print v["frame_ns"], v["live"], v["pool"], v["pool_growth"]
            exit 0
        }
        if (v["nodes"] != expected || v["processing"] != expected) {
            printf "Godot: %s nodes, %s of them processing (expected %d)\n", v["nodes"], v["processing"], expected > "/dev/stderr"; exit 1
        }
        if (workload ~ /^accumulate/ && (v["calls_per_node_frame"] < 0.999 || v["calls_per_node_frame"] > 1.001)) {
            printf "Godot: %s _process calls per node per frame (expected 1)\n", v["calls_per_node_frame"] > "/dev/stderr"; exit 1
        }
        if (v["moved_ok"] != "True") { print "Godot: a node did not move by its accumulated delta" > "/dev/stderr"; exit 1 }
        print v["frame_ns"], expected
    }' || die "Godot's checks failed ($workload, $nodes nodes); see $log"
}

# Our run: one benchmark process for every workload and node count, JSON out.
ours_run() {
    local json="$1" filter="BM_PeerBaseline" workload
    for workload in $workloads; do
        filter+="|${bench_name[$workload]}/($(echo $(counts_of "$workload") | tr ' ' '|'))"
    done
    filter="^($filter)/real_time\$"
    "$ours_bin" --benchmark_filter="$filter" --benchmark_min_time="$min_time" \
        --benchmark_format=json > "$json" 2> "$json.stderr" || die "$ours_bin failed; see $json.stderr"
}

# From our JSON, per benchmark: "<name> <real time in ns> <update list> <calls/node-frame>
# <live bullets> <pool size> <pool growth> <allocs/frame> <moved ok>", "-" for a counter it lacks.
ours_table() {
    awk '
        function shown(v) { return v == "" ? "-" : v + 0 }
        function flush() {
            if (name != "")
                print name, t * scale[unit], (list == "" ? "-" : sprintf("%d", list + 0)), shown(calls), shown(live),
                    shown(pool), shown(growth), shown(allocs), shown(moved)
            name = ""; t = ""; unit = "ns"; list = ""; calls = ""; live = ""; pool = ""; growth = ""; allocs = ""; moved = ""
        }
        BEGIN { scale["ns"] = 1; scale["us"] = 1e3; scale["ms"] = 1e6; scale["s"] = 1e9 }
        /^ *"name":/ { flush(); name = $2; gsub(/[",]/, "", name) }
        /^ *"real_time":/ { t = $2; gsub(/,/, "", t) }
        /^ *"time_unit":/ { unit = $2; gsub(/[",]/, "", unit) }
        /^ *"update list":/ { list = $3; gsub(/,/, "", list) }
        /^ *"calls\/node-frame":/ { calls = $2; gsub(/,/, "", calls) }
        /^ *"live bullets":/ { live = $3; gsub(/,/, "", live) }
        /^ *"pool size":/ { pool = $3; gsub(/,/, "", pool) }
        /^ *"pool growth":/ { growth = $3; gsub(/,/, "", growth) }
        /^ *"allocs\/frame":/ { allocs = $2; gsub(/,/, "", allocs) }
        /^ *"moved ok":/ { moved = $3; gsub(/,/, "", moved) }
        END { flush() }' "$1"
}

results="$work/results.txt"  # "<side> <run> <workload> <nodes> <ns per node-frame>"
checks="$work/bullet-checks.txt"  # "<side> <run> <bullets> <live> <pool size> <pool growth> <allocs/frame>"
: > "$results"
: > "$checks"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
started="$(date '+%Y-%m-%d %H:%M:%S %Z')"

for ((run = 1; run <= runs; ++run)); do
    echo "run $run/$runs: ours" >&2
    json="$work/ours-$run.json"
    ours_run "$json"
    ours_table "$json" > "$work/ours-$run.txt"
    base="$(awk '$1 == "BM_PeerBaseline/real_time" { print $2 }' "$work/ours-$run.txt")"
    [[ -n "$base" ]] || die "no BM_PeerBaseline in $json"
    for workload in $workloads; do
        for nodes in $(counts_of "$workload"); do
            row="$(awk -v name="${bench_name[$workload]}/$nodes/real_time" '$1 == name' "$work/ours-$run.txt")"
            [[ -n "$row" ]] || die "$ours_bin has no ${bench_name[$workload]}/$nodes (it runs 1000, 10000 and 100000 nodes; 1000 and 10000 bullets)"
            read -r _ frame_ns list calls live pool growth allocs moved <<< "$row"
            divisor="$nodes"
            if [[ "$workload" == bullets ]]; then
                awk -v l="$live" -v n="$nodes" 'BEGIN { exit !(l != "-" && l >= 0.95 * n && l <= 1.05 * n) }' ||
                    die "ours: $live bullets alive on average (expected about $nodes)"
                [[ "$growth" == 0 ]] || die "ours: the pool made $growth copies during the timed frames ($nodes bullets)"
                [[ "$allocs" == 0 ]] || die "ours: $allocs heap allocations per timed frame ($nodes bullets; expected 0)"
                [[ "$moved" == 1 ]] || die "ours: a bullet is not where its speed and age put it ($nodes bullets)"
                divisor="$live"
                echo "ours $run $nodes $live $pool $growth $allocs" >> "$checks"
            else
                [[ "$list" == "$nodes" ]] || die "ours: update list of $list for $nodes nodes ($workload)"
            fi
            if [[ "$workload" == accumulate* ]]; then
                awk -v c="$calls" 'BEGIN { exit !(c > 0.999 && c < 1.001) }' ||
                    die "ours: $calls Update calls per node per frame ($workload, $nodes nodes)"
            fi
            awk -v run="$run" -v w="$workload" -v n="$nodes" -v f="$frame_ns" -v b="$base" -v d="$divisor" \
                'BEGIN { printf "ours %d %s %d %.4f\n", run, w, n, (f - b) / d }' >> "$results"
        done
    done

    echo "run $run/$runs: Godot" >&2
    # A failed measurement stops the script: the assignment carries the status, a here-string would not.
    measured="$(godot_measure baseline 0 "$work/godot-$run-baseline.log")"
    read -r base _ <<< "$measured"
    for workload in $workloads; do
        for nodes in $(counts_of "$workload"); do
            measured="$(godot_measure "$workload" "$nodes" "$work/godot-$run-$workload-$nodes.log")"
            read -r frame_ns divisor pool growth <<< "$measured"
            [[ "$workload" == bullets ]] && echo "godot $run $nodes $divisor $pool $growth -" >> "$checks"
            awk -v run="$run" -v w="$workload" -v n="$nodes" -v f="$frame_ns" -v b="$base" -v d="$divisor" \
                'BEGIN { printf "godot %d %s %d %.4f\n", run, w, n, (f - b) / d }' >> "$results"
        done
    done
done
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"
godot_build="$(grep -ho 'debug_build=[A-Za-z]* editor_build=[A-Za-z]*' "$work"/godot-1-baseline.log | head -1)"

floor_ns=0.01  # the least cost per node-frame the table shows for our side (see above)

median() {  # the median of the numbers on stdin
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

report() {
    echo
    echo "Cost per node per frame (ns; bullets: per live bullet per frame), median of $runs alternating runs per side;" \
        "started $started"
    echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//');" \
        "load average before: $load_before, after: $load_after"
    echo "ours: $ours_bin (min time ${min_time}s per figure); Godot: godot3-server" \
        "$(godot3-server --version 2> /dev/null | head -1 || true) ($godot_build), --fixed-fps 60," \
        ">= ${godot_usec} us per figure"
    echo
    printf "%-16s %8s %10s %10s %11s %17s\n" workload nodes "ours ns" "Godot ns" "Godot/ours" "per-run ratios"
    for workload in $workloads; do
        for nodes in $(counts_of "$workload"); do
            ours="$(awk -v w="$workload" -v n="$nodes" '$1 == "ours" && $3 == w && $4 == n { print $5 }' "$results" | median)"
            godot="$(awk -v w="$workload" -v n="$nodes" '$1 == "godot" && $3 == w && $4 == n { print $5 }' "$results" | median)"
            # Godot's run i against our run i, the one just before it: the spread of the ratio.
            range="$(awk -v w="$workload" -v n="$nodes" '$3 == w && $4 == n { v[$1, $2] = $5; if ($2 > runs) runs = $2 }
                END {
                    for (r = 1; r <= runs; ++r) {
                        o = v["ours", r]
                        if (o < floor) { o = floor; bound = ">" }
                        x = v["godot", r] / o
                        if (lo == "" || x < lo) lo = x
                        if (hi == "" || x > hi) hi = x
                    }
                    if (lo == "") print "n/a"; else printf "%s%.0f-%.0fx", bound, lo, hi
                }' floor="$floor_ns" "$results")"
            awk -v w="$workload" -v n="$nodes" -v o="$ours" -v g="$godot" -v range="$range" -v floor="$floor_ns" 'BEGIN {
                if (o < floor) { shown = "<" floor; ratio = sprintf(">%.0fx", g / floor) }
                else { shown = sprintf("%.2f", o); ratio = sprintf("%.1fx", g / o) }
                printf "%-16s %8d %10s %10.1f %11s %17s\n", w, n, shown, g, ratio, range }'
        done
    done
    if [[ -s "$checks" ]]; then
        echo
        echo "bullets, checks over the runs (live: bullets alive on average over one lifetime after the timed"
        echo "frames; pool: copies made; growth: copies made during the timed frames; allocs: per timed frame):"
        printf "%-6s %8s %19s %15s %7s %7s\n" side bullets "live (lowest-most)" "pool" growth allocs
        awk '{ k = $1 " " $3; if (!(k in lo)) { order[++n] = k; lo[k] = hi[k] = $4; plo[k] = phi[k] = $5; g[k] = a[k] = 0 }
               if ($4 < lo[k]) lo[k] = $4; if ($4 > hi[k]) hi[k] = $4
               if ($5 < plo[k]) plo[k] = $5; if ($5 > phi[k]) phi[k] = $5
               if ($6 + 0 > g[k]) g[k] = $6 + 0; if ($7 == "-") a[k] = "-"; else if (a[k] != "-" && $7 + 0 > a[k]) a[k] = $7 + 0 }
             END { for (i = 1; i <= n; ++i) { k = order[i]; split(k, p, " ")
                     printf "%-6s %8d %9.1f-%-9.1f %7d-%-7d %7s %7s\n", p[1], p[2], lo[k], hi[k], plo[k], phi[k], g[k], a[k] } }' "$checks"
    fi
    echo
    echo "per-run figures (side run workload nodes ns):"
    sed 's/^/  /' "$results"
}
report | tee "$work/summary.txt"
[[ -n "$keep" ]] && echo "raw outputs kept in $work" || true
