#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# A real print queue for the end-to-end tests: starts the CUPS scheduler with a cups-pdf
# queue named "ZeilwerkPDF" (printed jobs land as PDF files in ~/PDF/ of the printing user).
#   tools/cups-env.sh start   -> prints the scheduler's pid; exit 3 when not root (skipped)
#   tools/cups-env.sh stop PID
set -euo pipefail
queue=ZeilwerkPDF
case "${1:-}" in
  start)
    if [ "$(id -u)" -ne 0 ]; then
      echo "skipped: starting a CUPS scheduler and adding a queue needs root" >&2
      exit 3
    fi
    # Ask the scheduler itself: a stopped one can linger as a zombie process.
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
      mkdir -p /run/cups
      /usr/sbin/cupsd -f </dev/null >/dev/null 2>&1 &
      pid=$!
    else
      pid=$(pgrep -x -r S,R,D cupsd | head -n1)
    fi
    for _ in $(seq 50); do
      lpstat -r 2>/dev/null | grep -q "is running" && break
      sleep 0.2
    done
    ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" -o printer-error-policy=abort-job 2>/dev/null
    cupsenable "$queue"
    cupsaccept "$queue"
    lpadmin -d "$queue"
    echo "$pid"
    ;;
  stop)
    pid=${2:?pid}
    lpadmin -x "$queue" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
      lpstat -r 2>/dev/null | grep -q "is running" || break
      sleep 0.2
    done
    ;;
  *)
    echo "usage: $0 start | stop PID" >&2
    exit 2
    ;;
esac
