#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# A CUPS scheduler of its own in DIR, beside the system's, with one queue "ZeilwerkPS": the
# generic PostScript driver writing what it sends to the printer into DIR/out/printer.ps (a
# file: device), so a benchmark can weigh what a printer would receive. Clients reach it
# with CUPS_SERVER=DIR/cups.sock; the system's scheduler and queues are left alone.
#   tools/cups-ps-file-queue.sh start DIR   -> prints the scheduler's pid; exit 3 when it
#                                               cannot be started (not root, no cupsd)
#   tools/cups-ps-file-queue.sh stop DIR PID
set -euo pipefail
queue=ZeilwerkPS
case "${1:-}" in
  start)
    dir=${2:?dir}
    if [ "$(id -u)" -ne 0 ] || [ ! -x /usr/sbin/cupsd ]; then
      echo "skipped: a CUPS scheduler of its own needs root and cupsd" >&2
      exit 3
    fi
    mkdir -p "$dir"/{spool,tmp,cache,state,log,out,ppd}
    # The driver's filters run as lp: they read the spool and write to the temporary folder.
    chmod 755 "$dir"
    chown root:lp "$dir/spool" "$dir/tmp" "$dir/out"
    chmod 1770 "$dir/spool" "$dir/tmp"
    chmod 775 "$dir/out"
    cat >"$dir/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
MaxJobs 0
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
    cat >"$dir/cups-files.conf" <<EOF
FileDevice Yes
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
EOF
    /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >/dev/null 2>&1 &
    pid=$!
    export CUPS_SERVER="$dir/cups.sock"
    for _ in $(seq 50); do
      lpstat -r 2>/dev/null | grep -q "is running" && break
      sleep 0.2
    done
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
      kill "$pid" 2>/dev/null || true
      echo "skipped: the scheduler did not start (see $dir/log/error_log)" >&2
      exit 3
    fi
    if ! lpadmin -p "$queue" -E -v "file://$dir/out/printer.ps" -m drv:///sample.drv/generic.ppd \
      -o printer-error-policy=abort-job; then
      kill "$pid" 2>/dev/null || true
      echo "skipped: no generic PostScript driver" >&2
      exit 3
    fi
    cupsenable "$queue"
    cupsaccept "$queue"
    echo "$pid"
    ;;
  stop)
    dir=${2:?dir}
    pid=${3:?pid}
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    ;;
  *)
    echo "usage: $0 start DIR | stop DIR PID" >&2
    exit 2
    ;;
esac
