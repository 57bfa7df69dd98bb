"""What the scripts that edit scene files share: finding an object by its path and a component
on it."""


def find(objects, path, where='scene'):
    """The object at `path` ("HUD/Minimap") among `objects` and their children; stops the script
    naming the path and the name missing when there is none."""
    level, found = objects, None
    for name in path.split('/'):
        found = next((o for o in level if o['name'] == name), None)
        if found is None:
            raise SystemExit('%s: no object %s (missing %s)' % (where, path, name))
        level = found.get('children', [])
    return found


def component(o, kind):
    return next((c for c in o.get('components', []) if c['type'] == kind), None)

