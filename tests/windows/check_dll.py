#!/usr/bin/python3
"""Reads a Windows build of the plug-in back from the DLL file and checks what a host and
Windows see before any code runs: the machine type, the one export, imports from Windows
system DLLs only (the C++ runtime, winpthread and the image libraries linked in statically),
no symbol table, and the version block.

Usage: check_dll.py ARCH DLL    (ARCH: x86_64 or i686)
"""

import sys

import pefile

MACHINES = {"x86_64": pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"],
            "i686": pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"]}

# DLLs that every Windows installation has. Anything else would have to ship beside the
# plug-in, which a VST2 DLL cannot rely on.
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "d2d1.dll", "dwmapi.dll", "dwrite.dll",
    "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
    "oleaut32.dll", "rpcrt4.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll",
    "version.dll", "wininet.dll", "winmm.dll", "ws2_32.dll", "wsock32.dll",
}

VERSION_STRINGS = {
    "CompanyName": "Pellmar Audio",
    "FileDescription": "Kolbrin",
    "ProductName": "Kolbrin",
    "FileVersion": "3.0.0",
    "ProductVersion": "3.0.0",
}


def version_strings(pe):
    found = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            if entry.Key == b"StringFileInfo":
                for table in entry.StringTable:
                    for key, value in table.entries.items():
                        found[key.decode()] = value.decode()
    return found


def check(arch, path):
    pe = pefile.PE(path)
    results = []

    def expect(name, ok, detail=""):
        results.append((name, bool(ok), detail))

    expect("machine type", pe.FILE_HEADER.Machine == MACHINES[arch],
           hex(pe.FILE_HEADER.Machine))
    expect("is a DLL", pe.is_dll())

    exports = [s.name.decode() if s.name else f"#{s.ordinal}"
               for s in getattr(getattr(pe, "DIRECTORY_ENTRY_EXPORT", None), "symbols", [])]
    expect("exports VSTPluginMain only", exports == ["VSTPluginMain"], exports)

    imports = sorted(i.dll.decode().lower() for i in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []))
    foreign = [dll for dll in imports if dll not in SYSTEM_DLLS]
    expect("imports Windows system DLLs only", imports and not foreign, foreign or imports)

    expect("stripped", pe.FILE_HEADER.PointerToSymbolTable == 0 and pe.FILE_HEADER.NumberOfSymbols == 0,
           f"{pe.FILE_HEADER.NumberOfSymbols} symbols")

    strings = version_strings(pe)
    for key, wanted in VERSION_STRINGS.items():
        expect(f"version block {key}", strings.get(key) == wanted, repr(strings.get(key)))

    fixed = pe.VS_FIXEDFILEINFO[0] if getattr(pe, "VS_FIXEDFILEINFO", None) else None
    expect("fixed file version 3.0.0.0",
           fixed is not None and (fixed.FileVersionMS, fixed.FileVersionLS,
                                  fixed.ProductVersionMS, fixed.ProductVersionLS) == (0x30000, 0, 0x30000, 0),
           fixed and (hex(fixed.FileVersionMS), hex(fixed.FileVersionLS)))
    expect("fixed file type DLL", fixed is not None and fixed.FileType == 2, fixed and fixed.FileType)
    return results


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in MACHINES:
        print(__doc__)
        return 2
    arch, path = sys.argv[1], sys.argv[2]
    results = check(arch, path)
    for name, ok, detail in results:
        print(f"{'PASS' if ok else 'FAIL'} {arch} dll: {name}" + ("" if ok else f" ({detail})"))
    return 0 if all(ok for _, ok, _ in results) else 1


if __name__ == "__main__":
    sys.exit(main())
