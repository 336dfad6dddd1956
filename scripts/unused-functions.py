#!/usr/bin/env python3
"""Lists the functions of src/ that no code of the game, its server or its tools calls.

    scripts/unused-functions.py [--build DIR] [--jobs N] [--all]

A function counts as used when code of src/, server/, tools/ or support/ (what the tools share
with the tests) calls it, takes its address or names it in a template, anywhere but in its own
body; tests and benchmarks do not count. A virtual function counts as used when any function of
its override family is (a call through the base reaches them all), and so does an override of
a library's virtual function. Constructors, destructors and operators are not listed: the
library's templates call them where the parser does not look. Overloads are told apart.

Reads the compile commands of a configured tree (DIR, by default build/functions, configured
here each run) and parses the game library, the game, the server, the tools and support/
with libclang, each folder's sources in one batch (the shared headers are read once). Exits 1
when an unused function is not in scripts/unused-functions.allow (the justified ones,
"file::name(parameters) # reason"), or the list names one that is used now (or gone).
--all lists the listed ones too.

What to do with a function it lists: delete it only when the game's design does not name it.
One the design names (a service of a class, an overload, a flag and its setter) is part of
what the design describes, whether or not the game calls it yet: it stays, with the behaviour
the design gives it and a test of that behaviour, and its entry in the list says what it is
for. Where the design says the game calls it, the call is made instead.
"""
import argparse
import ctypes
import json
import multiprocessing
import os
import re
import shlex
import subprocess
import sys

# Debian's bindings live beside the system Python; another Python on the path may not see them.
sys.path.append("/usr/lib/python3/dist-packages")
try:
    import clang.cindex as ci
except ImportError:
    sys.exit("unused-functions.py: needs libclang's Python bindings (python3-clang-14)")

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# The code whose references count, and the code whose functions are listed.
CALLER_FOLDERS = tuple(os.path.join(ROOT, d) + os.sep for d in ("src", "server", "tools", "support"))
LISTED_FOLDER = os.path.join(ROOT, "src") + os.sep
# The targets whose sources are parsed (their folder in the build tree).
TARGETS = ("veltrane_lib", "veltrane", "veltrane-server", "veltrane_support", "content_tournament",
           "campaign_run", "make_seed_challenges")

K = ci.CursorKind
FUNCTION_KINDS = {K.FUNCTION_DECL, K.CXX_METHOD, K.FUNCTION_TEMPLATE}
SKIPPED_KINDS = {K.CONSTRUCTOR, K.DESTRUCTOR, K.CONVERSION_FUNCTION}
REFERENCE_KINDS = {K.DECL_REF_EXPR, K.MEMBER_REF_EXPR, K.CALL_EXPR, K.OVERLOADED_DECL_REF,
                   K.MEMBER_REF}


def bind_extra_functions():
    """Two functions of libclang that the bindings leave out."""
    lib = ci.conf.lib
    lib.clang_getOverriddenCursors.argtypes = [ci.Cursor, ctypes.POINTER(ctypes.POINTER(ci.Cursor)),
                                               ctypes.POINTER(ctypes.c_uint)]
    lib.clang_getOverriddenCursors.restype = None
    lib.clang_disposeOverriddenCursors.argtypes = [ctypes.POINTER(ci.Cursor)]
    lib.clang_disposeOverriddenCursors.restype = None
    lib.clang_getSpecializedCursorTemplate.argtypes = [ci.Cursor]
    lib.clang_getSpecializedCursorTemplate.restype = ci.Cursor


def template_of(cursor):
    """The template a function or member was made from, or None."""
    pattern = ci.conf.lib.clang_getSpecializedCursorTemplate(cursor)
    return None if pattern is None or pattern.kind.is_invalid() else pattern


def overridden(cursor):
    """The functions a method overrides directly (libclang's own list)."""
    found = ctypes.POINTER(ci.Cursor)()
    count = ctypes.c_uint()
    ci.conf.lib.clang_getOverriddenCursors(cursor, ctypes.byref(found), ctypes.byref(count))
    result = [found[i] for i in range(count.value)]
    if count.value:
        ci.conf.lib.clang_disposeOverriddenCursors(found)
    return result


def in_folders(cursor, folders):
    location = cursor.location
    return location.file is not None and location.file.name.startswith(folders)


def qualified_name(cursor):
    parts = []
    parent = cursor.semantic_parent
    while parent is not None and parent.kind != K.TRANSLATION_UNIT:
        if parent.spelling:
            parts.append(parent.spelling)
        parent = parent.semantic_parent
    return "::".join(list(reversed(parts)) + [cursor.spelling])


# Declarations of headers already walked by this process: a header's code is the same in
# every batch that includes it.
SEEN = set()


