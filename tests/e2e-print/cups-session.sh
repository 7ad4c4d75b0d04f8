# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end print tests: a working folder and a CUPS scheduler with the test
# queue (tools/cups-env.sh). After start_cups_session TOOLS-DIR:
#   work              a fresh folder (also holds XDG_RUNTIME_DIR)
#   already_running   yes when a scheduler ran before (the test leaves it as it found it)
#   pid               the scheduler's pid
# Exits 77 (skipped) when not root or when the scheduler cannot be started.
start_cups_session() {
  local tools=$1 rc
  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: starting a CUPS scheduler and adding a queue needs root"
    exit 77
  fi
  work=$(mktemp -d)
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export HOME=${HOME:-/root}
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

  already_running=no
  lpstat -r 2>/dev/null | grep -q "is running" && already_running=yes
  set +e
  pid=$("$tools/cups-env.sh" start)
  rc=$?
  set -e
  if [ $rc -eq 3 ]; then echo "skipped: cups-env.sh cannot start the scheduler"; exit 77; fi
  [ $rc -eq 0 ] || { echo "FAIL: cups-env.sh start exited $rc"; exit 1; }
}

# The completed jobs of the queue at URI, one line each: ID,NAME,... (get-jobs.test).
completed_jobs() {  # URI
  ipptool -c "$1" "$(dirname "${BASH_SOURCE[0]}")/get-jobs.test" | tail -n +2
}

# The PDF cups-pdf wrote for job ID after MARKER was made: job numbers start again with a
# new scheduler, and an earlier test's PDF may bear the same number.
new_job_pdf() {  # ID MARKER
  local pdf=""
  for _ in $(seq 60); do
    pdf=$(find "$HOME/PDF" -maxdepth 1 -name "*job_$1.pdf" -newer "$2" 2>/dev/null | head -n1 || true)
    [ -n "$pdf" ] && break
    sleep 0.5
  done
  [ -n "$pdf" ] || { echo "FAIL: no PDF of job $1 in $HOME/PDF" >&2; exit 1; }
  echo "$pdf"
}

# The PDF cups-pdf wrote for the job ID at URI, made after MARKER, once it is whole: the job
# has completed and the file ends as a PDF ends and reads as one. cups-pdf makes the file before
# it fills it, and other jobs may arrive on the queue meanwhile. Fails after a minute.
complete_job_pdf() {  # URI ID MARKER
  local pdf
  for _ in $(seq 120); do
    if completed_jobs "$1" | cut -d, -f1 | grep -qx "$2"; then
      pdf=$(find "$HOME/PDF" -maxdepth 1 -name "*job_$2.pdf" -newer "$3" 2>/dev/null | head -n1 || true)
      if [ -n "$pdf" ] && tail -c 64 "$pdf" | grep -aq '%%EOF' && pdfinfo "$pdf" >/dev/null 2>&1; then
        echo "$pdf"
        return 0
      fi
    fi
    sleep 0.5
  done
  echo "FAIL: no complete PDF of job $2 in $HOME/PDF" >&2
  exit 1
}

# The job id at the end of a print's line ("..., job N").
job_of() {  # LINE
  sed -nE 's/.*, job ([0-9]+)$/\1/p' <<<"$1"
}

# A calibration file (32 bytes, as options.dat) with the four values, written to FILE.
write_calibration() {  # FILE LEFT TOP WIDTH HEIGHT
  python3 -c 'import struct, sys
open(sys.argv[1], "wb").write(struct.pack("<4d", *map(float, sys.argv[2:])))' "$@"
}

# The options.dat of an uncalibrated printer, written to FILE.
write_plain_calibration() {  # FILE
  write_calibration "$1" 0 0 100 100
}

# The newest completed job's id at URI, 0 when there is none.
last_job_id() {  # URI
  local id
  id=$(completed_jobs "$1" | cut -d, -f1 | sort -n | tail -1)
  echo "${id:-0}"
}

# The id of the newest job at URI completed after job LAST; fails after a minute without one.
wait_new_job() {  # URI LAST NAME
  local id=""
  for _ in $(seq 120); do
    id=$(completed_jobs "$1" | awk -F, -v last="$2" '$1 > last {print $1}' | sort -n | tail -n1)
    [ -n "$id" ] && break
    sleep 0.5
  done
  [ -n "$id" ] || { echo "FAIL: $3: no job completed" >&2; exit 1; }
  echo "$id"
}
