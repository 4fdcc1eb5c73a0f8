#!/usr/bin/env python3
"""The Windows build's copy of imported DLLs (shell/windows/ImportedDlls.cmake),
run by CMake on fake PE files: it follows imports through the search folders,
and refuses any binary built for another machine type than the target's.

    ImportedDllsTest.py IMPORTED_DLLS_CMAKE
"""
import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
MACHINES = {"x64": 0x8664, "x86": 0x014C, "arm64": 0xAA64}


def write_pe(path, machine, imports=()):
    """A DOS stub pointing at a PE header of the machine, then the imports
    as the fake objdump prints them."""
    header = b"MZ" + bytes(58) + struct.pack("<I", 64) + b"PE\0\0" + struct.pack("<H", MACHINES[machine])
    path.write_bytes(header + b"\n" + b"".join(b"\tDLL Name: %s\n" % name.encode() for name in imports))


def copy_dlls(work, machine):
    """Runs the copy into work/folder from work/search; its exit code and output."""
    objdump = work / "objdump"
    # objdump -p FILE: the file's own import lines are all the copy reads.
    objdump.write_text("#!/bin/sh\ncat \"$2\"\n")
    objdump.chmod(0o755)
    driver = work / "driver.cmake"
    driver.write_text(f"include({SCRIPT})\n"
                      f"blocklab_copy_imported_dlls(FOLDER {work}/folder MACHINE {machine} OBJDUMP {objdump}\n"
                      f"  STRIP /bin/true SEARCH {work}/search)\n")
    done = subprocess.run(["cmake", "-P", str(driver)], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class ImportedDlls(unittest.TestCase):
    def test_cases(self):
        # (name, target, the program's machine, the DLLs in the search folder,
        #  the DLLs then beside the program, or the binary refused)
        cases = [
            ("imports followed through a DLL", "x86", "x86",
             {"Qt6Core.dll": ("x86", ["zlib1.dll", "KERNEL32.dll"]), "zlib1.dll": ("x86", []),
              "unused.dll": ("x64", [])},
             ["Qt6Core.dll", "program.exe", "zlib1.dll"]),
            ("a DLL of another machine found", "x86", "x86",
             {"Qt6Core.dll": ("x86", ["zlib1.dll"]), "zlib1.dll": ("x64", [])},
             "zlib1.dll is built for x64, not for x86"),
            ("the program of another machine", "x64", "x86", {}, "program.exe is built for x86, not for x64"),
            ("neither x64 nor x86", "x64", "x64", {"Qt6Core.dll": ("arm64", [])},
             "Qt6Core.dll is built for 64aa, not for x64"),
        ]
        for name, target, program_machine, search, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as scratch:
                work = pathlib.Path(scratch)
                (work / "folder").mkdir()
                (work / "search").mkdir()
                write_pe(work / "folder" / "program.exe", program_machine, ["Qt6Core.dll"])
                for dll, (machine, imports) in search.items():
                    write_pe(work / "search" / dll, machine, imports)
                code, output = copy_dlls(work, target)
                if isinstance(expected, list):
                    self.assertEqual(code, 0, output)
                    self.assertEqual(sorted(p.name for p in (work / "folder").iterdir()), expected)
                else:
                    self.assertNotEqual(code, 0, output)
                    self.assertIn(expected, output.replace("\n  ", " "))


if __name__ == "__main__":
    SCRIPT = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main()
