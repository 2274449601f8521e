# Wine settings for running the Windows builds' programs quickly and without dialogs.
# Source it, then call wine_prefix_ready <i686|x86_64> <prefix dir>, run programs, and
# wine_stop at the end.

wine_prefix_ready() {
    local arch=$1
    export WINEPREFIX=$(realpath -m "$2")
    export WINEDEBUG=-all,err+module
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    if [ "$arch" = x86_64 ]; then
        export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64
    else
        export WINEARCH=win32 WINELOADER=/usr/lib/wine/wine
    fi
    if [ ! -f "$WINEPREFIX/.tq-ready" ]; then
        echo "Creating the wine prefix $WINEPREFIX"
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        "$WINELOADER" wineboot -i >/dev/null 2>&1
        wine_configure_prefix
        wineserver -w
        touch "$WINEPREFIX/.tq-ready"
    fi
    # One wineserver for the whole run makes each program start in milliseconds.
    wineserver -p
    "$WINELOADER" wineboot >/dev/null 2>&1
}

wine_configure_prefix() {
    local reg="$WINEPREFIX/tq-settings.reg"
    cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Tahoma"="DejaVu Sans"
"Segoe UI"="DejaVu Sans"
REG
    "$WINELOADER" regedit "$reg" >/dev/null 2>&1
    # GDI+ finds the shared fonts only inside the prefix.
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp -n /usr/share/wine/fonts/*.ttf /usr/share/fonts/truetype/liberation/*.ttf \
        /usr/share/fonts/truetype/dejavu/*.ttf "$fonts"/ 2>/dev/null || true
}

# Without this a piped xvfb-run never returns.
wine_stop() {
    wineserver -k 2>/dev/null || true
}
