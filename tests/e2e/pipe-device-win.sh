# Shell functions of the Windows end-to-end runs (sourced): a folder holding a copy of a
# program with our setupapi.dll and hid.dll beside it, the simulated device served on a named
# pipe by E2EPipeDevice.exe, and the program run under wine with the stand-ins chosen.
# Uses $WINELOADER (set by the test scripts' wine prefix) or plain wine.

wine_loader=${WINELOADER:-wine}

# e2e_stand_in_folder <built folder> <folder> <program>...: copies the programs and the
# stand-ins from the build into <folder>.
e2e_stand_in_folder() {
    local built=$1 folder=$2
    shift 2
    mkdir -p "$folder"
    for file in "$@" setupapi.dll hid.dll E2EPipeDevice.exe; do
        cp "$built/$file" "$folder/" || return 1
    done
}

# e2e_device_start <folder> <description> <transcript>: serves the device; sets
# E2E_DEVICE_PIPE to its pipe's path for the programs run afterwards.
e2e_device_start() {
    local folder=$1
    rm -f "$folder/device-in" "$folder/device-path"
    mkfifo "$folder/device-in"
    E2E_DEVICE=$2 E2E_TRANSCRIPT=$3 "$wine_loader" "$folder/E2EPipeDevice.exe" <"$folder/device-in" \
        >"$folder/device-path" 2>"$folder/device-errors" &
    e2e_device_pid=$!
    exec {e2e_device_input}>"$folder/device-in"
    for _ in $(seq 300); do
        [ -s "$folder/device-path" ] && break
        sleep 0.05
    done
    export E2E_DEVICE_PIPE=$(head -n 1 "$folder/device-path" | tr -d '\r')
    [ -n "$E2E_DEVICE_PIPE" ] || { cat "$folder/device-errors" >&2; return 1; }
}

# e2e_device_stop: ends the device, which then adds its state to the transcript.
e2e_device_stop() {
    exec {e2e_device_input}>&-
    wait "$e2e_device_pid"
}

# e2e_run_win <folder> <program> <argument>...: runs the program from the folder with the
# stand-ins in place of the system's libraries.
e2e_run_win() {
    local folder=$1 program=$2
    shift 2
    WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}setupapi,hid=n,b" "$wine_loader" "$folder/$program" "$@"
}
