#!/usr/bin/env python3
"""Packs a folder into a zip that is the same bytes whoever makes it, wherever and whenever.

Entries are in sorted order, folders before what they hold; each carries the time SOURCE_DATE_EPOCH
gives (in UTC: a zip's times have no zone), the mode a package carries (0755 for folders and
programs, 0644 for other files) and no owner, no access or change time and no other field of the
builder's file system. Without SOURCE_DATE_EPOCH the time is that of the newest file.

Usage: zip-folder.py <zip> <folder> [<name of the folder in the zip>]
  With a name the zip holds one folder of that name; without one, the folder's contents.
"""

import os
import stat
import sys
import time
import zipfile

# The first time a zip can hold (its dates count from 1980).
ZIP_EPOCH = 315532800


def entries(folder):
    """Every folder and file under folder, relative to it, sorted by path whatever the file system."""
    found = []
    for current, folders, files in os.walk(folder):
        folders.sort()
        relative = os.path.relpath(current, folder)
        for name in sorted(folders):
            found.append((os.path.normpath(os.path.join(relative, name)), True))
        for name in sorted(files):
            found.append((os.path.normpath(os.path.join(relative, name)), False))
    return sorted(found, key=lambda entry: entry[0].split(os.sep))


def stamp(folder, paths):
    if "SOURCE_DATE_EPOCH" in os.environ:
        seconds = int(os.environ["SOURCE_DATE_EPOCH"])
    else:
        seconds = max([os.lstat(os.path.join(folder, path)).st_mtime for path, _ in paths] or [time.time()])
    return time.gmtime(max(int(seconds), ZIP_EPOCH))[:6]


def main(arguments):
    if len(arguments) not in (2, 3):
        sys.exit(__doc__.split("\n\n")[-1])
    target, folder = arguments[0], arguments[1]
    top = arguments[2] if len(arguments) == 3 else None
    paths = entries(folder)
    when = stamp(folder, paths)
    written = target + ".partial"
    with zipfile.ZipFile(written, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        if top:
            paths = [(".", True)] + paths
        for path, is_folder in paths:
            source = os.path.join(folder, path)
            name = "/".join(part for part in [top] + path.split(os.sep) if part and part != ".")
            if not name:
                continue
            if os.path.islink(source):
                sys.exit(f"zip-folder.py: {source} is a link, which a zip for every system cannot hold")
            mode = stat.S_IFDIR | 0o755 if is_folder else stat.S_IFREG | (
                0o755 if os.stat(source).st_mode & 0o111 else 0o644)
            info = zipfile.ZipInfo(name + "/" if is_folder else name, date_time=when)
            info.create_system = 3  # the modes are Unix modes
            info.external_attr = mode << 16 | (0x10 if is_folder else 0)
            if is_folder:
                archive.writestr(info, b"", compress_type=zipfile.ZIP_STORED)
            else:
                with open(source, "rb") as contents:
                    archive.writestr(info, contents.read(), compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    os.replace(written, target)


if __name__ == "__main__":
    main(sys.argv[1:])
