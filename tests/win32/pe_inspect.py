#!/usr/bin/env python3
"""Inspects a built Vantrel.exe: headers, imports, manifest, version, icon and
the window definition, as Windows and the shell will read them.
Usage: pe_inspect.py <Vantrel.exe> <res dir> <x86|x64>"""
import io
import struct
import sys
import xml.etree.ElementTree as ET

import pefile

exe, res_dir, arch = sys.argv[1], sys.argv[2], sys.argv[3]
pe = pefile.PE(exe)
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: expected {expected!r}, got {got!r}")
    else:
        print(f"ok: {what}")


M = pefile.MACHINE_TYPE
check("machine", pe.FILE_HEADER.Machine,
      M["IMAGE_FILE_MACHINE_I386"] if arch == "x86" else M["IMAGE_FILE_MACHINE_AMD64"])
check("subsystem", pe.OPTIONAL_HEADER.Subsystem, pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"])

flags = pe.OPTIONAL_HEADER.DllCharacteristics
D = pefile.DLL_CHARACTERISTICS
check("ASLR (DYNAMIC_BASE)", bool(flags & D["IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE"]), True)
check("DEP (NX_COMPAT)", bool(flags & D["IMAGE_DLLCHARACTERISTICS_NX_COMPAT"]), True)
check("HIGH_ENTROPY_VA", bool(flags & D["IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA"]), arch == "x64")
# ASLR needs the relocations kept.
check("relocations present", hasattr(pe, "DIRECTORY_ENTRY_BASERELOC"), True)

SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "shell32.dll", "msvcrt.dll",
               "advapi32.dll", "ole32.dll", "oleaut32.dll", "oleacc.dll"}
imports = sorted(e.dll.decode().lower() for e in pe.DIRECTORY_ENTRY_IMPORT)
print("imports:", " ".join(imports))
check("imports from system DLLs only", [d for d in imports if d not in SYSTEM_DLLS], [])
for needed in ("user32.dll", "shell32.dll", "comctl32.dll"):
    check(f"imports {needed}", needed in imports, True)
functions = {i.name.decode() for e in pe.DIRECTORY_ENTRY_IMPORT for i in e.imports if i.name}
for fn in ("ShellExecuteW", "ChangeDisplaySettingsExW", "EnumDisplayDevicesW", "FindResourceW",
           "MessageBoxW", "InitCommonControlsEx", "IsDialogMessageW"):
    check(f"imports {fn}", fn in functions, True)


def resources():
    """{(type, name): [(lang, bytes)]} with ids as ints and names as str."""
    out = {}
    for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        tkey = str(t.name) if t.name is not None else t.id
        for n in t.directory.entries:
            nkey = str(n.name) if n.name is not None else n.id
            for lang in n.directory.entries:
                d = lang.data.struct
                out.setdefault((tkey, nkey), []).append(
                    (lang.id, pe.get_data(d.OffsetToData, d.Size)))
    return out


res = resources()
RT_ICON, RT_BITMAP, RT_RCDATA, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 2, 10, 14, 16, 24

# Manifest: exactly one, id 1.
manifests = [k for k in res if k[0] == RT_MANIFEST]
check("RT_MANIFEST resources", manifests, [(RT_MANIFEST, 1)])
check("one manifest language", len(res[(RT_MANIFEST, 1)]), 1)
root = ET.fromstring(res[(RT_MANIFEST, 1)][0][1])
V1, V3 = "{urn:schemas-microsoft-com:asm.v1}", "{urn:schemas-microsoft-com:asm.v3}"
COMPAT = "{urn:schemas-microsoft-com:compatibility.v1}"
WS2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
check("manifestVersion", root.get("manifestVersion"), "1.0")
dpi = root.findall(f".//{V3}windowsSettings/{WS2005}dpiAware")
check("dpiAware", [e.text for e in dpi], ["True/PM"])
deps = [e.attrib for e in root.findall(f"{V1}dependency/{V1}dependentAssembly/{V1}assemblyIdentity")]
check("common controls dependency", deps, [{
    "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
    "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df", "language": "*"}])
