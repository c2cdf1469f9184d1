#!/usr/bin/env bash
# What a parent reads after a child's first levels: plays levels 1.2 and 1.4 (a wrong
# answer in each action) and starts 1.3, then opens the parents' section through the
# gate and checks every cell of the statistics grid, tab by tab, against the exported
# answer history; prints the report from the parents' button and with --report, and
# reads the PDF back (pages and text); refuses a missing folder and keeps an existing
# report when the new one cannot be printed.
# Usage: report.sh GAME
set -u
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
data="$work/data"

play() { # description, script, arguments...
    local what="$1" script="$2"
    shift 2
    if timeout 300 "$game" --headless --seed 2 --data-dir "$data" --automation "$script" "$@" > "$work/out" 2> "$work/err"; then
        echo "ok: $what"
    else
        fail "$what (exit $?)"; grep -v '^\[info\]' "$work/err" | tail -5
    fi
}

play "level 1.2 with a wrong answer" "$here/play-level-1.2.txt" --level 1.2
play "level 1.3 begun and left" "$here/leave-level-1.3.txt" --level 1.3
play "level 1.4 with a wrong answer in each action" "$here/play-level-1.4.txt" --level 1.4
"$game" --data-dir "$data" --export-data "$work/export.json" > /dev/null || fail "export of the player data"

# The walk: the gate, the statistics, then every cell of every tab as the history says.
mkdir -p "$work/home/Documents"
python3 - "$work/export.json" "$work/walk.txt" "$work/home/Documents" <<'PY' || fail "the expected cells could not be worked out"
import json, sys, datetime
exported = json.load(open(sys.argv[1]))
history = json.loads(exported["Statistics"])["answersHistory"]
today = datetime.date.today()
steps = ["expect-scene Title", "wait 0.5"]
steps += ["tap ProtectedSceneGuard/ParentGate/Content/Panel/Digit%s" % d for d in "1980"]
steps += ["expect-scene Parents", "tap ParentsCanvas/HelpPanel/StatisticsButton", "wait 0.5"]

def studied(item):
    return item["numberOfCorrectAnswers"] + item["numberOfMarkedAnswers"] > 0 or item["numberOfErrors"] > 0
def date(item):
    text = item["lastAnswerDate"]["_dateTime"]
    return "" if text.startswith("12/31/9999") else text[:16]
tabs = {
    "TabErrors": lambda i: str(i["numberOfErrors"] * 100 // (i["numberOfCorrectAnswers"] + i["numberOfMarkedAnswers"] + i["numberOfErrors"])),
    "TabDate": date,
    "TabLastRight": lambda i: "True" if i["lastAnswerWasCorrect"] else "False",
    "TabCorrect": lambda i: str(i["numberOfCorrectAnswers"] + i["numberOfMarkedAnswers"]),
    "TabWrong": lambda i: str(i["numberOfErrors"]),
    "TabRightWrong": lambda i: "%d/%d" % (i["numberOfCorrectAnswers"], i["numberOfErrors"]),
    "TabInRow": lambda i: "%d/%d" % (i["numberOfCorrectAnswers"] + i["numberOfMarkedAnswers"], i["numberOfCorrectAnswersInRow"]),
}
shown = 0
for tab, text in tabs.items():
    steps += ["tap StatisticsView/Tabs/" + tab, "wait-frames 2"]
    for a in range(13):
        for b in range(13):
            item = history[a * 13 + b]
            expected = text(item) if studied(item) else ""
            shown += expected != ""
            steps.append(("expect-text-at StatisticsView/Grid/Rows/Row%d/Cell%d %s" % (a, b, expected)).rstrip())
assert shown > 20, "too few answered facts to check: %d" % shown
wrong = [(a, b) for a in range(13) for b in range(13) if history[a * 13 + b]["numberOfErrors"] > 0]
assert wrong, "no wrong answer was recorded"
# The weakest fact heads the list to practise.
steps += ["tap StatisticsView/Tabs/TabHeatMap", "wait-frames 2"]
steps += ["expect-text-at StatisticsView/HeatMap/Cells/Heat%dx%d/ErrorPercentage %s" % (a, b, tabs["TabErrors"](history[a * 13 + b])) for a, b in wrong]
steps += ["tap StatisticsView/CloseButton", "wait 0.5"]
# The report from the parents' button lands in the Documents folder.
name = "hollowpine-tables-report-%04d-%02d-%02d.pdf" % (today.year, today.month, today.day)
# Printing runs beside the frame loop, which counts its time fast when headless.
steps += ["timeout 100000", "tap ParentsCanvas/HelpPanel/ReportButton",
          "expect-text-at ParentsCanvas/HelpPanel/ReportNote Report saved: %s/%s" % (sys.argv[3], name), "quit"]
open(sys.argv[2], "w").write("\n".join(steps) + "\n")
PY
# A home of its own for the Documents folder; the font cache stays where it is.
export XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}"
if HOME="$work/home" timeout 300 "$game" --headless --seed 2 --scene Parents --data-dir "$data" --automation "$work/walk.txt" > "$work/out" 2> "$work/err"; then
    echo "ok: every cell of the seven tabs reads as the answer history says"
