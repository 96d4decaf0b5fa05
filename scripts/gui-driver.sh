# Shared by scripts/acceptance and scripts/soak (sourced, not run): a virtual X server, the
# simulated sensor on loopback and the program, and the mouse and keyboard moves that drive
# it. Before sourcing set: root, build, work (a fresh temporary folder), shots (screenshot
# folder), name (prefix of progress lines). Starts nothing by itself.

pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

say() { echo "$name: $*"; }
die() {
    echo "$name: FAILED: $*" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$shots/failure.png" 2>/dev/null || true
    exit 1
}

# Where things are, measured from screenshots of the window as the program places it on a
# first start on a 1366 x 768 screen (English texts), relative to the main window's top-left
# corner; dialog entries relative to their dialog.
declare -A at=(
    [startup_range]="321 45"     # start-up dialog: combo "LaserSensorType"
    [startup_ethernet]="249 196" # start-up dialog: tab "Ethernet"
    [startup_create]="85 45"     # start-up dialog: "Create"
    [startup_port]="290 229"     # start-up dialog: combo "comboBox_Serial" (editable)
    [startup_connect]="85 216"   # start-up dialog: "Connect"
    [menu_language]="263 10"     # menu "语言" (the program starts in Chinese)
    [item_english]="285 54"      #   "English"
    [menu_language_en]="360 9"   # menu "Language" once English is chosen
    [item_chinese]="382 32"      #   "简体中文"
    [tool_connection]="651 39"   # tool bar: "Connection"
    [tool_write_all]="749 39"    # tool bar: "Write All Setting"
    [tool_compare_write]="815 39" # tool bar: "Compare and Write…" (after "Verify")
    [tool_save]="107 39"         # tool bar: "Save"
    [case_row_5]="29 705"        # case table, row of case 5
    [tab_out2]="320 265"         # output tabs
    [tab_out3]="398 265"
    [shape_arc]="325 350"        # "Arc" in the current output's tab
    [shape_fan]="325 445"        # "Fan" in the current output's tab
    [coord_row1_y]="400 569"     # coordinate table of the current output: row 1, "Y [mm]"
    [menu_display]="294 9"       # menu "Display"
    [item_cloud]="328 54"        #   "Disp Cloud"
    [menu_file]="19 9"           # menu "File"
    [prompt_close]="176 69"      # unsaved-changes prompt: "Close"
    [prompt_cancel]="268 69"     #   "Cancel"
    [idle]="1300 758"            # a place where the pointer hovers over nothing (status bar)
)
view_area="426x576+580+67"       # the field view, for finding handles and the live cloud
# The screen the program runs on; it opens maximised there on a first start.
screen_size=1366x768

# --- waiting, finding and clicking ---------------------------------------------------------