def scan(batch):
    """Parses one batch of sources; returns its functions of src/ and what its code refers to,
    or the files whose code did not parse."""
    arguments, path, alone = batch
    bind_extra_functions()
    index = ci.Index.create()
    unit = index.parse(path, args=arguments, options=0)
    errors = [d for d in unit.diagnostics if d.severity >= ci.Diagnostic.Error]
    if errors and not alone:
        return None, errors_by_file(errors), path
    functions = {}  # usr -> (qualified name, file, line, declared in a header)
    used = set()  # usr
    used_names = set()  # names of the references that templates leave unresolved
    families = []  # (usr, usr) of an override and what it overrides
    external_overrides = set()  # usr of overrides of virtual functions outside our code

    def record_function(cursor):
        usr = cursor.get_usr()
        if not usr:
            return usr
        if cursor.kind in FUNCTION_KINDS and in_folders(cursor, (LISTED_FOLDER,)):
            name = cursor.spelling
            parent = cursor.semantic_parent
            # A constructor template is a function template named after its class.
            constructor = parent is not None and name.split("<")[0] == parent.spelling
            if not name.startswith("operator") and not constructor and not cursor.is_default_method():
                location = cursor.location
                header = location.file.name.endswith(".h")
                known = functions.get(usr)
                # The declaration in a header names a function best; else the first seen.
                if known is None or (header and not known[3]):
                    # Overloads differ in their parameters: the name carries them.
                    name = qualified_name(cursor).rpartition("::")[0]
                    signature = cursor.displayname + (" const" if cursor.is_const_method() else "")
                    functions[usr] = ((name + "::" if name else "") + signature, location.file.name,
                                      location.line, header)
        if cursor.kind == K.CXX_METHOD and cursor.is_virtual_method():
            for base in overridden(cursor):
                families.append((usr, base.get_usr()))
                if not in_folders(base, CALLER_FOLDERS):
                    external_overrides.add(usr)
        return usr

    def visit(cursor, enclosing):
        for child in cursor.get_children():
            location = child.location
            # Nodes the compiler made up (conversions, temporaries) have no place; what they
            # hold does.
            if location.file is not None and not location.file.name.startswith(CALLER_FOLDERS):
                continue
            kind = child.kind
            if kind.is_declaration() and location.file is not None and location.file.name.endswith(".h"):
                key = (location.file.name, location.offset, kind.value)
                if key in SEEN:
                    continue
                SEEN.add(key)
            inner = enclosing
            if kind in FUNCTION_KINDS or kind in SKIPPED_KINDS:
                inner = record_function(child) or enclosing
            elif kind in REFERENCE_KINDS:
                target = child.referenced
                if target is not None and (target.kind in FUNCTION_KINDS or target.kind in SKIPPED_KINDS):
                    usr = target.get_usr()
                    if usr and usr != enclosing:
                        used.add(usr)
                        # A specialisation of a template (or a member of a class template's
                        # specialisation) has a USR of its own; the template's is declared here.
                        pattern = template_of(target)
                        while pattern is not None and pattern.get_usr():
                            used.add(pattern.get_usr())
                            pattern = template_of(pattern)
                elif kind == K.OVERLOADED_DECL_REF:
                    for i in range(ci.conf.lib.clang_getNumOverloadedDecls(child)):
                        decl = ci.conf.lib.clang_getOverloadedDecl(child, i)
                        if decl is not None and decl.get_usr() and decl.get_usr() != enclosing:
                            used.add(decl.get_usr())
                elif kind == K.MEMBER_REF_EXPR:
                    # A member of a type a template leaves open is known by its name alone
                    # (the parser does not spell it: the last word of the expression is it).
                    name = child.spelling or dependent_member_name(child)
                    if name:
                        used_names.add(name)
            visit(child, inner)

    visit(unit.cursor, None)
    # A source alone that this parser cannot read in full (it may lag the compiler behind a
    # language feature) is still walked; what it did not understand is said.
    return (functions, used, used_names, families, external_overrides), errors_by_file(errors), path


def dependent_member_name(cursor):
    names = [t.spelling for t in cursor.get_tokens() if t.kind == ci.TokenKind.IDENTIFIER]
    return names[-1] if names else None


def errors_by_file(errors):
    files = {}
    for d in errors:
        name = d.location.file.name if d.location.file is not None else "?"
        files.setdefault(name, []).append("%s:%d: %s" % (name, d.location.line, d.spelling))
    return files


