#!/usr/bin/env python3
"""Reads back the resources of the built host program: version numbers and texts, icon group 101 with its
icons, and the manifest's DPI awareness, execution level and Windows 10 compatibility. Exit code 77 when
the program could not be built here because mingw-w64 is missing."""
import argparse
import os
import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

SKIP = 77
RT_ICON = pefile.RESOURCE_TYPE["RT_ICON"]
RT_GROUP_ICON = pefile.RESOURCE_TYPE["RT_GROUP_ICON"]
RT_MANIFEST = pefile.RESOURCE_TYPE["RT_MANIFEST"]
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def resource_entries(pe, kind):
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == kind:
            for named in entry.directory.entries:
                for language in named.directory.entries:
                    data = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
                    yield named.id, data


def check_version(pe):
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        check(False, "no version resource")
        return
    fixed = pe.VS_FIXEDFILEINFO[0]
    check((fixed.FileVersionMS, fixed.FileVersionLS) == (0x00010000, 0x00000001), "file version is not 1.0.0.1")
    check((fixed.ProductVersionMS, fixed.ProductVersionLS) == (0x00010000, 0x00000001),
          "product version is not 1.0.0.1")
    texts = {}
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                texts.update({k.decode(): v.decode() for k, v in table.entries.items()})
    expected = {
        "FileVersion": "1.0.0+1",
        "ProductVersion": "1.0.0+1",
        "ProductName": "Rollvane",
        "FileDescription": "Rollvane",
        "InternalName": "rollvane_desk",
        "OriginalFilename": "rollvane_desk.exe",
    }
    for key, value in expected.items():
        check(texts.get(key) == value, f"version text {key} is {texts.get(key)!r}, expected {value!r}")


def check_icon(pe):
    groups = dict(resource_entries(pe, RT_GROUP_ICON))
    icons = dict(resource_entries(pe, RT_ICON))
    check(list(groups) == [101], f"icon groups are {list(groups)}, expected only 101")
    if 101 not in groups:
        return
    group = groups[101]
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    check(kind == 1 and count > 0, "icon group 101 is empty")
    sizes = set()
    for index in range(count):
        width, height, _, _, _, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * index)
        check(icon_id in icons and len(icons[icon_id]) == size, f"icon {icon_id} of group 101 is missing")
        check(bits == 32, f"icon {icon_id} has {bits} bits per pixel")
        sizes.add(width or 256)
    check({16, 32, 48, 256} <= sizes, f"icon sizes {sorted(sizes)} lack one of 16, 32, 48, 256")


def check_manifest(pe):
    manifests = dict(resource_entries(pe, RT_MANIFEST))
    check(list(manifests) == [1], f"manifests are {list(manifests)}, expected one with id 1")
    if 1 not in manifests:
        return
    root = ElementTree.fromstring(manifests[1])
    local = {element.tag.rsplit("}", 1)[-1]: element for element in root.iter()}
    awareness = local.get("dpiAwareness")
    check(awareness is not None and awareness.text.strip() == "PerMonitorV2", "not per-monitor v2 DPI aware")
    level = local.get("requestedExecutionLevel")
    check(level is not None and level.get("level") == "asInvoker", "does not run with the invoker's rights")
    operating_systems = [e.get("Id").lower() for e in root.iter() if e.tag.endswith("}supportedOS")]
    check(WINDOWS_10 in operating_systems, "Windows 10 compatibility is not declared")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--mingw", default="ON")
    options = parser.parse_args()
    if options.mingw.upper() in ("OFF", "FALSE", "0", ""):
        print("skipped, missing: mingw-w64")
        return SKIP
    if not os.path.exists(options.program):
        print(f"FAIL: {options.program} was not built")
        return 1

    pe = pefile.PE(options.program)
    check(pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"], "not a 64-bit program")
    check(pe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
          "not a Windows GUI program")
    check_version(pe)
    check_icon(pe)
    check_manifest(pe)
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("PASS resources")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
