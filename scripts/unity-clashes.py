#!/usr/bin/env python3
"""Names the game sources that should leave their unity batches (cmake/unity_alone.txt).

    scripts/unity-clashes.py <configured build dir> [batch size, default 16: QL_UNITY_BATCH_CODE]

Reads the batches CMake wrote (CMakeFiles/ql_*.dir/Unity/unity_*_cxx.cxx, and the <name>_batches/ that
CMakeLists.txt writes for the test programs and tools) and, per batch, the names each
.cpp declares at file scope. Two files of one batch that both declare a name share one translation unit:
the build fails on a redefinition or an ambiguous call, or, worse, a call quietly picks the other file's
overload. Also flagged: a file-local function named like a function some header declares outside any
namespace (a batch-mate may include that header), and a `using namespace` that reaches the next files.
Prints, per target, the files to add to cmake/unity_alone.txt (fewest first: the file in most clashes
goes first, then the batches are formed again without it). Reading is by line patterns, not a parser;
a clean run after a clean build is the check. Delete stale Unity folders before configuring, as CMake
leaves batches it no longer uses behind.
"""
import collections
import glob
import os
import re
import sys

KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'operator', 'static_assert', 'alignas', 'decltype',
            'noexcept', 'namespace', 'template', 'typename', 'new', 'delete', 'else', 'case', 'default'}
FUNCTION = re.compile(r'^(?:(?:static|inline|constexpr|\[\[\w+\]\])\s+)*[A-Za-z_][\w:<>,\s\*&]*?[\s\*&]([A-Za-z_]\w*)\s*\(')
VARIABLE = re.compile(r'^(?:(?:static|inline|constexpr|const|thread_local)\s+)*[A-Za-z_][\w:<>,\s\*&]*?[\s\*&]([A-Za-z_]\w*)\s*(?:=|\{|\[|;)')
TYPE = re.compile(r'^(?:template\s*<[^>]*>\s*)?(?:struct|class|enum(?:\s+class)?|union)\s+([A-Za-z_]\w*)\b(?!\s*;)')
ALIAS = re.compile(r'^using\s+([A-Za-z_]\w*)\s*=')
USING_DECL = re.compile(r'^using\s+[\w:]+::(\w+)\s*;')
MACRO = re.compile(r'^#\s*define\s+([A-Za-z_]\w*)')
USING_NAMESPACE = re.compile(r'^using\s+namespace\s+[\w:]+\s*;')
NAMESPACE = re.compile(r'^\s*namespace\s*(\w*)\s*\{')


def code_of(line):
    line = re.sub(r'"(\\.|[^"\\])*"', '', line)
    line = re.sub(r"'(\\.|[^'\\])'", '', line)
    return re.sub(r'//.*$', '', line).rstrip()


def function_name(line):
    m = FUNCTION.match(line)
    if not m or m.group(1) in KEYWORDS:
        return None
    head = line.split('(')[0].split()
    return None if head and '::' in head[-1] else m.group(1)


def global_header_functions(src):
    """Functions that headers declare outside any namespace."""
    names = set()
    for header in glob.glob(os.path.join(src, '**', '*.h'), recursive=True):
        depth, opened = 0, []
        for raw in open(header, errors='replace'):
            code = code_of(raw)
            ns = NAMESPACE.match(code)
            top = depth == 0
            if ns:
                opened.append(depth)
            depth += code.count('{') - code.count('}')
            while opened and depth <= opened[-1] and not ns:
                opened.pop()
            if ns or not top or not code or code[0] in ' \t#':
                continue
            name = function_name(code)
            if name and code.endswith(';'):
                names.add(name)
    return names


def template_body(code):
    """What a line that opens with a template head declares after it ('' for a head alone on its line);
    None for an explicit specialisation or instantiation, which declare no name of their own."""
    m = re.match(r'template\s*<', code)
    if not m:
        return code
    depth = 1
    for i in range(m.end(), len(code)):
        depth += {'<': 1, '>': -1}.get(code[i], 0)
        if depth == 0:
            return None if not code[m.end():i].strip() else code[i + 1:].strip()
    return ''


