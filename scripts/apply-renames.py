#!/usr/bin/python3
"""Applies the renames that clang-tidy exported (-export-fixes) to the source tree, once each.

clang-apply-replacements cannot be trusted with this tree: a header reaches clang-tidy through
the include roots of several targets, so the same rename arrives under several paths, and a file
whose renames disagree is skipped whole. Here every path is resolved to the file in the tree,
identical renames count once, and a rename is applied only when it replaces one identifier by
another; anything else is listed and left for a person:
  - two different new names for the same identifier (a header seen from two definitions);
  - a replacement of something that is not the identifier (clang-tidy 14 rewrites a lambda's
    [&] when it renames a captured parameter);
  - a member whose name begins with F, which clang-tidy takes for the prefix (Form -> FOrm):
    it becomes FForm instead.
Usage: scripts/apply-renames.py ROOT FIXES.yaml...
"""
import os
import re
import sys

import yaml

NEWLINE = b"\n"
IDENTIFIER = re.compile(rb"[A-Za-z_][A-Za-z0-9_]*\Z")


def replacements(fix_files):
    for name in fix_files:
        with open(name, encoding="utf-8") as f:
            document = yaml.safe_load(f) or {}
        for diagnostic in document.get("Diagnostics") or []:
            message = diagnostic.get("DiagnosticMessage") or {}
            yield from message.get("Replacements") or []
            for note in diagnostic.get("Notes") or []:
                yield from note.get("Replacements") or []


def corrected(old, new):
    """The new name, with a member's own leading F kept apart from the prefix."""
    if old[:1] == b"F" and old[1:2].islower() and new == b"F" + old[1:2].upper() + old[2:]:
        return b"F" + old
    return new


def place(root, path, text, offset):
    return f"{os.path.relpath(path, root)}:{text.count(NEWLINE, 0, offset) + 1}"


def main():
    root = os.path.realpath(sys.argv[1])
    contents = {}
    planned = {}  # path -> {(offset, length): {new names}}
    refused = []
    for r in replacements(sys.argv[2:]):
        path = os.path.realpath(r["FilePath"])
        if not path.startswith(root + os.sep) or os.sep + "build" + os.sep in path[len(root):]:
            continue
        if path not in contents:
            with open(path, "rb") as f:
                contents[path] = f.read()
        offset, length = r["Offset"], r["Length"]
        old = contents[path][offset:offset + length]
        new = r["ReplacementText"].encode()
        where = place(root, path, contents[path], offset)
        if not (IDENTIFIER.match(old) and IDENTIFIER.match(new)):
            refused.append(f"{where}: not an identifier rename: {old!r} -> {new!r}")
            continue
        planned.setdefault(path, {}).setdefault((offset, length), set()).add(corrected(old, new))

    applied = 0
    for path, edits in planned.items():
        text = contents[path]
        last_start = len(text) + 1
        for (offset, length), names in sorted(edits.items(), reverse=True):
            where = place(root, path, text, offset)
            old = text[offset:offset + length]
            if len(names) > 1:
                refused.append(f"{where}: {old.decode()} has several new names: "
                               + ", ".join(sorted(n.decode() for n in names)))
                continue
            if offset + length > last_start:
                refused.append(f"{where}: overlapping renames at {old.decode()}")
                continue
            text = text[:offset] + names.pop() + text[offset + length:]
            last_start = offset
            applied += 1
        if text != contents[path]:
            with open(path, "wb") as f:
                f.write(text)
    print(f"{applied} renames applied in {len(planned)} files")
    for line in refused:
        print("left alone:", line)


if __name__ == "__main__":
    main()
