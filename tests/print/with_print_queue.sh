#!/bin/sh
# with_print_queue.sh COMMAND [ARG...]
#
# Runs COMMAND against a print scheduler of its own, so tests can print for
# real without touching the machine's print system:
#
#   - starts `cupsd -f` with all of its state in a fresh temporary folder,
#     listening only on a local socket in that folder (no network port);
#   - adds one raw queue, "capture", makes it the default destination and
#     lets it accept jobs. Its backend copies the bytes of every job, as
#     received, to $PRINT_JOBS_DIR/job-<id>; nothing filters the data;
#   - runs COMMAND with this environment:
#       CUPS_SERVER     the scheduler's socket (every CUPS client honours it)
#       PRINT_JOBS_DIR  the folder the captured jobs land in
#       PRINT_QUEUE     the queue's name, for lpadmin/cupsreject/cupsdisable
#       HOME            a folder of its own (no ~/.cups/lpoptions applies)
#     with LPDEST and PRINTER unset;
#   - stops the scheduler and removes the folder however COMMAND ends, and
#     exits with COMMAND's status.
#
# A job file appears once the scheduler has run the backend, a moment after
# the job was accepted: poll for it. COMMAND may change the queue with the
# usual tools, e.g. `cupsreject "$PRINT_QUEUE"` or `cupsdisable "$PRINT_QUEUE"`.
#
# Needs the Debian packages cups-daemon and cups-client. Runs as root (the
# backend is installed mode 0700 so that the scheduler runs it as root and it
# can write into the folder).
set -eu

if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND [ARG...]" >&2
    exit 2
fi

CUPSD=$(command -v cupsd || echo /usr/sbin/cupsd)
LPADMIN=$(command -v lpadmin || echo /usr/sbin/lpadmin)
if [ ! -x "$CUPSD" ] || [ ! -x "$LPADMIN" ] || ! command -v lpstat >/dev/null; then
    echo "$0: cupsd, lpadmin and lpstat are needed (packages cups-daemon, cups-client)" >&2
    exit 2
fi

base=$(mktemp -d "${TMPDIR:-/tmp}/print-queue.XXXXXX")
cupsd_pid=
cleanup() {
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
    fi
    rm -rf "$base"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
trap 'exit 131' QUIT

# The scheduler checks that its folders are not writable by others.
chmod 0755 "$base"
mkdir -p "$base/etc" "$base/spool/tmp" "$base/cache" "$base/state" "$base/log" \
         "$base/bin/backend" "$base/jobs" "$base/home"
socket=$base/cups.sock

# Helper programs come from the system; only the backends are ours.
for dir in /usr/lib/cups/*; do
    name=$(basename "$dir")
    [ "$name" = backend ] || ln -s "$dir" "$base/bin/$name"
done

cat >"$base/bin/backend/capture" <<EOF
#!/bin/sh
# Without arguments: announce the device. With a job: copy its bytes.
if [ \$# -eq 0 ]; then
    echo 'direct capture "Unknown" "Capture"'
    exit 0
fi
if [ -n "\${6:-}" ]; then
    cat -- "\$6" >"$base/jobs/.job-\$1" || exit 1
else
    cat >"$base/jobs/.job-\$1" || exit 1
fi
mv "$base/jobs/.job-\$1" "$base/jobs/job-\$1"
EOF
chmod 0700 "$base/bin/backend/capture"

cat >"$base/etc/cupsd.conf" <<EOF
Listen $socket
Browsing No
WebInterface No
LogLevel warn
MaxLogSize 0
DefaultShared No
DefaultAuthType None
DefaultPolicy open
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy open>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF

cat >"$base/etc/cups-files.conf" <<EOF
ServerRoot $base/etc
RequestRoot $base/spool
TempDir $base/spool/tmp
CacheDir $base/cache
StateDir $base/state
ServerBin $base/bin
AccessLog $base/log/access_log
ErrorLog $base/log/error_log
PageLog $base/log/page_log
SystemGroup root
EOF

"$CUPSD" -f -c "$base/etc/cupsd.conf" -s "$base/etc/cups-files.conf" \
    </dev/null >"$base/log/cupsd.out" 2>&1 &
cupsd_pid=$!

tries=0
until lpstat -h "$socket" -r 2>/dev/null | grep -q 'is running'; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$cupsd_pid" 2>/dev/null; then
        echo "$0: the scheduler did not start" >&2
        cat "$base/log/cupsd.out" "$base/log/error_log" >&2 2>/dev/null || true
        exit 1
    fi
    sleep 0.1
done

"$LPADMIN" -h "$socket" -p capture -v capture:/ -E
"$LPADMIN" -h "$socket" -d capture

unset LPDEST PRINTER
export CUPS_SERVER="$socket" PRINT_JOBS_DIR="$base/jobs" PRINT_QUEUE=capture HOME="$base/home"

status=0
"$@" || status=$?
exit $status