levels = [e.attrib for e in root.findall(f".//{V3}requestedExecutionLevel")]
check("requestedExecutionLevel", levels, [{"level": "asInvoker", "uiAccess": "false"}])
oses = [e.get("Id") for e in root.findall(f"{COMPAT}compatibility/{COMPAT}application/{COMPAT}supportedOS")]
check("supportedOS", oses, ["{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                            "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                            "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"])

# Version information.
check("one RT_VERSION", len([k for k in res if k[0] == RT_VERSION]), 1)
pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
fixed = pe.VS_FIXEDFILEINFO[0]
check("FILEVERSION", (fixed.FileVersionMS, fixed.FileVersionLS), (0x00010000, 0))
check("PRODUCTVERSION", (fixed.ProductVersionMS, fixed.ProductVersionLS), (0x00010000, 0))
check("FILEFLAGSMASK", fixed.FileFlagsMask, 0x3F)
check("FILEFLAGS", fixed.FileFlags, 0)
check("FILEOS", fixed.FileOS, 4)
check("FILETYPE", fixed.FileType, 1)
tables, translations = {}, []
for info in pe.FileInfo[0]:
    if info.Key == b"StringFileInfo":
        for table in info.StringTable:
            tables[table.LangID.decode()] = {k.decode(): v.decode() for k, v in table.entries.items()}
    elif info.Key == b"VarFileInfo":
        for var in info.Var:
            translations.append(var.entry)
check("string tables", list(tables), ["040904E4"] if "040904E4" in tables else ["040904e4"])
strings = next(iter(tables.values()), {})
check("version strings", strings, {"FileDescription": "Vantrel", "FileVersion": "1.0.0.0",
                                   "ProductName": "Vantrel", "ProductVersion": "1.0.0.0",
                                   "ProgramID": "example.zorvik.Vantrel"})
check("translation", [{k: (v.decode() if isinstance(v, bytes) else v) for k, v in t.items()} for t in translations],
      [{b"Translation": "0x0409 0x04e4"}])

# Icon MAINICON: five frames, 32 bits each; 256 px as PNG, the others bitmaps.
check("MAINICON group present", (RT_GROUP_ICON, "MAINICON") in res, True)
group = res.get((RT_GROUP_ICON, "MAINICON"), [(0, b"\0" * 6)])[0][1]
_, _, count = struct.unpack_from("<HHH", group, 0)
frames = []
for i in range(count):
    w, h, _, _, _, bpp, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
    data = res[(RT_ICON, icon_id)][0][1]
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        pw, ph = struct.unpack(">II", data[16:24])
        frames.append((w or 256, h or 256, bpp, "png", pw, ph, data[25] == 6))  # colour type 6: RGBA
    else:
        _, bw, bh, _, bbits = struct.unpack_from("<IiiHH", data, 0)
        frames.append((w or 256, h or 256, bpp, "bmp", bw, bh // 2, bbits == 32))
check("icon frames", sorted(frames), sorted([
    (16, 16, 32, "bmp", 16, 16, True), (24, 24, 32, "bmp", 24, 24, True), (32, 32, 32, "bmp", 32, 32, True),
    (48, 48, 32, "bmp", 48, 48, True), (256, 256, 32, "png", 256, 256, True)]))

# The window definition and the logo, byte for byte.
with open(f"{res_dir}/ufVantrel.dfm", "rb") as f:
    check("TFORM70 is ufVantrel.dfm", res.get((RT_RCDATA, "TFORM70"), [(0, b"")])[0][1], f.read())
with open(f"{res_dir}/logo.bmp", "rb") as f:
    check("LOGO is logo.bmp without its file header", res.get((RT_BITMAP, "LOGO"), [(0, b"")])[0][1], f.read()[14:])

for failure in failures:
    print("FAIL:", failure)
print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
