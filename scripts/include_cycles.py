#!/usr/bin/env python3
"""Lists include cycles among the project's own files (quoted includes, resolved from the root).

Usage: scripts/include_cycles.py [--pairs] [FOLDER...]   (default folder: gameplay)

Without --pairs a cycle is headers including each other, directly or through others.
With --pairs a header and its .cpp count as one file, so a cycle is also a .cpp that
includes a header whose own .cpp, through others, includes the first header back: two
pieces of code that cannot be built or understood one without the other.
Only includes between files inside the given folders are followed. Prints each cycle
(each strongly connected set of files) and a last line with the counts; exit status 0.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def graph(root, folders, pairs):
    def node(path):
        return os.path.splitext(path)[0] if pairs else path

    edges = {}
    for folder in folders:
        for top, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith((".h", ".cpp") if pairs else ".h"):
                    continue
                path = os.path.relpath(os.path.join(top, name), root)
                source = node(path)
                targets = edges.setdefault(source, set())
                with open(os.path.join(root, path), errors="replace") as text:
                    for line in text:
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        included = match.group(1)
                        if included.split("/")[0] in folders and os.path.exists(os.path.join(root, included)):
                            if node(included) != source:
                                targets.add(node(included))
    return edges


def cycles(edges):
    """Tarjan's strongly connected components of more than one file, iteratively."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            v, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = len(index)
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                elif child in on_stack:
                    low[v] = min(low[v], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                component = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    component.append(w)
                    if w == v:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return found


def main(argv):
    pairs = "--pairs" in argv
    folders = [a.rstrip("/") for a in argv if a != "--pairs"] or ["gameplay"]
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    edges = graph(root, folders, pairs)
    found = cycles(edges)
    for component in found:
        print(f"cycle of {len(component)} {'files' if pairs else 'headers'}:")
        for member in component:
            print(f"  {member} -> {', '.join(sorted(t for t in edges[member] if t in component))}")
    kind = "header+source pairs" if pairs else "headers"
    print(f"{len(found)} cycle(s), {sum(len(c) for c in found)} {kind} in them, in {' '.join(folders)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