# wait_until SECONDS DESCRIPTION COMMAND...: retries COMMAND every 0.2 s until it succeeds.
wait_until() {
    local limit=$1 what=$2
    shift 2
    local deadline=$(($(date +%s) + limit))
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s)" -lt "$deadline" ] || die "waited ${limit}s for $what"
        sleep 0.2
    done
}
# A search can wait for ever on a window that is going away; it is asked again instead.
visible_window() { timeout 5 xdotool search --onlyvisible --name "$1" | head -n 1 | grep .; }
# xdotool says 1 when it finds none; a search cut short says nothing either way.
no_visible_window() {
    local status=0
    timeout 5 xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || status=$?
    [ "$status" -eq 1 ]
}
# window_closed WINDOW: WINDOW is no longer visible; a search cut short counts as still open.
window_closed() {
    local found status=0
    found=$(timeout 5 xdotool search --onlyvisible --name '.' 2>/dev/null) || status=$?
    [ "$status" -le 1 ] && ! grep -qx "$1" <<<"$found"
}
# Any visible top-level window other than the main window (message boxes, file dialog).
other_window() {
    local w
    for w in $(timeout 5 xdotool search --onlyvisible --name '.' 2>/dev/null); do
        [ "$w" = "$main" ] && continue
        # Tool tips and helper windows carry no title or the program's name.
        case "$(xdotool getwindowname "$w" 2>/dev/null)" in '' | fieldmark | 'Qt Selection'*) continue ;; esac
        echo "$w"
        return 0
    done
    return 1
}
# The window stays where the program placed it: the positions above are measured there. It
# must cover the screen, as a first start on a screen this small places it.
place_main() {
    sleep 0.5
    local size
    size=$(xdotool getwindowgeometry "$main" | awk '/Geometry:/{print $2}')
    [ "$size" = "$screen_size" ] || die "the window opened at $size, not over the whole $screen_size screen"
}
# A finished child stays a zombie until waited for; it counts as ended.
program_ended() {
    [ ! -e "/proc/$program" ] || [ "$(awk '{print $3}' "/proc/$program/stat" 2>/dev/null)" = Z ]
}
program_running() { ! program_ended; }
origin() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'; }
# click_in WINDOW NAME: left click at the table entry NAME relative to the window.
click_in() {
    local ox oy dx dy
    read -r ox oy <<<"$(origin "$1")"
    read -r dx dy <<<"${at[$2]}"
    # shellcheck disable=SC2086 # the click options are words
    xdotool mousemove $((ox + dx)) $((oy + dy)) click ${3:-1}
    sleep 0.4
}
click() { click_in "$main" "$@"; }
shot() {
    xdotool mousemove ${at[idle]}
    sleep "${2:-0.6}"
    import -window root "$shots/$1.png"
    say "screenshot $1.png"
}
# drag X1 Y1 X2 Y2: press, move in steps, release (screen coordinates).
drag() {
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    local i
    for i in $(seq 1 12); do
        xdotool mousemove $(($1 + ($3 - $1) * i / 12)) $(($2 + ($4 - $2) * i / 12))
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.4
}
# colour_box COLOUR: width, height and top-left corner of all pixels of that colour in the
# field view, on the screen as it is now.
colour_box() {
    import -window root "$work/find.png"
    convert "$work/find.png" -crop "$view_area" -fill black +opaque "$1" -trim \
        -format '%w %h %X %Y' info: 2>/dev/null
}
# Centre (screen coordinates) of the pixels of one colour inside the field view.
find_colour() {
    local box
    box=$(colour_box "$1") || return 1
    local w h x y
    read -r w h x y <<<"$box"
    [ "$w" -gt 4 ] && [ "$w" -lt 40 ] && [ "$h" -gt 4 ] && [ "$h" -lt 40 ] || return 1
    echo $((x + w / 2)) $((y + h / 2))
}
# find_colour_row COLOUR: two handles of that colour side by side on one row of the field
# view; prints the centres' x (left, right) and their common y.
find_colour_row() {
    local box
    box=$(colour_box "$1") || return 1
    local w h x y
    read -r w h x y <<<"$box"
    [ "$w" -gt 40 ] && [ "$h" -gt 4 ] && [ "$h" -lt 40 ] || return 1
    echo $((x + h / 2)) $((x + w - h / 2)) $((y + h / 2))
}
count_colour() {
    convert "$1" -crop "$view_area" +repage -fill black +opaque "$2" -fill white -opaque "$2" \
        -colorspace gray -format '%[fx:round(mean*w*h)]' info:
}
# answer_box TITLE WHAT SHOT: waits for the message box titled TITLE (the progress dialog
# comes and goes before it), screenshots it and presses its default button.
answer_box() {
    wait_until 60 "the message \"$1\" after $2" visible_window "^$1\$"
    say "message box \"$1\" after $2"
    shot "$3" 0.3
    xdotool key Return
    wait_until 10 "the message box to close" no_visible_window "^$1\$"
}

# --- X server, sensor, program -------------------------------------------------------------

start_x_server() {
    say "starting a virtual X server"
    exec 5>"$work/display"
    # 96 dots per inch: the standard density, where high-DPI scaling leaves sizes as they are.
    Xvfb -displayfd 5 -screen 0 "${screen_size}x24" -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    exec 5>&-
    wait_until 10 "the X server" grep -q . "$work/display"
    export DISPLAY=":$(head -n 1 "$work/display")"
    say "display $DISPLAY"
}