def more_declarators(rest, first):
    """The names after the first of a declaration that declares several (`T a = 1, *b = f(x, y), c{2};`):
    rest is the text after the name already read (first: it starts with a declarator itself)."""
    parts, depth, part = [], 0, ''
    for ch in rest:
        depth += {'(': 1, '{': 1, '[': 1, ')': -1, '}': -1, ']': -1}.get(ch, 0)
        if ch == ',' and depth == 0:
            parts.append(part)
            part = ''
        else:
            part += ch
    parts.append(part)
    names = []
    for part in parts[0 if first else 1:]:
        m = re.match(r'\s*[\*&\s]*(?:const\s+)?([A-Za-z_]\w*)\s*(?:=(?!=)|\{|\[|;|$)', part)
        if m:
            names.append(m.group(1))
    return names


_declared = {}
# Per file, the aliases and using-declarations as written: C++ lets a batch repeat one of those word for
# word (`using Lines = std::vector<std::string>;` in two files), so only differing ones clash.
_repeatable = collections.defaultdict(dict)


def enumerators(body):
    """The enumerator names in a piece of an enum's body (`A, B = 2, C` up to its closing brace)."""
    body = body.split('}')[0]
    return [m.group(1) for part in body.split(',') for m in [re.match(r'\s*([A-Za-z_]\w*)', part)] if m]


def declared(path):
    """(names declared at file scope, names local to the file, whether it has a `using namespace`)."""
    if path in _declared:
        return _declared[path]
    names, local, uses = set(), set(), False
    depth, opened = 0, []
    continued = None  # the names of a declaration that runs on over the following lines
    enum_open = None  # whether the enumerators of an unscoped enum still to come are file-local
    for raw in open(path, errors='replace'):
        code = code_of(raw)
        in_anonymous = any(kind == 'anon' for kind, _ in opened)
        if enum_open is not None:
            # the enumerators of an unscoped enum are names of the scope the enum is declared in
            more = enumerators(code.strip().lstrip('{'))
            names.update(more)
            if enum_open:
                local.update(more)
            if '}' in code:
                enum_open = None
        if continued is not None and depth == continued[1]:
            more = more_declarators(code.strip(), True)
            names.update(more)
            if continued[0]:
                local.update(more)
            if code.endswith(';'):
                continued = None
        ns = NAMESPACE.match(code)
        if ns:
            opened.append(('named' if ns.group(1) else 'anon', depth))
        depth += code.count('{') - code.count('}')
        while opened and depth <= opened[-1][1] and not ns:
            opened.pop()
        if ns or not code or code[0] in ' \t/}{*':
            continue
        # a template's head on the line of what it declares (`template <class F> void OnStage(F f) {`)
        code = template_body(code)
        if not code:
            continue
        is_local = in_anonymous or code.startswith('static')
        found = []
        if USING_NAMESPACE.match(code):
            uses = True
            continue
        m = USING_DECL.match(code)
        if m:
            # a using-declaration brings the name into the whole rest of the batch, wherever it stands
            names.add(m.group(1))
            local.add(m.group(1))
            _repeatable[path][m.group(1)] = ' '.join(code.split())
            continue
        for pattern in (TYPE, ALIAS, MACRO):
            m = pattern.match(code)
            if m:
                found.append(m.group(1))
                if pattern is TYPE and re.match(r'enum\s+(?!class\b|struct\b)', code) and not code.endswith(';' if '{' not in code else '\0'):
                    body = code.split('{', 1)[1] if '{' in code else ''
                    found += enumerators(body)
                    if '}' not in body:
                        enum_open = is_local
                if pattern is ALIAS:
                    _repeatable[path][m.group(1)] = ' '.join(code.split())
        if not found and not code.startswith(('#', 'namespace', 'using', 'typedef', 'extern', 'friend')):
            name = function_name(code)
            if name:
                if not code.endswith(';'):
                    found.append(name)
            else:
                m = VARIABLE.match(code)
                lhs = code.split('=')[0].split('[')[0].split('{')[0]
                if m and '(' not in lhs and not (lhs.split() and '::' in lhs.split()[-1]):
                    # the regex reads `int a, b;` as a type `int a,` before `b`: commas outside <> in
                    # what it took for the type part separate declarators without an initializer
                    head = code[:m.start(1)]
                    while re.search(r'<[^<>]*>', head):
                        head = re.sub(r'<[^<>]*>', '', head)
                    if ',' in head:
                        first, *middle = head.split(',')
                        found += re.findall(r'([A-Za-z_]\w*)\s*$', first)
                        found += [n for seg in middle for n in re.findall(r'^[\s\*&]*([A-Za-z_]\w*)\s*$', seg)]
                    found.append(m.group(1))
                    found += more_declarators(code[m.end(1):], False)
                    if code.endswith(','):
                        continued = (is_local, depth)
        names.update(found)
        if is_local:
            local.update(found)
    _declared[path] = (names, local, uses)
    return _declared[path]


