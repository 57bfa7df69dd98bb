#!/usr/bin/env python3
# Rewrites a scene file in the house style: two-space indents, and any value that fits on a
# 120-column line kept on one line. Usage: scripts/format_scene.py IN [OUT] (OUT defaults to IN).
import json, sys
W = 120
def compact(v): return json.dumps(v, separators=(', ', ': '))
def fmt(v, ind, prefix, suffix):
    line = ' ' * ind + prefix + compact(v) + suffix
    if len(line) <= W or not isinstance(v, (dict, list)) or not v:
        return [line]
    out = [' ' * ind + prefix + ('{' if isinstance(v, dict) else '[')]
    items = list(v.items()) if isinstance(v, dict) else [(None, x) for x in v]
    for i, (k, x) in enumerate(items):
        p = (json.dumps(k) + ': ') if k is not None else ''
        out += fmt(x, ind + 2, p, ',' if i < len(items) - 1 else '')
    out.append(' ' * ind + ('}' if isinstance(v, dict) else ']') + suffix)
    return out
src = sys.argv[1]
dst = sys.argv[2] if len(sys.argv) > 2 else src
v = json.load(open(src))
open(dst, 'w').write('\n'.join(fmt(v, 0, '', '')) + '\n')