def compile_groups(build):
    """(compile arguments, sources) for each target parsed."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = json.load(f)
    groups = {}
    for command in commands:
        words = shlex.split(command["command"]) if "command" in command else command["arguments"]
        output = words[words.index("-o") + 1] if "-o" in words else ""
        target = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
        if not target or target.group(1) not in TARGETS:
            continue
        arguments = []
        skip = False
        for word in words[1:]:
            if skip:
                skip = False
                continue
            if word in ("-o", "-c"):
                skip = word == "-o"
                continue
            if word == command["file"] or word.startswith(("-W", "-f", "-O")):
                continue
            arguments.append(word)
        arguments += ["-Wno-everything", "-ferror-limit=0"]
        groups.setdefault(tuple(arguments), []).append(command["file"])
    return groups


def batches_of(groups):
    """Sources of one target and one folder go in one batch: the headers they share are read
    once. Names private to a source may clash in a batch; such sources get one of their own."""
    batches = []
    for arguments, sources in groups.items():
        folders = {}
        for source in sorted(set(sources)):
            folders.setdefault(os.path.dirname(source), []).append(source)
        batches += [(list(arguments), files) for files in folders.values()]
    return batches


def write_batch(folder, number, files):
    path = os.path.join(folder, "batch_%d.cpp" % number)
    text = "".join('#include "%s"\n' % f for f in files)
    old = None
    if os.path.exists(path):
        with open(path) as f:
            old = f.read()
    if old != text:
        with open(path, "w") as f:
            f.write(text)
    return path


def configure(build):
    # Always: the sources are globbed, so a tree configured before a file was added would
    # leave the file, and the calls it makes, out of the commands.
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DVELTRANE_TESTS=OFF", "-DVELTRANE_BENCH=ON", "-DVELTRANE_UNITY_BUILD=OFF"],
                   check=True, stdout=subprocess.DEVNULL)


def read_list(path):
    """Keys ("file::qualified name") of a list, each with where it stands."""
    keys = {}
    if not os.path.exists(path):
        return keys
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            key, _, reason = line.partition(" # ")
            key = key.strip()
            if not reason.strip():
                sys.exit("%s:%d: every entry gives its reason" % (path, number))
            keys[key] = "%s:%d" % (os.path.relpath(path, ROOT), number)
    return keys


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "functions"))
    parser.add_argument("--allow", default=os.path.join(ROOT, "scripts", "unused-functions.allow"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--all", action="store_true", help="list the listed ones too")
    options = parser.parse_args()

    configure(options.build)
    batches = batches_of(compile_groups(options.build))
    if not batches:
        sys.exit("unused-functions.py: no sources in %s/compile_commands.json" % options.build)
    folder = os.path.join(options.build, "function-batches")
    os.makedirs(folder, exist_ok=True)
    files_of = {}
    pending = []
    for arguments, files in batches:
        path = write_batch(folder, len(files_of), files)
        files_of[path] = (arguments, files)
        pending.append((arguments, path, len(files) == 1))
    functions, used, used_names, families, external = {}, set(), set(), [], set()
    failed = False
    with multiprocessing.Pool(options.jobs) as pool:
        while pending:
            retry = []
            for result, errors, path in pool.imap_unordered(scan, pending):
                arguments, files = files_of[path]
                if result is None:
                    # The sources whose code failed go in batches of their own; a source
                    # that fails alone is broken.
                    broken = [f for f in files if f in errors]
                    if not broken:
                        failed = True
                        for messages in errors.values():
                            print("\n".join(messages[:5]), file=sys.stderr)
                        continue
                    rest = [f for f in files if f not in broken]
                    for group in ([rest] if rest else []) + [[f] for f in broken]:
                        new = write_batch(folder, len(files_of), group)
                        files_of[new] = (arguments, group)
                        retry.append((arguments, new, len(group) == 1))
                    continue
                for messages in errors.values():
                    print("warning, read in part:\n  " + "\n  ".join(messages[:5]), file=sys.stderr)
                f, u, n, fam, ext = result
                for usr, info in f.items():
                    if usr not in functions or (info[3] and not functions[usr][3]):
                        functions[usr] = info
                used |= u
                used_names |= n
                families += fam
                external |= ext
            pending = retry
    if failed:
        sys.exit(2)

    # An override family is used as a whole: join overrides and what they override.
    parent = {}

    def find(usr):
        while parent.get(usr, usr) != usr:
            usr = parent[usr]
        return usr

    for a, b in families:
        parent.setdefault(a, a)
        parent.setdefault(b, b)
        parent[find(a)] = find(b)
    used_families = {find(usr) for usr in used | external if usr in parent}

    unused = []
    for usr, (name, path, line, _) in functions.items():
        if usr in used or name.split("(")[0].split("::")[-1].split("<")[0] in used_names:
            continue
        if usr in parent and find(usr) in used_families:
            continue
        unused.append((os.path.relpath(path, ROOT), line, name))
    unused.sort()

    allowed = read_list(options.allow)
    status = 0
    keys = set()
    for path, line, name in unused:
        key = "%s::%s" % (path, name)
        keys.add(key)
        if key in allowed and not options.all:
            continue
        print("%s:%d: %s%s" % (path, line, name, " (listed)" if key in allowed else ""))
        if key not in allowed:
            status = 1
    for key, where in sorted(allowed.items(), key=lambda item: item[1]):
        if key not in keys:
            print("%s: %s is used now, or gone: drop it from the list" % (where, key))
            status = 1
    if status:
        print("Functions that no code of the game, its server or its tools calls: wire each where "
              "it belongs; delete one with the test lines that only pinned it only when the "
              "game's design does not name it; one it names stays, tested, listed in "
              "scripts/unused-functions.allow with what it is for.", file=sys.stderr)
    return status


if __name__ == "__main__":
    sys.exit(main())