def clashes(files, batch, header_names):
    return clashes_in([files[start:start + batch] for start in range(0, len(files), batch)], header_names)


def clashes_in(windows, header_names):
    found = []
    for members in windows:
        holders = collections.defaultdict(list)
        for i, path in enumerate(members):
            names, local, uses = declared(path)
            if uses and i < len(members) - 1:
                found.append(('using namespace', [path]))
            for name in names:
                holders[name].append(path)
                if name in local and name in header_names and len(members) > 1:
                    found.append((name + ' (a header declares it too)', [path]))
        found += [(name, paths[1:]) for name, paths in holders.items() if len(paths) > 1
                  and len({_repeatable[p].get(name, p) for p in paths}) > 1]
    return found


def report_worst(found, target, src):
    """Prints and returns the file in most of the clashes found, with the names it clashes by."""
    count = collections.Counter(path for _, paths in found for path in paths)
    worst = count.most_common(1)[0][0]
    why = sorted({name for name, paths in found if worst in paths})
    print(f'{target}: {os.path.relpath(worst, os.path.dirname(src))}  ({", ".join(why[:6])})')
    return worst


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    batch = int(sys.argv[2]) if len(sys.argv) > 2 else 16
    src = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'src')
    header_names = global_header_functions(src)
    clean = True
    for unity in sorted(glob.glob(os.path.join(build, 'CMakeFiles', 'ql_*.dir', 'Unity'))):
        target = os.path.basename(os.path.dirname(unity))[:-len('.dir')]
        batches = sorted(glob.glob(os.path.join(unity, 'unity_*_cxx.cxx')),
                         key=lambda p: int(re.findall(r'unity_(\d+)_', p)[0]))
        files = [f for b in batches for f in re.findall(r'#include "([^"]+)"', open(b).read())]
        files = [f for f in files if os.path.commonpath([f, src]) == src]
        while True:
            found = clashes(files, batch, header_names)
            if not found:
                break
            worst = report_worst(found, target, src)
            files.remove(worst)
            clean = False
    # The batches CMakeLists.txt writes itself (test programs, fuzz targets, data kit): a file read in a
    # namespace of its own there clashes with nothing; the files read as they are (a test that adds to its
    # fixture header's namespace) are held against each other, batch by batch as written.
    for folder in sorted(glob.glob(os.path.join(build, '*_batches'))):
        target = os.path.basename(folder)[:-len('_batches')]
        windows, renamed = [], set()
        for b in sorted(glob.glob(os.path.join(folder, '*_batch_*.cpp')),
                        key=lambda p: int(re.findall(r'_batch_(\d+)\.cpp$', p)[0])):
            text = open(b).read()
            wrapped = set(re.findall(r'^namespace ql_batch_\w+ \{\n#include "([^"]+)"', text, re.M))
            windows.append([f for f in re.findall(r'^#include "([^"]+\.cpp)"', text, re.M) if f not in wrapped])
            # a name the batch's prologue renames per file (the data kit's `registered`)
            renamed.update(re.findall(r'^#define (\w+) \w*@?', text, re.M))
        while True:
            found = [(name, paths) for name, paths in clashes_in(windows, header_names) if name not in renamed]
            if not found:
                break
            worst = report_worst(found, target, src)
            windows = [[f for f in w if f != worst] for w in windows]
            clean = False
    sys.exit(0 if clean else 1)


if __name__ == '__main__':
    main()
