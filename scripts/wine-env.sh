# Wine's settings for every Wine session this project starts: the run
# command, the tests (scripts/wine-run.sh for CTest, tests/e2e/session.py)
# and the measuring aids in tools/. Sourced by the scripts, which get them
# exported, and by tests/e2e/session.py through bash: each setting is one
# line that starts NAME=.
sorelan_caller_overrides=${WINEDLLOVERRIDES-}

# Wine's notes on what it does not implement silenced; its error messages
# kept, for build/wine.log and for the harness's report of a program that
# ends at start (two of them say that the two drivers below could not load).
WINEDEBUG='fixme-all'
# Wine's HID and USB bus drivers off. Wine hosts them in a winedevice.exe
# process that polls for game controllers, about 3 s of CPU a minute
# whatever runs, and wakes the program and the wineserver with it. Keys,
# the wheel and clicks reach the program through Wine's X11 driver, not
# these buses, and the click sound through its audio driver.
WINEDLLOVERRIDES='winebus.sys=d;wineusb.sys=d'

# Overrides the caller set of their own are kept, after ours: where both
# name a DLL, Wine takes the later, the caller's.
case $sorelan_caller_overrides in
    '') ;;
    "$WINEDLLOVERRIDES"*) WINEDLLOVERRIDES=$sorelan_caller_overrides ;;  # passed on by our scripts
    *) WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$sorelan_caller_overrides" ;;
esac
export WINEDEBUG WINEDLLOVERRIDES
unset sorelan_caller_overrides