else
    fail "the statistics grid differs from the answer history"; grep -v '^\[info\]' "$work/err" | tail -5
fi
button_report="$(ls "$work/home/Documents"/hollowpine-tables-report-*.pdf 2>/dev/null | head -1)"
[[ -n "$button_report" ]] && pdfinfo "$button_report" > /dev/null 2>&1 || fail "the parents' button wrote no readable report"

# The report from the command line, in English and in Arabic.
pages() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}'; }
if "$game" --data-dir "$data" --report "$work/report.pdf" > "$work/out" 2> "$work/err"; then
    [[ "$(pages "$work/report.pdf")" == 2 ]] || fail "the report has $(pages "$work/report.pdf") pages, not 2"
    pdftotext -layout "$work/report.pdf" "$work/report.txt"
    python3 - "$work/export.json" "$work/report.txt" <<'PY' || fail "the report's text does not match the player's data"
import json, sys, datetime
exported = json.load(open(sys.argv[1]))
history = json.loads(exported["Statistics"])["answersHistory"]
progress = json.loads(exported["levels_progress"])
text = open(sys.argv[2]).read()
problems = []
def expect(condition, message):
    if not condition: problems.append(message)
expect("Progress report" in text, "no title")
expect(datetime.date.today().strftime("%B") in text, "no date of today")
done = progress["activeLevelId"] - 1
expect(("Levels done: %d of" % done) in text, "levels done is not %d" % done)
expect("Time played: 0 h" in text, "no time played")
studied = sum(1 for i in history if i["numberOfCorrectAnswers"] + i["numberOfMarkedAnswers"] + i["numberOfErrors"] > 0)
expect(("Facts answered: %d of 169" % studied) in text, "facts answered is not %d" % studied)
for index, item in enumerate(history):
    if item["numberOfErrors"] > 0:
        a, b = divmod(index, 13)
        line = "%d × %d = %d: wrong %d of" % (a, b, a * b, item["numberOfErrors"])
        expect(line in text, "the fact to practise %r is missing" % line)
for p in problems: print("   ", p)
sys.exit(1 if problems else 0)
PY
    echo "ok: the report prints two pages with the levels, the time and the facts to practise"
else
    fail "--report failed: $(cat "$work/err")"
fi
if "$game" --data-dir "$data" --language ar --report "$work/report-ar.pdf" > /dev/null 2>&1 &&
    pdftotext "$work/report-ar.pdf" - | grep -q "تقرير التقدم"; then
    echo "ok: the report prints in Arabic"
else
    fail "no Arabic report"
fi

# A folder that is not there: a clear message and status 1.
"$game" --data-dir "$data" --report "$work/no/such/folder/r.pdf" > /dev/null 2> "$work/err"
status=$?
[[ $status == 1 ]] || fail "a missing folder gave status $status"
grep -q "does not exist" "$work/err" || fail "no clear message for a missing folder: $(cat "$work/err")"
# A printer that fails leaves the report already there as it was.
cp "$work/report.pdf" "$work/kept.pdf"
HP_REPORT_PROGRAM=/bin/false "$game" --data-dir "$data" --report "$work/report.pdf" > /dev/null 2>&1 &&
    fail "a failing printer was reported as a success"
cmp -s "$work/report.pdf" "$work/kept.pdf" || fail "a failed print changed the report already there"
ls "$work"/report.pdf.partial-* > /dev/null 2>&1 && fail "a partial report was left behind"

if ((failures)); then echo "report.sh: $failures failures"; exit 1; fi
echo "report.sh: ok"