free_udp_port() {
    local port
    for port in $(shuf -i 42900-43899 -n 50); do
        if ! ss -Hlun "sport = :$port" | grep -q .; then
            echo "$port"
            return 0
        fi
    done
    return 1
}
# start_sensor [SIM OPTIONS...]: the simulated sensor on 127.0.0.1:8080, or on 127.0.0.60
# when 8080 is taken on 127.0.0.1; sets host, ssdp_port, sim_pid, sim_out and state.
start_sensor() {
    sim_out="$work/sim.out"
    state="$work/sensor-state.json"
    started_sim=0
    for host in 127.0.0.1 127.0.0.60; do
        if ss -Hltn "sport = :8080" | awk '{print $4}' | grep -Eq "^(\\*|0\\.0\\.0\\.0|\\[::\\]|$host):8080$"; then
            say "port 8080 on $host is taken"
            continue
        fi
        ssdp_port=$(free_udp_port) || die "no free UDP port for discovery"
        "$build/sim/fieldmark-sensor-sim" --host "$host" --port 8080 --ssdp "$host:$ssdp_port" \
            --mode tcp --state "$state" "$@" >"$sim_out" 2>&1 &
        sim_pid=$!
        pids+=($sim_pid)
        deadline=$(($(date +%s) + 5))
        while ! grep -qs '^ssdp ' "$sim_out" && kill -0 "$sim_pid" 2>/dev/null; do
            [ "$(date +%s)" -lt "$deadline" ] || break
            sleep 0.1
        done
        if grep -q '^ssdp ' "$sim_out"; then
            started_sim=1
            break
        fi
        say "the simulated sensor did not start on $host: $(cat "$sim_out")"
    done
    [ "$started_sim" = 1 ] || die "port 8080 is taken on 127.0.0.1 and 127.0.0.60; stop what uses it"
    say "simulated sensor: $(tr '\n' ' ' <"$sim_out")"
}

# start_program: the program with fresh stored settings, searching at the sensor; sets program.
start_program() {
    export XDG_CONFIG_HOME="$work/config"
    # The backups "Compare and Write…" keeps stay with the run.
    export XDG_DATA_HOME="$work/data"
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    export FIELDMARK_DISCOVERY_TARGET="$host:$ssdp_port"
    export LC_ALL=C.UTF-8
    # From a folder of its own, as a technician starts it: the file dialogs open there.
    mkdir -p "$work/projects"
    (cd "$work/projects" && exec "$build/app/fieldmark") >"$work/program.log" 2>&1 &
    program=$!
    pids+=($program)
}

# --- steps of a piece of work ---------------------------------------------------------------

# The start-up dialog's "Create" with "20米" on the Ethernet tab, with a screenshot before
# (named by $1) and after the choices ($2).
create_20m_ethernet() {
    wait_until 30 "the main window" visible_window '^MainWindow$'
    main=$(visible_window '^MainWindow$')
    place_main
    wait_until 10 "the start-up dialog" visible_window 'Fieldmark$'
    startup=$(visible_window 'Fieldmark$')
    sleep 1
    shot "$1"
    click_in "$startup" startup_range
    xdotool key Down Down Return
    sleep 0.3
    click_in "$startup" startup_ethernet
    sleep 1
    shot "$2"
    click_in "$startup" startup_create
    wait_until 10 "the start-up dialog to close" no_visible_window 'Fieldmark$'
    say "project created: 20 m, Ethernet"
}

# quit_program: "Quit" from the file menu; a project changed since its last save is closed
# without saving. Waits for the program to end.
quit_program() {
    click menu_file
    sleep 0.3
    xdotool key Up Return
    sleep 1
    if program_running && other_window >/dev/null; then
        click_in "$(other_window)" prompt_close
    fi
    wait_until 15 "the program to end" program_ended
    wait "$program" || die "the program ended with status $?"
}

# stop_sensor: ends the simulated sensor; its state file stays.
stop_sensor() {
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
}

# The language menu reads "语言" until English is chosen; the layout table is for English.
switch_to_english() {
    click menu_language
    click item_english
    place_main
}

# The window in Chinese, from English; switch_to_english leads back to where the table's
# places hold.
switch_to_chinese() {
    click menu_language_en
    click item_chinese
}

# shot_in_chinese NAME: the window as it is, in Chinese, as NAME-cn.png; then English again,
# so that the clicks of the table still meet what they are measured for.
shot_in_chinese() {
    switch_to_chinese
    shot "$1-cn" 1
    switch_to_english
}
