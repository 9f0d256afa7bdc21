#!/usr/bin/env bash
# Usage: checktables.sh OBJDUMP DLL
# Fails unless the DLL exports exactly its interface, in the order of the ordinals, and needs only Windows to load.
set -euo pipefail
tables=$("$1" -p "$2")

exports=(SetPrintOptions SetPrintPort SetLogLevel LogDebug LogTrace LogInfo LogWarn LogError LogFatal SetDiagHwnd
    SendStatisticMessage OpenDiag CloseDiag OverlayCurve ExportReport SetParam SetFileNameEncodeType)
grep -Eq '^Ordinal Base\s+1$' <<<"$tables"
[[ $(grep -c 'Export RVA' <<<"$tables") == "${#exports[@]}" ]]
diff <(printf 'CORVANE_%s\n' "${exports[@]}" | nl -v0 -w1 -s' ') \
    <(sed -En '/Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *([0-9]+)\] /\1 /p' <<<"$tables" | sort -n)

# Direct3D 9 and the shader compiler are missing here because they are loaded at run time.
windows='advapi32|bcrypt|d3d11|ddraw|dxgi|gdi32|kernel32|msimg32|msvcrt|opengl32|user32'
! sed -n 's/^\s*DLL Name: //p' <<<"$tables" | grep -Eiv "^($windows)\.dll$"
